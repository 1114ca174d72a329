/*
 * Runs a table of setting values through GpuValueWantsGl and checks both the backend picked and
 * the complaint text.
 */
#include "app/AppGpuBackend.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(AppGpuBackend, TheValueChoosesTheBackendAndAnUnknownOneSaysWhich)
{
    // Case matters: "Reference" counts as unknown and gets GL with a complaint, while unset and
    // empty get GL silently.
    const struct {
        const char* value;
        bool gl;
        bool complains;
    } cases[] = {
        {nullptr, true, false},     {"", true, false},       {"opengl", true, false},
        {"reference", false, false}, {"vulkan", true, true}, {"Reference", true, true},
    };
    for (const auto& c : cases) {
        const std::string shown = c.value != nullptr ? c.value : "(unset)";
        std::string complaint;
        EXPECT_EQ(GpuValueWantsGl(c.value, &complaint), c.gl) << shown;
        EXPECT_EQ(!complaint.empty(), c.complains) << shown;
        if (c.complains) {
            EXPECT_NE(complaint.find(std::string("ZORVANE_GPU=") + c.value), std::string::npos) << complaint;
            EXPECT_NE(complaint.find("using the opengl backend"), std::string::npos) << complaint;
        }
    }
    // The complaint pointer may be null; an unknown value still falls back to GL.
    EXPECT_TRUE(GpuValueWantsGl("vulkan", nullptr));
}

} // namespace
