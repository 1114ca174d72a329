// The battle demo with hand weapon code 2 (the blade) on GL: the hand
// button held from the armed stance (the string's first hit, then the held
// attack), read 160 frames into the hold, with the soldiers' strikes held
// so both runs play out alike. At level 2 the pixels round the blade must
// differ from the same run's whose blade bank has the hold's glows present
// but not drawn, and show the level-2 glow's colour there, which the run
// without the glows never shows.

#include "DemoGameGl.h"

#include "demodata/DemoBattleRoom.h"
#include "demodata/DemoWeaponCodes.h"
#include "demodata/DemoWp0009Looks.h"
#include "weapon/wp0009.h"

#include <algorithm>
#include <cmath>

namespace {

using demodata::cPicture;

constexpr int kHoldFrom = 100;
constexpr int kHoldFrames = 170;
// The frame read: past the held attack's 120 frames to level 2, before the
// release.
constexpr int kGlowReadFrame = kHoldFrom + 160;
// Pixels either side of the blade's projected bounds, a pixel counted as
// changed by this much (the three channels' sum) and the least count.
constexpr int kRound = 40;
constexpr int kChanged = 30;
constexpr int kMinChangedPixels = 40;
// The least count of pixels of the level-2 glow's hue round the blade. The
// soldiers still walk with their strikes held, so changed pixels alone can
// come from a soldier; the hue comes only from the glow.
constexpr int kMinGlowPixels = 40;
// The blade's four boxes on bone 1 (DemoWeaponCodes).
constexpr float kBladeX = -0.9f, kBladeStep = 0.4f, kBladeHalf = 0.2f;

struct cGlowReading {
    cPicture picture;
    bool blade = false;
    int level = -1;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int glowPixels = 0;  // of the level-2 glow's colour round the blade
};

int ChannelSumDiff(std::uint32_t a, std::uint32_t b)
{
    int sum = 0;
    for (int shift = 0; shift < 24; shift += 8)
        sum += std::abs(static_cast<int>((a >> shift) & 0xffu) - static_cast<int>((b >> shift) & 0xffu));
    return sum;
}

// The level-2 glow's orange (kWp0009Level2Rgb) after the frame's filter,
// which scales the scene's colours: red high, green between, blue low.
int LooksOrange(std::uint32_t pixel)
{
    const int r = static_cast<int>((pixel >> 16) & 0xffu), g = static_cast<int>((pixel >> 8) & 0xffu),
              b = static_cast<int>(pixel & 0xffu);
    return r > 150 && g > b + 30 && g < r - 60 && b < 70 ? 1 : 0;
}

class DemoBladeGlowGl : public demo_gl::DemoGameGl {
protected:
    // A figure's rectangle or a floor's colour read: a quarter frame.
    DemoBladeGlowGl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}

    // The battle settings with the blade, the scripted pad and the
    // soldiers' strikes held; the blade's bank's glows drawn or not.
    static std::vector<demodata::cGameFile> BladeFiles(bool glows)
    {
        std::vector<demodata::cGameFile> files = demodata::DemoGameFilesOnce();
        for (demodata::cGameFile& f : files) {
            if (f.path == "data/wp/wp0009.dat")
                f.bytes = demodata::Wp0009Pack(demodata::Wp0009BankEffects(), glows);
            if (f.path != demodata::kBattleSettingsName)
                continue;
            std::string text(f.bytes.begin(), f.bytes.end()), kept;
            for (std::size_t at = 0; at < text.size();) {
                std::size_t end = text.find('\n', at);
                end = end == std::string::npos ? text.size() : end + 1;
                if (text.compare(at, 9, "[DEV_PAD]") != 0 && text.compare(at, 16, "[DEV_NO_STRIKES]") != 0)
                    kept += text.substr(at, end - at);
                at = end;
            }
            if (!kept.empty() && kept.back() != '\n')
                kept += '\n';
            kept += demodata::HandWeaponSettingsLine("BLADE");
            kept += "[DEV_PAD] " + std::to_string(kHoldFrom) + " " + std::to_string(kHoldFrames) + " 80 0 0\n";
            kept += "[DEV_NO_STRIKES] 1\n";
            f.bytes.assign(kept.begin(), kept.end());
        }
        return files;
    }

