// Room 0x5a0's approaching objects and debris on packs of their own: the
// objects' depths, paces, swing and flags by id, the lead's plainer run;
// the debris' flight, its crossing of the circle and the drifting pieces'
// growth.

#include "SmallGimmickWorld.h"

#include "fixtures/motion/GimmickPackWriter.h"
#include "gimmick/RocketAscentGimmicks.h"
#include "gimmick/gm05/gm0508.h"
#include "gimmick/gm05/gm0560.h"
#include "gimmick/gm05/gm0560Table.h"
#include "hit/cAtHit.h"
#include "model/node/cModelNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

namespace table = gm0560_table;

// Runs the approaching objects and the debris of the room on small generated packs, placing the
// player by hand and counting frames to pin down speeds, limits and state changes. MakeFrom stores
// the spawn parameter before Init, because the start action depends on it, and returns null on
// failure. Approaching objects are driven by the player's distance along z. Debris also needs
// SavePrevPosition before each Frame, since its circle test works on the segment between two
// positions.
struct RocketAscentMovers : SmallGimmickTest {
    template <class T>
    T* MakeFrom(std::uint32_t id, const char* tag, std::uint32_t parameter = 0)
    {
        auto* g = Make<T>(id);
        if (g == nullptr)
            return nullptr;
        fixtures::cGimmickPackSpec spec(tag, 2);
        spec.withCollision = true;
        spec.withBank = true;
        spec.motions = {1, 2};
        spec.frames = 3;
        packs.push_back(fixtures::GimmickPack(spec));
        g->ownPack.Set(packs.back().data(), static_cast<std::uint32_t>(packs.back().size()));
        g->spawnWordA = parameter;
        return g->Init() == 1 ? g : nullptr;
    }
    gm0560* MakeApproaching(std::uint32_t id)
    {
        char tag[8];
        // Only the low 16 bits name the pack, so 0x50566 gives "gm0566". That is six characters
        // and the terminator, which fits the eight bytes.
        std::snprintf(tag, sizeof tag, "gm%04x", id & 0xffffu);
        return MakeFrom<gm0560>(id, tag);
    }
};

