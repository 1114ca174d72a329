/*
 * Checks that MovieFrontStartupStep returns 1 and resets a previously stored movie front word to
 * 0.
 */
#include <gtest/gtest.h>

#include "save/PlatformService.h"
#include "sound/MovieFront.h"

namespace {

TEST(MovieFrontWord, ClearedByTheStartupStep)
{
    SetMovieFrontWord(42);
    EXPECT_EQ(GetMovieFrontWord(), 42u);
    EXPECT_EQ(MovieFrontStartupStep(), 1);
    EXPECT_EQ(GetMovieFrontWord(), 0u);
}

} // namespace
