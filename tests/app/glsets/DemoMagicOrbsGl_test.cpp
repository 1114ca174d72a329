// The player gauge's three magic orbs on GL, on the demo game. The demo's
// capacity of 8 units fills orb 0 alone: only its region holds the orbs'
// pale violet. The settings' [DEV_GAUGE_UNITS] 20 give capacities 8, 8 and
// 4, and all three orbs stand at their anchors in the frame's layout; a
// gauge filled past 8 units flags the orbs it overflows, and once their
// flash has run those orbs show their caps in their place. Under each orb
// its capacity's units show.

#include "app/gl/DemoGameGl.h"

#include "demodata/DemoHudGauge.h"
#include "state/GameProgress.h"
#include "ui/hud/HudManagerSet.h"
#include "ui/hud/cHudMagicOrb.h"
#include "ui/hud/cHudPlayerGauge.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace magic_orbs_gl {

using demodata::cPicture;

constexpr char kSettings[] = "magic-orbs-settings.txt";
constexpr int kCheckFrame = 120;
// The difficulty whose gauge units are the progress record's own.
constexpr int kPlainDifficulty = 2;
constexpr int kDemoUnits = 8;
// Half the side of the box read around an orb's centre (UI units), inside
// the orb's quad.
constexpr float kBoxHalf = 10.0f;
// Lit pixels an orb needs (its box holds about 400 at 1280 x 720).
constexpr int kLitPixels = 40;
// Lit pixels a row of four or more units gives (each unit 3 x 3).
constexpr int kLitUnitPixels = 24;

// One run: the gauge units key (0: none) and the [DEV_GAUGE] level, and per
// orb its filled units (at least: the player refills its gauge towards the
// capacity by half a point a frame), capacity units, overflow flag and
// region (1 lit, 0 dark, -1 not read), whether its cap shows there and
// whether its row of units under it shows.
struct cOrbCase {
    int units;
    int gauge;
    std::array<int, 3> filled, capacity, overflow, lit, cap, unitRow;
};

class DemoMagicOrbsGl : public demo_gl::DemoGameGl {
protected:
    // Layout pixels read: the layouts' design size.
    DemoMagicOrbsGl() : DemoGameGl(demo_gl::kDesignFrame) {}
    void SetUp() override {}

    // The demo folder with the room alone: no tour, event, banner, window,
    // list, message, hit or pickup over the gauge, no soldier strikes; the
    // case's keys added.
    static std::vector<demodata::cGameFile> Files(const cOrbCase& c)
    {
        std::vector<demodata::cGameFile> files = demo_gl::DemoGameFilesWithout(
            {"[DEV_WALK]", "[DEV_TOUR]", "[DEV_TOUR_FRAMES]", "[DEV_CAM_MODE]", "[DEV_CAM_MODE_START]",
             "[DEV_CAM_MODE_FRAMES]", "[DEV_INTRO]", "[DEV_AREA]", "[DEV_HUD]", "[DEV_WINDOW]", "[DEV_HIT]",
             "[DEV_LIST]", "[DEV_MESSAGE]", "[DEV_CURRENCY]", "[DEV_GAUGE_UNITS]", "[DEV_GAUGE]"});
        for (const demodata::cGameFile& f : files)
            if (f.path == demodata::kSettingsName) {
                std::string text(f.bytes.begin(), f.bytes.end());
                text += "[DEV_NO_STRIKES] 1\n[DEV_GAUGE] " + std::to_string(c.gauge) + "\n";
                if (c.units != 0)
                    text += "[DEV_GAUGE_UNITS] " + std::to_string(c.units) + "\n";
                files.push_back({kSettings, fixtures::Bytes(text.begin(), text.end())});
                break;
            }
        return files;
    }

    // The orbs' tint (0x9080F0): blue high, well above red and green.
    static bool IsOrbTint(std::uint32_t c)
    {
        const int r = static_cast<int>((c >> 16) & 0xFF), g = static_cast<int>((c >> 8) & 0xFF),
                  b = static_cast<int>(c & 0xFF);
        return b > 190 && r > 90 && g > 80 && b > r + 60 && b > g + 60;
    }

    // The caps' tint (0xF8E8C8): every channel high, blue the lowest.
    static bool IsCapTint(std::uint32_t c)
    {
        const int r = static_cast<int>((c >> 16) & 0xFF), g = static_cast<int>((c >> 8) & 0xFF),
                  b = static_cast<int>(c & 0xFF);
        return r > 220 && g > 195 && b > 160 && b < 235 && r > b + 20;
    }

    // Pixels of the tint in the box around orb i's anchor.
    static int OrbLit(const cPicture& p, int i, bool (*tint)(std::uint32_t))
    {
        const float cx = demodata::kGaugeOrbX + demodata::kGaugeOrbStep * static_cast<float>(i);
        const float cy = demodata::kGaugeOrbY;
        const float sx = static_cast<float>(p.width) / 1280.0f, sy = static_cast<float>(p.height) / 720.0f;
        const int x0 = std::max(static_cast<int>((640.0f + cx - kBoxHalf) * sx), 0);
        const int x1 = std::min(static_cast<int>((640.0f + cx + kBoxHalf) * sx), p.width);
        const int y0 = std::max(static_cast<int>((360.0f - cy - kBoxHalf) * sy), 0);
        const int y1 = std::min(static_cast<int>((360.0f - cy + kBoxHalf) * sy), p.height);
        int lit = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                lit += tint(p.pixels[static_cast<std::size_t>(y) * p.width + x]) ? 1 : 0;
        return lit;
    }

