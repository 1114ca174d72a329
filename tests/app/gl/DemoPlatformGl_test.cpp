// The platforms' room on GL: shown, the far platform's blue fills the patch
// round the middle of its top; faded out by its switch command, the patch
// holds none of it. Meanwhile the device beside the start turns its arm.

#include "DemoGameGl.h"

#include "demodata/DemoPlatforms.h"
#include "gimmick/base/cFloatPlatformObj.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

// Named: the unity build joins the GL tests' files.
namespace platform_gl {

using demodata::cPicture;

// A frame of play before the fade, the fade's command then, and a frame
// after its 30 frames.
constexpr int kShownFrame = 20, kFadedFrame = 60;
constexpr int kAround = 12;
constexpr int kMinBluePixels = 120;
constexpr int kFadeOutCommand = 2;

// The platform's blue, lit or in shade: blue over green over red.
bool IsPlatformPixel(int r, int g, int b)
{
    return b > 16 && 2 * b > 3 * g && g > r;
}

// The demo's files with the platforms' settings file cut to its room: the
// player stays at its start, so the camera's view does not change.
std::vector<demodata::cGameFile> PlatformFilesWithoutScript()
{
    std::vector<demodata::cGameFile> files = demodata::DemoGameFilesOnce();
    for (demodata::cGameFile& f : files) {
        if (f.path != demodata::kPlatformSettingsName)
            continue;
        std::string text(f.bytes.begin(), f.bytes.end());
        for (const char* key : {"[DEV_PAD]", "[DEV_GIMMICK_COMMAND]"})
            if (const std::size_t at = text.find(key); at != std::string::npos)
                text.erase(at, text.find('\n', at) + 1 - at);
        f.bytes.assign(text.begin(), text.end());
    }
    return files;
}

class DemoPlatformGl : public demo_gl::DemoGameGl {
protected:
    DemoPlatformGl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}
};

TEST_F(DemoPlatformGl, AShownPlatformShowsItsBlueAndFadedOutByItsCommandNone)
{
    Start(PlatformFilesWithoutScript(), demodata::kPlatformSettingsName);
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(PlayTo(1, kShownFrame));
    // The far one, which the player does not hide.
    cFloatPlatformObj* far = nullptr;
    for (int k = 0; k < 2; ++k)
        if (auto* p = dynamic_cast<cFloatPlatformObj*>(ObjManager::FindByIdIndex(demodata::kGm0335Id, k));
            p != nullptr && p->Position().x < 0.5f * demodata::kGm0335Far[0])
            far = p;
    ASSERT_NE(far, nullptr);
    ASSERT_NE(far->rootBone, nullptr);
    EXPECT_EQ(far->state, cFloatPlatformObj::kShown);
    const D3DXMATRIX& top = far->rootBone->world;
    const D3DXVECTOR3 middle(top._41, top._42, top._43);
    cObj* device = ObjManager::FindByIdIndex(demodata::kGm0303Id, 0);
    ASSERT_NE(device, nullptr);
    ASSERT_NE(device->GetBone(1), nullptr);
    const D3DXMATRIX armBefore = device->GetBone(1)->world;
    const cPicture shown = Presented();
    const int shownBlue = PixelsAround(shown, middle, kAround, IsPlatformPixel);
    far->SetSwitch(kFadeOutCommand);
    ASSERT_TRUE(PlayTo(1, kFadedFrame));
    EXPECT_EQ(far->state, cFloatPlatformObj::kHidden);
    const cPicture faded = Presented();
    // A third of a turn in the 40 frames: the arm's x axis has moved.
    const D3DXMATRIX& armAfter = device->GetBone(1)->world;
    EXPECT_GT(std::fabs(armAfter._11 - armBefore._11) + std::fabs(armAfter._13 - armBefore._13), 0.5f);
    const int fadedBlue = PixelsAround(faded, middle, kAround, IsPlatformPixel);
    std::printf("far platform's blue pixels of %dx%d: shown %d, faded out %d\n", shown.width, shown.height, shownBlue,
                fadedBlue);
    EXPECT_GE(shownBlue, ScaledCount(kMinBluePixels));
    EXPECT_GE(fadedBlue, 0);
    EXPECT_LE(fadedBlue, shownBlue / 10);
}

} // namespace platform_gl
