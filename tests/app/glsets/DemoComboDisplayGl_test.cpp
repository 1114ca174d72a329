// The combo display on GL, in the battle room: the scripted pad throws the
// player's hand string at the soldiers (which strike nobody). Before the
// first hit the points panel's region holds no digit texels; after hit 1
// it does, and between hits 1 and 3 its digits change.

#include "app/gl/DemoGameGl.h"

#include "demodata/DemoBattleRoom.h"
#include "demodata/DemoEnemyGauge.h"
#include "demodata/DemoWeaponCodes.h"
#include "ui/hud/HudManagerSet.h"
#include "ui/hud/cHudComboDisplay.h"

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace combo_display_gl {

using demodata::cPicture;

// The blade's hand string: hand (pad bit 0x80) pressed every kPressStride
// frames, as many presses as a pad script holds.
constexpr int kFirstPress = 100, kPressStride = 14, kPresses = 64;
constexpr unsigned kHandBit = 0x80;
constexpr int kLastFrame = kFirstPress + kPressStride * kPresses + 120;
// Frames after a hit for its digits to reach the screen.
constexpr int kShowFrames = 4;

// The battle settings without the scripted catch and its pad, with the
// blade, the gauges on, the soldiers' strikes held and the hand presses.
std::vector<demodata::cGameFile> ComboFiles()
{
    std::vector<demodata::cGameFile> files = demodata::DemoGameFilesOnce();
    for (demodata::cGameFile& f : files) {
        if (f.path != demodata::kBattleSettingsName)
            continue;
        std::string text(f.bytes.begin(), f.bytes.end()), kept;
        for (std::size_t at = 0; at < text.size();) {
            std::size_t end = text.find('\n', at);
            end = end == std::string::npos ? text.size() : end + 1;
            if (text.compare(at, 9, "[DEV_PAD]") != 0 && text.compare(at, 12, "[DEV_PAIRED]") != 0)
                kept += text.substr(at, end - at);
            at = end;
        }
        if (!kept.empty() && kept.back() != '\n')
            kept += '\n';
        kept += demodata::HandWeaponSettingsLine("BLADE");
        kept += "[DEV_NO_STRIKES] 1\n[DEV_ENEMY_GAUGES] 1\n[DEV_PAD]";
        char step[48];
        for (int i = 0; i < kPresses; ++i) {
            std::snprintf(step, sizeof step, "%s %d 1 %x 0 0", i == 0 ? "" : ",", kFirstPress + i * kPressStride,
                          kHandBit);
            kept += step;
        }
        kept += "\n";
        f.bytes.assign(kept.begin(), kept.end());
    }
    return files;
}

// The points panel's count digits on screen (y down), with a margin.
struct cRegion {
    int x0, y0, x1, y1;
};
cRegion CountDigits(const cPicture& p)
{
    const float sx = static_cast<float>(p.width) / 1280.0f, sy = static_cast<float>(p.height) / 720.0f;
    const float left = demodata::kComboPanelX + demodata::kComboDigitsFromPanel - 4.0f;
    const float right = left + 4.0f * demodata::kComboDigitWidth + 8.0f;
    // The panel stands lower by the battle banner's offset (20 with no banner).
    const float top =
        demodata::kComboPanelY + HudComboDisplay().GetBannerOffset() - demodata::kComboDigitHeight / 2 - 4.0f;
    const float bottom = top + demodata::kComboDigitHeight + 8.0f;
    return {std::max(0, static_cast<int>(left * sx)), std::max(0, static_cast<int>(top * sy)),
            std::min(p.width, static_cast<int>(right * sx)), std::min(p.height, static_cast<int>(bottom * sy))};
}

// The digit strip is white glyphs drawn in white over the floor: light
// grey, brighter than the floor's lightest squares (about 160).
bool IsDigitTexel(std::uint32_t pixel)
{
    const int r = static_cast<int>((pixel >> 16) & 0xffu), g = static_cast<int>((pixel >> 8) & 0xffu),
              b = static_cast<int>(pixel & 0xffu);
    return r > 170 && std::abs(r - g) < 12 && std::abs(g - b) < 12;
}

// The hits the display's rows count.
int Hits()
{
    int hits = 0;
    for (int i = 0; i < cHudComboDisplay::kEntries; ++i)
        if (HudComboDisplay().GetEntry(i).IsPresent() != 0)
            hits += HudComboDisplay().GetEntry(i).GetCount();
    return hits;
}

// The digit texels of the region, row by row.
std::vector<std::uint8_t> DigitMask(const cPicture& p)
{
    const cRegion r = CountDigits(p);
    std::vector<std::uint8_t> mask;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x)
            mask.push_back(IsDigitTexel(p.pixels[static_cast<std::size_t>(y) * p.width + x]) ? 1 : 0);
    return mask;
}

int Count(const std::vector<std::uint8_t>& mask)
{
    return static_cast<int>(std::count(mask.begin(), mask.end(), 1));
}

int Differing(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
{
    int n = 0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        n += a[i] != b[i] ? 1 : 0;
    return n;
}

class DemoComboDisplayGl : public demo_gl::DemoGameGl {
protected:
    // Layout pixels read: the layouts' design size.
    DemoComboDisplayGl() : DemoGameGl(demo_gl::kDesignFrame) {}
    void SetUp() override {}
};

TEST_F(DemoComboDisplayGl, DigitTexelsAppearWithTheFirstHitAndChangeByTheThird)
{
    Start(ComboFiles(), demodata::kBattleSettingsName);
    if (IsSkipped())
        return;
    ASSERT_TRUE(PlayTo(1, kFirstPress - 10));
    const std::vector<std::uint8_t> before = DigitMask(Presented());
    std::vector<std::uint8_t> first, third;
    int lastHits = 0;
    for (int frame = kFirstPress - 9; frame <= kLastFrame && third.empty(); ++frame) {
        ASSERT_TRUE(PlayTo(1, frame));
        const int hits = Hits();
        if (hits != lastHits)
            std::printf("frame %d: hit %d, points %d\n", frame, hits, HudComboDisplay().GetShownNumber());
        lastHits = hits;
        if (first.empty() && hits >= 1) {
            ASSERT_TRUE(PlayTo(1, frame + kShowFrames));
            frame += kShowFrames;
            first = DigitMask(Presented());
        } else if (!first.empty() && hits >= 3) {
            ASSERT_TRUE(PlayTo(1, frame + kShowFrames));
            frame += kShowFrames;
            third = DigitMask(Presented());
        }
    }
    ASSERT_FALSE(first.empty()) << "no hit counted";
    ASSERT_FALSE(third.empty()) << "fewer than three hits counted";
    std::printf("digit texels: %d before, %d after hit 1, %d after hit 3, %d changed\n", Count(before), Count(first),
                Count(third), Differing(first, third));
    EXPECT_LT(Count(before), Count(first) / 4);
    EXPECT_GT(Count(first), 40);
    EXPECT_GT(Differing(first, third), 20);
}

} // namespace combo_display_gl