    // Pixels of the units' row under orb i: white units and violet glows
    // over the room's dark.
    static int UnitRowLit(const cPicture& p, int i)
    {
        const float cx = demodata::kGaugeOrbX + demodata::kGaugeOrbStep * static_cast<float>(i);
        const float cy = demodata::kGaugeOrbY - demodata::kGaugeUnitDrop;
        const float sx = static_cast<float>(p.width) / 1280.0f, sy = static_cast<float>(p.height) / 720.0f;
        const float half = demodata::kGaugeOrbSide / 2.0f + 2.0f;
        const int x0 = std::max(static_cast<int>((640.0f + cx - half) * sx), 0);
        const int x1 = std::min(static_cast<int>((640.0f + cx + half) * sx), p.width);
        const int y0 = std::max(static_cast<int>((360.0f - cy - 2.0f) * sy), 0);
        const int y1 = std::min(static_cast<int>((360.0f - cy + 2.0f) * sy), p.height);
        int lit = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const std::uint32_t c = p.pixels[static_cast<std::size_t>(y) * p.width + x];
                lit += ((c >> 16) & 0xFF) > 60 && (c & 0xFF) > 90 ? 1 : 0;
            }
        return lit;
    }

    // Runs the case and compares each orb's units, flag and region.
    void Run(const cOrbCase& c)
    {
        Start(Files(c), kSettings);
        if (IsSkipped())
            return;
        ASSERT_TRUE(PlayTo(1, 2));
        // Nobody near: the gauge is held shown.
        HoldHudShown();
        if (c.units == 0) {
            // The units a new game has (an earlier test of this program may
            // have raised them).
            gGameProgress.difficulty = kPlainDifficulty;
            cGameProgress::SetGaugeUnits(kDemoUnits);
        }
        EXPECT_EQ(cGameProgress::GetGaugeUnits(), c.units != 0 ? c.units : kDemoUnits);
        ASSERT_TRUE(PlayTo(1, kCheckFrame));
        const cPicture p = Presented();
        const cHudPlayerGauge& gauge = HudPlayerGauge();
        for (std::size_t i = 0; i < 3; ++i) {
            const int lit = OrbLit(p, static_cast<int>(i), IsOrbTint);
            const int cap = OrbLit(p, static_cast<int>(i), IsCapTint);
            const int units = UnitRowLit(p, static_cast<int>(i));
            std::printf("orb %zu: %d lit pixels, %d of its cap, %d of its units\n", i, lit, cap, units);
            const cHudMagicOrb* orb = gauge.GetOrb(static_cast<int>(i));
            ASSERT_NE(orb, nullptr) << "orb " << i;
            EXPECT_GE(orb->filledUnits, c.filled[i]) << "orb " << i;
            EXPECT_LE(orb->filledUnits, orb->capacityUnits) << "orb " << i;
            EXPECT_EQ(orb->capacityUnits, c.capacity[i]) << "orb " << i;
            EXPECT_EQ(orb->overflow, c.overflow[i]) << "orb " << i;
            if (c.lit[i] == 1) {
                EXPECT_GE(lit, kLitPixels) << "orb " << i;
            } else if (c.lit[i] == 0) {
                EXPECT_EQ(lit, 0) << "orb " << i;
            }
            if (c.cap[i] == 1) {
                EXPECT_GE(cap, kLitPixels) << "orb " << i << "'s cap";
            } else {
                EXPECT_EQ(cap, 0) << "orb " << i << "'s cap";
            }
            if (c.unitRow[i] == 1) {
                EXPECT_GE(units, kLitUnitPixels) << "orb " << i << "'s units";
            } else {
                EXPECT_EQ(units, 0) << "orb " << i << "'s units";
            }
        }
    }
};

TEST_F(DemoMagicOrbsGl, TheDemoCapacityShowsOrbZeroAlone)
{
    Run({0, 100, {2, 0, 0}, {8, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {1, 0, 0}});
}

TEST_F(DemoMagicOrbsGl, TwentyGaugeUnitsShowThreeOrbs)
{
    Run({20, 300, {6, 0, 0}, {8, 8, 4}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {1, 1, 1}});
}

// 1250 is capped at the 1000 of 20 units: orbs 0 and 1 overflow into the
// next and, once the flash ends, show their cap in the orb's place.
TEST_F(DemoMagicOrbsGl, AFullGaugeShowsEveryOrbTheOverflowingOnesByTheirCaps)
{
    Run({20, 1250, {8, 8, 4}, {8, 8, 4}, {1, 1, 0}, {0, 0, 1}, {1, 1, 0}, {0, 0, 1}});
}

} // namespace magic_orbs_gl
