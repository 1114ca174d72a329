// The duel on GL (room 0x191, set 41): once the double is set to its
// summoned strike of kind 1, its copy et0083 (a white box in the demo) is
// made beside the player and strikes with its attack windows; while it
// strikes the box shows round its projected place, and the same frame of a
// run whose settings leave the summon out shows no such white there.

#include "app/gl/DemoGameGl.h"
#include "app/glsets/SetLooksGl.h"

#include "demodata/DemoEm1000.h"
#include "obj/ObjManager.h"
#include "prop/paired/et007a.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace duel_copy_gl {

using demodata::cPicture;

// The most frames from the summon to the copy's start, and the frames of
// its strike before the picture (its motion has kDuelCopyFrames).
constexpr int kStartLimit = 120;
constexpr int kInto = 8;
constexpr int kRound = 40;
constexpr int kMinBoxPixels = 40;
constexpr float kBesideThePlayer = 4.0f;

struct cReading {
    cPicture picture;
    bool made = false, seen = false;
    int readFrame = 0;
    float playerGap = 1e9f;
    float x = 0, y = 0;
};

// The demo files with the duel's settings; `summon` false leaves the
// summon's action line out.
std::vector<demodata::cGameFile> DuelFiles(bool summon)
{
    std::vector<demodata::cGameFile> files = demodata::DemoGameFilesOnce();
    if (summon)
        return files;
    for (demodata::cGameFile& f : files) {
        if (f.path != std::string(demodata::kDuelSettingsName))
            continue;
        std::string text(f.bytes.begin(), f.bytes.end());
        const std::size_t at = text.find("[DEV_OBJ_ACTION]");
        if (at != std::string::npos)
            text.erase(at, text.find('\n', at) - at);
        f.bytes.assign(text.begin(), text.end());
    }
    return files;
}

et007a* ActiveCopy()
{
    et007a* copy = AsEt007a(ObjManager::FindByIdIndex(demodata::kDuelCopyId, 0));
    return copy != nullptr && copy->IsActive() != 0 ? copy : nullptr;
}

class DemoDuelCopyGl : public demo_gl::DemoGameGl {
protected:
    DemoDuelCopyGl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}

    // The duel to kInto frames after the copy started (with the summon), or
    // to `frame` (without it).
    cReading Read(const std::vector<demodata::cGameFile>& files, int frame)
    {
        cReading r;
        Start(files, demodata::kDuelSettingsName);
        if (IsSkipped() || HasFatalFailure())
            return r;
        EXPECT_TRUE(PlayTo(1, demodata::kDuelSummonFrame)) << "after " << passes_ << " passes";
        int at = demodata::kDuelSummonFrame;
        if (frame == 0) {
            for (; at < demodata::kDuelSummonFrame + kStartLimit && ActiveCopy() == nullptr; ++at)
                PlayTo(1, at + 1);
            frame = at + kInto;
        }
        EXPECT_TRUE(PlayTo(1, frame));
        r.readFrame = frame;
        r.picture = Presented();
        if (et007a* copy = ActiveCopy()) {
            r.made = true;
            const D3DXVECTOR3 centre(copy->Position().x, copy->Position().y + demodata::kDuelCopyHalf,
                                     copy->Position().z);
            r.seen = r.picture.width > 0 && Project(r.picture, centre, &r.x, &r.y);
            if (pl0000* player = MainPlayer()) {
                const D3DXVECTOR3 p(player->Position().x, player->Position().y, player->Position().z),
                    d = p - D3DXVECTOR3(copy->Position().x, copy->Position().y, copy->Position().z);
                r.playerGap = D3DXVec3Length(&d);
            }
        }
        Stop();
        return r;
    }

    // The box's white after the frame's filter: every channel well up and
    // the three close.
    static bool LooksBoxWhite(std::uint32_t pixel)
    {
        const int r = static_cast<int>((pixel >> 16) & 0xffu), g = static_cast<int>((pixel >> 8) & 0xffu),
                  b = static_cast<int>(pixel & 0xffu);
        return r > 90 && g > 90 && b > 90 && std::abs(r - g) < 16 && std::abs(g - b) < 16;
    }
    static int White(const cPicture& p, float x, float y, int round)
    {
        return set_looks_gl::CountRound(p, x, y, round, [&](std::size_t i) { return LooksBoxWhite(p.pixels[i]); });
    }
};

TEST_F(DemoDuelCopyGl, TheSummonedCopyShowsBesideThePlayerWhereARunWithoutTheSummonShowsNone)
{
    const cReading with = Read(DuelFiles(true), 0);
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(with.made) << "no active copy within " << kStartLimit << " frames of the summon";
    ASSERT_TRUE(with.seen) << "the copy is off the picture";
    EXPECT_LT(with.playerGap, kBesideThePlayer) << "the copy stands beside the player";
    const cReading without = Read(DuelFiles(false), with.readFrame);
    EXPECT_FALSE(without.made) << "no summon, no copy";
    ASSERT_EQ(without.picture.width, with.picture.width);
    const int box = White(with.picture, with.x, with.y, Scaled(kRound));
    const int plain = White(without.picture, with.x, with.y, Scaled(kRound));
    // The box, not a white picture: most of the frame is not white.
    const cPicture& a = with.picture;
    const int whole = White(a, 0.0f, 0.0f, a.width + a.height);
    std::printf("the copy at %.0f,%.0f on frame %d (%.2f from the player): %d white pixels round it, %d without "
                "the summon, %d of %d in the picture\n",
                with.x, with.y, with.readFrame, with.playerGap, box, plain, whole, a.width * a.height);
    EXPECT_GE(box, ScaledCount(kMinBoxPixels));
    EXPECT_LE(plain * 10, box) << "white there without the summon";
    EXPECT_LT(whole * 4, a.width * a.height) << "the whole picture is white";
}

} // namespace duel_copy_gl
