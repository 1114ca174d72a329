// The flying debris gm01e9/gm01ea/gm01eb: the default aim and the launch in
// the piece's own axes, the 300-frame flight that explodes where it is,
// one near-miss cue, attack boxes only in flight frames, the explosion on a
// hit or on the world, and the scale that scales the probes, not the boxes.

#include "SmallGimmickWorld.h"

#include "gimmick/arena/gm01e9.h"
#include "hit/HitVolumeLists.h"
#include "hit/cAtHit.h"
#include "hw/math/HwGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Launches debris pieces and follows their steps from flight to explosion to retirement. MakePiece
// sets place and yaw before Init, which aims at the player from there; Launch then replaces that
// velocity with one given in world axes. Tick stands for one frame of the game, with the global
// attack list emptied first. Listed tells how many of the piece's own boxes that frame put on the
// list.
struct Gm01e9Test : SmallGimmickTest {
    gm01e9* MakePiece(std::uint32_t id, const D3DXVECTOR4& at, float yaw = 0.0f)
    {
        auto* p = MakeSmall<gm01e9>(id, "other", false);
        if (p == nullptr)
            return nullptr;
        p->Position() = at;
        p->Angles().y = yaw;
        return p->Init() == 1 ? p : nullptr;
    }
    // One frame with the main phase's clearing of the attack list first.
    static void Tick(gm01e9& p)
    {
        // A flying piece adds its boxes in every frame, so without the clearing the counts in
        // Listed would grow from tick to tick.
        AtHitList::Clear();
        Frame(p);
    }
    static int Listed(const gm01e9& p)
    {
        int n = 0;
        for (int i = 0; i < AtHitList::Count(); ++i)
            for (int v = 0; v < gm01e9::kVolumes; ++v)
                if (AtHitList::At(i) != nullptr && AtHitList::At(i) == p.Attack(v))
                    ++n;
        return n;
    }
};

TEST_F(Gm01e9Test, TheDefaultAimIsTowardThePlayerAt1_5AndZeroAtDistanceZero)
{
    // The aim point is the root plus 2 in height, (0, 2, 30). From (0, 2, 0) that is straight
    // along z, so the whole speed of 1.5 is in z. With a yaw of 1 radian the same velocity has an
    // x part of about 1.26 in the piece's own axes.
    player.Position() = D3DXVECTOR4(0.0f, 0.0f, 30.0f, 1.0f);
    player.UpdateMatrices();
    gm01e9* p = MakePiece(gm01e9::kIdSmall, D3DXVECTOR4(0.0f, 2.0f, 0.0f, 1.0f), 1.0f);
    ASSERT_NE(p, nullptr);
    const D3DXVECTOR3 v = p->WorldVelocity();
    EXPECT_NEAR(v.x, 0.0f, 1e-4f);
    EXPECT_NEAR(v.z, 1.5f, 1e-4f) << "toward the player's root + (0, 2, 0)";
    EXPECT_GT(std::fabs(p->velocity.x), 0.1f) << "kept in the piece's own axes";
    // The root at -2 plus 2 puts the aim point exactly on the second piece, so there is no
    // direction to normalise.
    player.Position() = D3DXVECTOR4(0.0f, -2.0f, 0.0f, 1.0f);
    player.UpdateMatrices();
    gm01e9* q = MakePiece(gm01e9::kIdLarge, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->velocity.x, 0.0f);
    EXPECT_EQ(q->velocity.y, 0.0f);
    EXPECT_EQ(q->velocity.z, 0.0f) << "distance 0: no velocity, no NaN";
    q->Launch(D3DXVECTOR4(0.5f, 0.0f, 0.0f, 0.0f));
    EXPECT_NEAR(q->WorldVelocity().x, 0.5f, 1e-5f);
    EXPECT_EQ(MakeSmall<gm01e9>(0x501ec), nullptr) << "another id fails";
}

TEST_F(Gm01e9Test, APieceThatTouchesNothingExplodesAfter300FlightFramesWhereItIs)
{
    // Far from the room's walls and launched with no velocity, so time alone can end the flight.
    gm01e9* p = MakePiece(gm01e9::kIdSmall, D3DXVECTOR4(50.0f, 50.0f, 50.0f, 1.0f));
    ASSERT_NE(p, nullptr);
    p->Launch(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f));
    // The first tick only enters the flight; counting starts after it.
    Tick(*p);
    ASSERT_EQ(p->step, gm01e9::kStepFlight);
    int flight = 0;
    while (p->step == gm01e9::kStepFlight && flight < 400) {
        Tick(*p);
        ++flight;
    }
    EXPECT_EQ(flight, 300);
    EXPECT_EQ(p->step, gm01e9::kStepExplode) << "the explosion follows next frame";
    Tick(*p);
    EXPECT_EQ(p->step, gm01e9::kStepWait);
    EXPECT_FLOAT_EQ(p->Position().x, 50.0f);
    EXPECT_EQ(p->IsActive(), 0);
    // Starts at 1 because the explosion ran in the tick just above.
    int wait = 1;
    while (!p->IsRetired() && wait < 400) {
        Tick(*p);
        ++wait;
    }
    EXPECT_EQ(wait, 300) << "the explosion frame counts";
}

