/*
 * Checks how request values and kinds map to shader variant numbers, without starting graphics.
 */
#include "render/ScreenQuad.h"
#include "render/filter/cFilterManager.h"

#include <gtest/gtest.h>

namespace {

TEST(ScreenQuadVariants, Filter08AndMotionBlurVariantsFollowTheirRequests)
{
    // This is a reference to the live requests, so the next Filter08VariantOf call sees each
    // assignment.
    cFilterRequests& requests = FilterManager().Requests();
    requests.blurRequestCopy = 0;
    EXPECT_EQ(Filter08VariantOf(0), 0);
    EXPECT_EQ(Filter08VariantOf(100), 0);
    EXPECT_EQ(Filter08VariantOf(1), 1);
    EXPECT_EQ(Filter08VariantOf(2), 4);
    requests.blurRequestCopy = 1;
    requests.blurVariant = 5;
    EXPECT_EQ(Filter08VariantOf(1), 3);
    requests.blurVariant = -2;
    EXPECT_EQ(Filter08VariantOf(1), 2);
    requests = {};
    EXPECT_EQ(Filter08VariantOf(1), 1);

    struct cCase {
        int kind, variant;
    };
    // The kinds straddle the range edges: 9 gives 1, 10 and 19 give 3, 20 and 29 give 4, 30 gives
    // 1 again.
    for (const cCase c : {cCase{-5, 0}, cCase{0, 0}, cCase{1, 1}, cCase{2, 2}, cCase{3, 1}, cCase{9, 1}, cCase{10, 3},
                          cCase{19, 3}, cCase{20, 4}, cCase{29, 4}, cCase{30, 1}, cCase{99, 1}})
        EXPECT_EQ(MotionBlurVariantOf(c.kind), c.variant) << c.kind;
}

} // namespace
