// The content classes are made as the program makes them: their make steps
// are installed before the first test.

#include "ContentClassMakes.h"

#include <gtest/gtest.h>

namespace {

struct cContentClasses : ::testing::Environment {
    void SetUp() override { InstallContentClassMakes(); }
};

[[maybe_unused]] ::testing::Environment* const kContentClasses =
    ::testing::AddGlobalTestEnvironment(new cContentClasses);

} // namespace
