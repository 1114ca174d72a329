#pragma once
// The GL frame rig as a test fixture, started with the first-run display
// settings.

#include "GlFrameRig.h"

#include "hw/os/DisplaySettings.h"

#include <gtest/gtest.h>

namespace glframe_test {

using glframe::cSolidQuad;

class GlFrameTest : public ::testing::Test {
protected:
    // The frame size (WINDOW_SIZE): the offscreen display is 1024 wide, so
    // the settings reset keeps it.
    static constexpr int kWidth = 1024;

    void SetUp() override
    {
        if (!rig.Start(kWidth)) {
            const bool noGl = rig.backend == nullptr;
            rig.Stop();
            if (noGl)
                GTEST_SKIP() << rig.failed;
            FAIL() << "start-up failed at " << rig.failed;
        }
        // The first-run display settings: every word 0, then the defaults.
        const std::int32_t none[kDisplayWordCount] = {};
        SetDisplaySettings(none);
        ApplyDisplay(1, 0);
    }
    void TearDown() override { rig.Stop(); }

    void Frame(const std::vector<std::pair<cDrawItem*, int>>& items = {}) { ASSERT_TRUE(rig.Frame(items)); }
    std::vector<std::uint32_t> Presented(UINT* width = nullptr, UINT* height = nullptr)
    {
        std::vector<std::uint32_t> pixels;
        EXPECT_TRUE(rig.Presented(&pixels, width, height));
        return pixels;
    }

    glframe::cGlFrameRig rig;
};

} // namespace glframe_test