TEST_F(Gm01e9Test, OneNearMissCueAndBoxesOnlyInFlightFrames)
{
    gm01e9* p = MakePiece(gm01e9::kIdLarge, D3DXVECTOR4(-20.0f, 0.0f, 0.0f, 1.0f));
    ASSERT_NE(p, nullptr);
    // At 1 per frame from x -20 the piece passes the origin after about 20 flight frames, and the
    // 40 ticks below carry it well beyond.
    p->Launch(D3DXVECTOR4(1.0f, 0.0f, 0.0f, 0.0f));
    Tick(*p);
    EXPECT_EQ(Listed(*p), 0) << "no boxes before the flight";
    Tick(*p);
    EXPECT_EQ(Listed(*p), 1) << "gm01eb: one box";
    for (int f = 0; f < 40; ++f)
        Tick(*p);
    EXPECT_EQ(p->nearMisses, 1) << "passed the eye (the origin) once, one cue";
    // Sets the box's hit mark by hand, in place of a real collision.
    p->Attack(0)->hit.store(1);
    Tick(*p);
    EXPECT_EQ(p->step, gm01e9::kStepWait) << "a hit explodes it";
    EXPECT_EQ(Listed(*p), 1) << "built once more in the explosion frame";
    Tick(*p);
    EXPECT_EQ(Listed(*p), 0);
    EXPECT_EQ(p->flying, 0);
}

TEST_F(Gm01e9Test, AProbeOnTheWorldExplodesItAtOnce)
{
    // The wall at 200 is 1 away and the small piece's probe radius is 1.5, so it touches without
    // moving.
    gm01e9* p = MakePiece(gm01e9::kIdSmall, D3DXVECTOR4(199.0f, 0.0f, 0.0f, 1.0f));
    ASSERT_NE(p, nullptr);
    p->Launch(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f));
    Tick(*p);
    Tick(*p);
    EXPECT_EQ(p->step, gm01e9::kStepWait) << "the room's wall 1 away";
}

TEST_F(Gm01e9Test, Gm01e9sScaleScalesItsProbesNotItsBoxes)
{
    float radius = 0.0f;
    D3DXVECTOR4 c[3];
    // At scale 2 the radius of 10 and the offsets of 16 are twice 5 and 8.
    ASSERT_EQ(gm01e9::ProbeSpheres(gm01e9::kId, 2.0f, &radius, c), 3);
    EXPECT_FLOAT_EQ(radius, 10.0f);
    EXPECT_FLOAT_EQ(c[1].y, 16.0f);
    EXPECT_FLOAT_EQ(c[2].y, -16.0f);
    gm01e9::ProbeSpheres(gm01e9::kIdSmall, 2.0f, &radius, c);
    EXPECT_FLOAT_EQ(radius, 1.5f) << "the small piece's probes keep their size";
    // Both scales must give the same box: half height 3.9, offset 6.
    for (float scale : {1.0f, 2.0f}) {
        SCOPED_TRACE(scale);
        auto* p = MakeSmall<gm01e9>(gm01e9::kId, "other", false);
        ASSERT_NE(p, nullptr);
        p->Scale() = D3DXVECTOR4(scale, scale, scale, 1.0f);
        ASSERT_EQ(p->Init(), 1);
        // Without Init's random spin the box's offset stays on the piece's axes.
        p->spin = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
        p->Launch(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f));
        // The first tick enters the flight and the second builds the boxes.
        Tick(*p);
        Tick(*p);
        ASSERT_EQ(Listed(*p), gm01e9::kVolumes);
        const cAtHit* box = p->Attack(1);
        EXPECT_FLOAT_EQ(box->halfExtents.y, 3.9f);
        // The matrix's second row is the box's y axis. Its length stays 1 only if the piece's
        // scale is kept out; at scale 2 it would otherwise be 2.
        const D3DXVECTOR3 axis(box->boxMatrix._21, box->boxMatrix._22, box->boxMatrix._23);
        EXPECT_NEAR(std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z), 1.0f, 1e-4f);
        EXPECT_NEAR(box->boxMatrix._42 - p->Position().y, 6.0f, 1e-3f) << "translation not scaled";
    }
}

} // namespace
