// em1010's duel on GL (room 0x191, set 42, the pad still): at a frame
// after it is placed, the pixels round it differ from the same frame of a
// run whose settings arm no set (em1010 not placed), and it wears the
// player's costume.

#include "app/gl/DemoGameGl.h"
#include "app/glsets/SetLooksGl.h"

#include "demodata/DemoEm1010.h"
#include "enemy/em1010/em1010.h"
#include "obj/ObjManager.h"

#include <cstdio>
#include <string>

namespace duel1010_gl {

using demodata::cPicture;

constexpr int kReadFrame = 150;
constexpr float kSearch = 200.0f;
constexpr int kRound = 60;
constexpr int kChannelSum = 60;
constexpr int kMinPixels = 300;

struct cReading {
    cPicture picture;
    bool placed = false, seen = false;
    int costume = 0;
    float x = 0, y = 0;
};

// The demo files with the duel's settings; `armed` false arms no set.
std::vector<demodata::cGameFile> DuelFiles(bool armed)
{
    std::vector<demodata::cGameFile> files = demodata::DemoGameFilesOnce();
    set_looks_gl::SetPad(files, demodata::kDuel1010SettingsName, "", "1 1 0 0 0");
    if (!armed)
        for (demodata::cGameFile& f : files) {
            if (f.path != std::string(demodata::kDuel1010SettingsName))
                continue;
            std::string text(f.bytes.begin(), f.bytes.end());
            const std::string set = "[DEV_ENEMY_SET] " + std::to_string(demodata::kDuel1010Set);
            if (const std::size_t at = text.find(set); at != std::string::npos)
                text.replace(at, set.size(), "[DEV_ENEMY_SET] 999");
            f.bytes.assign(text.begin(), text.end());
        }
    return files;
}

class DemoDuel1010Gl : public demo_gl::DemoGameGl {
protected:
    DemoDuel1010Gl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}

    // The duel to kReadFrame; em1010's place (from `at`, when given) in it.
    cReading Read(const std::vector<demodata::cGameFile>& files, const cReading* at)
    {
        cReading r;
        Start(files, demodata::kDuel1010SettingsName);
        if (IsSkipped() || HasFatalFailure())
            return r;
        EXPECT_TRUE(PlayTo(1, kReadFrame)) << "after " << passes_ << " passes";
        auto* e = AsEm1010(ObjManager::FindNearestObjToPlayer(em1010::kId, kSearch));
        r.placed = e != nullptr;
        r.picture = Presented();
        if (e != nullptr) {
            r.costume = e->costumeId;
            const D3DXVECTOR3 centre(e->Position().x, e->Position().y + 1.0f, e->Position().z);
            r.seen = r.picture.width > 0 && Project(r.picture, centre, &r.x, &r.y);
        } else if (at != nullptr) {
            r.x = at->x;
            r.y = at->y;
        }
        Stop();
        return r;
    }
};

TEST_F(DemoDuel1010Gl, Em1010StandsInTheDuelWhereARunWithoutItsPlacementShowsTheRoom)
{
    const cReading with = Read(DuelFiles(true), nullptr);
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(with.placed) << "no em1010 by frame " << kReadFrame;
    ASSERT_TRUE(with.seen) << "em1010 is off the picture";
    EXPECT_EQ(with.costume, 0x10000) << "the player's costume";
    const cReading without = Read(DuelFiles(false), &with);
    ASSERT_FALSE(without.placed) << "placement off";
    ASSERT_EQ(without.picture.width, with.picture.width);
    const cPicture& a = with.picture;
    const cPicture& b = without.picture;
    const int differing = set_looks_gl::CountRound(a, with.x, with.y, Scaled(kRound), [&](std::size_t i) {
        return set_looks_gl::ChannelSum(a.pixels[i], b.pixels[i]) > kChannelSum;
    });
    std::printf("em1010 at %.0f,%.0f: %d pixels differ from the run without it\n", with.x, with.y, differing);
    EXPECT_GE(differing, ScaledCount(kMinPixels));
}

} // namespace duel1010_gl