TEST_F(RocketAscentMovers, EachIdStartsAtItsDepthOnItsRing)
{
    struct Case {
        std::uint32_t id;
        float depth;
    };
    for (const Case c : {Case{0x50569, 825.0f}, Case{0x50568, 1325.0f}, Case{0x50561, 6785.0f}, Case{0x50560, 8985.0f}})
        EXPECT_EQ(table::StartDepth(c.id), c.depth) << std::hex << c.id;
    EXPECT_EQ(table::OriginRadius(0x50560), 0.0f);
    EXPECT_EQ(table::BodyOffset(0x50560, 0), 0.0f);
    EXPECT_FLOAT_EQ(table::BodyOffset(0x50565, 0), 375.0f);
    EXPECT_FLOAT_EQ(table::BodyOffset(0x50565, 2), 300.0f);
    EXPECT_FLOAT_EQ(table::BodyOffset(0x50565, 3), 250.0f);
    // An index of -1 gives the same 250 as index 3 rather than reading outside a table.
    EXPECT_FLOAT_EQ(table::BodyOffset(0x50565, -1), 250.0f);
    gm0560* o = MakeApproaching(0x50566);
    ASSERT_NE(o, nullptr);
    // Ring angle 0: straight up from the axis.
    EXPECT_NEAR(o->Position().x, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(o->Position().y, 90.0f + 500.0f);
    // The object does not start at its table depth but 3000 nearer along z.
    EXPECT_FLOAT_EQ(o->Position().z, table::StartDepth(0x50566) - 3000.0f);
    EXPECT_EQ(o->IsShown(), 0) << "hidden until its first update";
}

TEST_F(RocketAscentMovers, ThePaceFollowsTheDistanceAndTheLeadRunsFasterWithNothingElse)
{
    struct Case {
        std::uint32_t id;
        float behind;
        float step;
    };
    // The step depends on how far behind the player is: the same id moves 2.0 from 100 away but
    // only about 0.667 from 20 away. The expected value is for a time scale of 1 and is multiplied
    // by the object's own below.
    for (const Case c : {Case{0x50561, 100.0f, 2.0f}, Case{0x50561, 20.0f, 0.6666667f}, Case{0x50560, 1500.0f, 2.2f}}) {
        gm0560* o = MakeApproaching(c.id);
        ASSERT_NE(o, nullptr);
        // Sharing x and y with the object leaves z as the whole distance, so c.behind is exactly
        // what the pace is chosen from.
        player.Position() = D3DXVECTOR4(o->Position().x, o->Position().y, o->Position().z - c.behind, 1.0f);
        const float z = o->Position().z;
        Frame(*o);
        EXPECT_NEAR(z - o->Position().z, c.step * o->timeScale, 1e-3f) << std::hex << c.id << " " << c.behind;
        EXPECT_EQ(o->IsShown(), 1);
        if (c.id == gm0560::kId) {
            EXPECT_EQ(o->BodyOffsetX, 0.0f);
            EXPECT_EQ(o->BodyOffsetY, 0.0f);
            // With the frame above this makes 13, more than the 11 after which object 0x50564 has
            // an active attack in a later test, so a sphere that merely starts late would be
            // noticed.
            for (int i = 0; i < 12; ++i)
                Frame(*o);
            EXPECT_EQ(o->Attack()->active, 0) << "no attack sphere";
            EXPECT_EQ(o->SetAttack(100), 0);
            EXPECT_EQ(o->RumbleStrength, 1.0f);
            EXPECT_EQ(o->CuePlayed, 0u);
        }
    }
}

TEST_F(RocketAscentMovers, AFrozenObjectKeepsItsPlaceButSwingsAndScales)
{
    gm0560* o = MakeApproaching(0x50562);
    ASSERT_NE(o, nullptr);
    player.Position() = D3DXVECTOR4(o->Position().x, o->Position().y, o->Position().z - 900.0f, 1.0f);
    Frame(*o);
    o->OnEventCommand(0);
    EXPECT_EQ(o->Frozen, 1u);
    const D3DXVECTOR4 kept = o->Position();
    // The player moves from 900 to 300 away while the object is frozen. Scale must follow the new
    // distance although the position may not.
    player.Position() = D3DXVECTOR4(kept.x, kept.y, kept.z - 300.0f, 1.0f);
    const cModelNode* body = o->GetBone(0);
    ASSERT_NE(body, nullptr);
    const float far = body->scale.x;
    Frame(*o);
    EXPECT_EQ(o->Position().z, kept.z);
    EXPECT_EQ(o->Position().x, kept.x);
    EXPECT_GT(body->scale.x, far) << "nearer, larger";
    EXPECT_NE(body->translation.y, 0.0f);
    o->OnEventCommand(1);
    EXPECT_EQ(o->Frozen, 0u);
}

TEST_F(RocketAscentMovers, TheMarkStartsOnceAndHighActionsApproach)
{
    gm0560* o = MakeApproaching(0x50563);
    ASSERT_NE(o, nullptr);
    RocketAscentGimmicks::Light(o);
    EXPECT_EQ(RocketAscentGimmicks::IsGlowing(o), 1);
    EXPECT_EQ(RocketAscentGimmicks::IsLit(o), 1);
    // Ends the glow but not the memory of having been marked, which is what makes the second Light
    // do nothing.
    o->StopMarkEffect();
    RocketAscentGimmicks::Light(o);
    EXPECT_EQ(RocketAscentGimmicks::IsGlowing(o), 0) << "marked once: no second start";
    o->action = 3;
    Frame(*o);
    EXPECT_EQ(o->action, gm0560::kActionApproach);
    RocketAscentGimmicks::ResetPlanet(o);
    EXPECT_EQ(o->action, gm0560::kActionStill);
}

TEST_F(RocketAscentMovers, TheHitAndStrikeFlagsAreTheObjectsOwnAcrossFrames)
{
    gm0560* o = MakeApproaching(0x50564);
    ASSERT_NE(o, nullptr);
    player.Position() = D3DXVECTOR4(o->Position().x, o->Position().y, o->Position().z - 500.0f, 1.0f);
    // The attack sphere is not there from the start; eleven frames are enough for it to become
    // active.
    for (int i = 0; i < 11; ++i)
        Frame(*o);
    ASSERT_EQ(o->Attack()->active, 1);
    // A victim counts the hit on the attack as it resolves it.
    o->Attack()->hitCount.store(1);
    Frame(*o);
    // A reference, not a copy: the checks after later frames read the current flags through it.
    const cRocketGimmickWords& w = RocketAscentGimmicks::Words(o);
    EXPECT_EQ(unsigned(w.hit), 1u);
    Frame(*o);
    EXPECT_EQ(unsigned(w.hit), 1u) << "still set the next frame";
    RocketAscentGimmicks::Fall(o);
    EXPECT_EQ(unsigned(w.fallen), 0u);
    // Fall only requests the fall, and the flag is still 0 right after the call. The bound of ten
    // frames makes a fall that never comes fail instead of looping forever.
    for (int i = 0; i < 10 && unsigned(w.fallen) == 0u; ++i)
        Frame(*o);
    EXPECT_EQ(unsigned(w.fallen), 1u);
    EXPECT_EQ(o->step, 4);
}

TEST_F(RocketAscentMovers, DebrisAimedOutsideTheCircleHasNoMarkerAndFlies180Frames)
{
    gm0508* d = MakeFrom<gm0508>(gm0508::kId, "gm0508");
    ASSERT_NE(d, nullptr);
    // The target at x 50 lies outside the circle of radius 10 around the axis, so the flight never
    // crosses it and ends by its frame count.
    RocketAscentGimmicks::Launch(d, 50.0f, 0.0f);
    EXPECT_EQ(d->action, gm0508::kActionFly);
    int frames = 0;
    // The cap is well above the expected 181, so debris that never retires fails the count below
    // instead of hanging the test.
    while (!d->IsRetired() && frames < 400) {
        d->SavePrevPosition();
        Frame(*d);
        ++frames;
    }
    EXPECT_EQ(d->marker.Get(), nullptr);
    EXPECT_EQ(frames, 181) << "the launch frame, then 180 of flight";
}

TEST_F(RocketAscentMovers, DebrisBurstsAsItEntersTheCircleTestedFromItsSecondFrame)
{
    gm0508* d = MakeFrom<gm0508>(gm0508::kId, "gm0508");
    ASSERT_NE(d, nullptr);
    d->Launch(0.0f, 0.0f);
    d->SavePrevPosition();
    Frame(*d);
    // Its previous position from before the launch is inside the circle:
    // the launch frame is not tested.
    EXPECT_EQ(d->step, 1);
    EXPECT_NEAR(std::sqrt(d->Position().x * d->Position().x + d->Position().z * d->Position().z), 300.0f, 0.01f);
    int frames = 0;
    while (d->step == 1 && frames < 200) {
        d->SavePrevPosition();
        Frame(*d);
        ++frames;
    }
    EXPECT_EQ(d->step, 2);
    // From 300 out to the circle's edge at 10 is 290, and 290 / 2.5 = 116 frames. One more is
    // allowed for rounding at the edge.
    EXPECT_GE(frames, 116) << "2.5 a frame across 290";
    EXPECT_LE(frames, 117);
}

TEST_F(RocketAscentMovers, TheCrossingIsFoundOnlyFromOutsideInAndForFinitePoints)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case {
        // Here a is the newer point and b the one before it. b must lie strictly outside the
        // radius of 10, while a may lie on it.
        D3DXVECTOR4 a, b;
        bool found;
        // The share of the way from b to a at which the circle is met: from x 20 to 0 it is met at
        // 10, so 0.5; from 30 to 10 it is met at the end, so 1.
        float t;
    };
    const Case cases[] = {
        {{0, 0, 0, 1}, {20, 0, 0, 1}, true, 0.5f},
        {{10, 0, 0, 1}, {30, 5, 0, 1}, true, 1.0f},
        {{20, 0, 0, 1}, {30, 0, 0, 1}, false, 0.0f},
        {{0, 0, 0, 1}, {5, 0, 0, 1}, false, 0.0f},
        {{0, 0, 0, 1}, {10, 0, 0, 1}, false, 0.0f},
        {{nan, 0, 0, 1}, {20, 0, 0, 1}, false, 0.0f},
        {{0, 0, 0, 1}, {inf, 0, 0, 1}, false, 0.0f},
        {{0, 0, 0, 1}, {20, nan, 0, 1}, false, 0.0f},
    };
    for (const Case& c : cases) {
        float t = -1.0f;
        EXPECT_EQ(gm0508::CrossingShare(c.a, c.b, &t), c.found) << c.b.x;
        // The share is read only when a crossing was found; otherwise only the return value is
        // checked.
        if (c.found) {
            EXPECT_FLOAT_EQ(t, c.t);
        }
    }
}

TEST_F(RocketAscentMovers, DriftingDebrisGrowsToFullSizeInAHundredFrames)
{
    gm0508* d = MakeFrom<gm0508>(gm0508::kId, "gm0508", 1);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->action, gm0508::kActionDrift);
    player.Position() = D3DXVECTOR4(0.0f, 0.0f, -5000.0f, 1.0f);
    d->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    int frames = 0;
    Frame(*d);
    EXPECT_NEAR(d->Scale().x, 0.02f, 1e-6f);
    frames = 1;
    while (d->Scale().x < 1.0f && frames < 200) {
        Frame(*d);
        ++frames;
    }
    // At 0.02 after the first frame and 0.01 more for each one, full size comes on frame 99; float
    // rounding in the sum may cost one more.
    EXPECT_GE(frames, 99);
    EXPECT_LE(frames, 100);
    EXPECT_EQ(d->Scale().y, 1.0f);
}

} // namespace