    cGlowReading Read(bool glows)
    {
        cGlowReading r;
        Start(BladeFiles(glows), demodata::kBattleSettingsName);
        if (IsSkipped() || HasFatalFailure())
            return r;
        // The presented frame shows the objects of the frame before.
        EXPECT_TRUE(PlayTo(1, kGlowReadFrame - 1)) << "after " << passes_ << " passes";
        pl0000* player = MainPlayer();
        auto* blade = player != nullptr ? dynamic_cast<wp0009*>(player->mWeaponObj[0][0]) : nullptr;
        const cModelNode* bone = blade != nullptr ? blade->GetBone(1) : nullptr;
        const D3DXMATRIX at = bone != nullptr ? bone->world : D3DXMATRIX{};
        EXPECT_TRUE(PlayTo(1, kGlowReadFrame)) << "after " << passes_ << " passes";
        r.picture = Presented();
        if (player != nullptr) {
            r.level = player->weaponHoldLevel;
            std::printf("frame %d: action %d, hold time %.1f, level %d\n", kGlowReadFrame, player->action,
                        player->weaponHoldTime, r.level);
        }
        if (bone != nullptr && r.picture.width > 0) {
            float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
            for (int corner = 0; corner < 8; ++corner) {
                const D3DXVECTOR3 local(kBladeX + (corner & 1 ? kBladeHalf : -kBladeHalf),
                                        corner & 2 ? 3 * kBladeStep + kBladeHalf : -kBladeHalf,
                                        corner & 4 ? kBladeHalf : -kBladeHalf);
                D3DXVECTOR3 world;
                D3DXVec3TransformCoord(&world, &local, &at);
                float x = 0, y = 0;
                if (!Project(r.picture, world, &x, &y))
                    continue;
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
            r.blade = x0 <= x1;
            r.x0 = std::max(0, static_cast<int>(x0) - Scaled(kRound));
            r.y0 = std::max(0, static_cast<int>(y0) - Scaled(kRound));
            r.x1 = std::min(r.picture.width, static_cast<int>(x1) + Scaled(kRound));
            r.y1 = std::min(r.picture.height, static_cast<int>(y1) + Scaled(kRound));
            for (int y = r.y0; y < r.y1; ++y)
                for (int x = r.x0; x < r.x1; ++x)
                    r.glowPixels += LooksOrange(r.picture.pixels[static_cast<std::size_t>(y) * r.picture.width + x]);
        }
        Stop();
        return r;
    }
};

TEST_F(DemoBladeGlowGl, TheLevelTwoGlowShowsRoundTheBlade)
{
    const cGlowReading glow = Read(true);
    if (IsSkipped() || HasFatalFailure())
        return;
    const cGlowReading plain = Read(false);
    ASSERT_TRUE(glow.blade && plain.blade) << "no wp0009 in hand slot 0";
    EXPECT_EQ(glow.level, 2);
    EXPECT_EQ(plain.level, 2);
    ASSERT_EQ(glow.picture.width, plain.picture.width);
    ASSERT_EQ(glow.picture.height, plain.picture.height);
    int changed = 0, pixels = 0;
    for (int y = glow.y0; y < glow.y1; ++y)
        for (int x = glow.x0; x < glow.x1; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(glow.picture.width) + x;
            changed += ChannelSumDiff(glow.picture.pixels[at], plain.picture.pixels[at]) > kChanged ? 1 : 0;
            ++pixels;
        }
    std::printf("blade at %d,%d - %d,%d: %d of %d pixels changed by the level-2 glow\n", glow.x0, glow.y0, glow.x1,
                glow.y1, changed, pixels);
    EXPECT_GE(changed, ScaledCount(kMinChangedPixels));
    std::printf("level-2 glow colour round the blade: %d pixels with the glows, %d without\n", glow.glowPixels,
                plain.glowPixels);
    EXPECT_GE(glow.glowPixels, ScaledCount(kMinGlowPixels));
    EXPECT_EQ(plain.glowPixels, 0);
}

} // namespace
