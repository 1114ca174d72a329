// The specials demo on GL: the developer key fires the player's kind 3 at
// the nearest soldier and the player's pool starts an et0062 there; once
// past its fade-in its magenta box shows round the prop's projected place,
// and a few frames after its motion and fade have ended and it went back
// to the pool, no magenta is left there.

#include "app/gl/DemoGameGl.h"
#include "app/glsets/SetLooksGl.h"

#include "demodata/DemoSpecials.h"
#include "obj/ObjManager.h"
#include "prop/paired/et0062.h"

#include <cstdio>
#include <cstdlib>

namespace specials_gl {

using demodata::cPicture;

// The key's first special comes at its 60th frame of play.
constexpr int kLookFrom = 40;
constexpr int kStartLimit = 200;
// Frames after the start of the picture (past the fade-in), and the most
// the prop may take to go back to its pool.
constexpr int kShown = 20;
constexpr int kEndLimit = 400;
constexpr int kAfterEnd = 3;
constexpr int kRound = 40;
constexpr int kMinBoxPixels = 40;

struct cSpecialReading {
    cPicture picture, after;
    bool started = false, seen = false, ended = false;
    float x = 0, y = 0;
};

// The first of the pool's et0062 that is shown, or null.
et0062* ShownEt0062()
{
    for (int i = 0;; ++i) {
        cObj* o = ObjManager::FindByIdIndex(et0062::kId, i);
        if (o == nullptr)
            return nullptr;
        if (et0062* p = AsEt0062(o); p != nullptr && p->IsActive() != 0)
            return p;
    }
}

class DemoSpecialsGl : public demo_gl::DemoGameGl {
protected:
    DemoSpecialsGl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}

    cSpecialReading Read()
    {
        cSpecialReading r;
        Start(demodata::DemoGameFilesOnce(), demodata::kSpecialsSettingsName);
        if (IsSkipped() || HasFatalFailure())
            return r;
        EXPECT_TRUE(PlayTo(1, kLookFrom)) << "after " << passes_ << " passes";
        int frame = kLookFrom;
        for (; frame < kStartLimit && ShownEt0062() == nullptr; ++frame)
            PlayUnreadTo(1, frame + 1);
        et0062* prop = ShownEt0062();
        r.started = prop != nullptr;
        if (prop == nullptr) {
            Stop();
            return r;
        }
        frame += kShown;
        EXPECT_TRUE(PlayTo(1, frame));
        prop = ShownEt0062();
        D3DXVECTOR3 at(0.0f, 0.0f, 0.0f);
        if (prop != nullptr)
            at = D3DXVECTOR3(prop->Position().x, prop->Position().y + 1.0f, prop->Position().z);
        r.picture = Presented();
        r.seen = prop != nullptr && r.picture.width > 0 && Project(r.picture, at, &r.x, &r.y);
        const int limit = frame + kEndLimit;
        for (; frame < limit && ShownEt0062() != nullptr; ++frame)
            PlayTo(1, frame + 1);
        r.ended = ShownEt0062() == nullptr;
        EXPECT_TRUE(PlayTo(1, frame + kAfterEnd));
        r.after = Presented();
        Stop();
        return r;
    }

    // The box's magenta after lighting and the frame's filter: red and blue
    // alike and well above green; the soldiers' orange has little blue, the
    // floor and walls more green than red.
    static bool LooksMagenta(std::uint32_t pixel)
    {
        const int r = static_cast<int>((pixel >> 16) & 0xffu), g = static_cast<int>((pixel >> 8) & 0xffu),
                  b = static_cast<int>(pixel & 0xffu);
        return r > 50 && b > 50 && g * 2 < r && g * 2 < b && std::abs(r - b) < 40;
    }
    static int Magenta(const cPicture& p, float x, float y, int round)
    {
        return set_looks_gl::CountRound(p, x, y, round, [&](std::size_t i) { return LooksMagenta(p.pixels[i]); });
    }
};

TEST_F(DemoSpecialsGl, TheSpecialPropShowsAtTheSoldierAndGoesAfterItsFade)
{
    const cSpecialReading r = Read();
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(r.started) << "no et0062 started by frame " << kStartLimit;
    ASSERT_TRUE(r.seen) << "the prop is off the picture";
    const int box = Magenta(r.picture, r.x, r.y, Scaled(kRound));
    const int gone = r.after.width > 0 ? Magenta(r.after, r.x, r.y, Scaled(kRound)) : -1;
    std::printf("the et0062 at %.0f,%.0f: %d magenta pixels round it, %d there after it went back to its pool\n", r.x,
                r.y, box, gone);
    EXPECT_GE(box, ScaledCount(kMinBoxPixels));
    EXPECT_TRUE(r.ended) << "the prop is still shown " << kEndLimit << " frames on";
    EXPECT_GE(gone, 0);
    EXPECT_LT(gone, ScaledCount(kMinBoxPixels) / 4);
}

} // namespace specials_gl
