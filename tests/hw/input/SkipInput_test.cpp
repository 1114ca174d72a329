#include "hw/input/SkipInput.h"
#include "hw/input/InputPoll.h"
#include "hw/input/KeyCode.h"
#include "hw/input/cInputMapper.h"

#include <gtest/gtest.h>

namespace {

// The skip input: a key bound to the skip button (any of its five slots)
// pressed this frame, or the pad button its mask names; held is not enough.
TEST(SkipInput, AKeyBoundToTheSkipButtonOrItsPadButtonPressedThisFrame)
{
    gInputMapper.SetDefaults();
    gKeyState.Clear();
    EXPECT_EQ(IsSkipInputTriggered(), 0);
    gKeyState.SetDown(kKeyR, true);
    EXPECT_EQ(IsSkipInputTriggered(), 0) << "held, not pressed";
    gKeyState.SetPressed(kKeyR);
    EXPECT_EQ(IsSkipInputTriggered(), 1);
    gKeyState.Clear();
    gInputMapper.SetBinding(kSkipGameButton, 4, kKeyTab);
    gKeyState.SetPressed(kKeyTab);
    EXPECT_EQ(IsSkipInputTriggered(), 1) << "the last slot";
    gKeyState.Clear();

    Hw::cPadState pad{};
    pad.pressed = 0x4000;
    gInputMapper.SetSourcePad(&pad);
    EXPECT_EQ(IsSkipInputTriggered(), 0) << "no pad button mapped";
    gInputMapper.padMask[kSkipGameButton] = 0x4000;
    EXPECT_EQ(IsSkipInputTriggered(), 1);
    pad.pressed = 0;
    pad.down = 0x4000;
    EXPECT_EQ(IsSkipInputTriggered(), 0);
    gInputMapper.padMask[kSkipGameButton] = 0;
    gInputMapper.SetSourcePad(nullptr);
    gInputMapper.SetDefaults();
}

} // namespace
