// The shaft zones gm020b, the set pieces gm0206-gm0217 and the small
// gimmicks gm021d, gm0223, gm022f, gm0235, gm024b and gm0300: zones lit and
// faded by key, the debris variants, the falling block, the scroll range,
// the signalled effect, the mover's duration 0, the level's stop at -200,
// the rise cut short, and gm0300 past its last motion.

#include "Gm02Fixture.h"

#include "gimmick/gm02/gm020b.h"
#include "gimmick/gm02/gm02SetPieces.h"
#include "gimmick/gm02/gm02Small.h"
#include "hit/cAtHit.h"
#include "hit/cObjHit.h"
#include "hw/debug/HwDebug.h"
#include "model/cModelMesh.h"
#include "obj/catalogue/ObjContentClasses.h"

#include <cmath>
#include <vector>

namespace {

using Pieces = Gm02Test;
using effectobj_test::cSoundLog;

// Gives a point of a zone as a position with w = 1. Both indexes go into the table unchecked, so
// the caller must keep them in range.
D3DXVECTOR4 ZonePoint(int zone, int point)
{
    const float* p = gm020b::kZoneTable[zone].points[point];
    return D3DXVECTOR4(p[0], p[1], p[2], 1.0f);
}

TEST_F(Pieces, WithoutAModelEveryInitGivesZeroButTheSoundHolder)
{
    for (std::uint32_t id : {0x50203u, 0x50204u, 0x5021bu, 0x5021cu, 0x5020bu, 0x50206u, 0x50208u, 0x50209u,
                             0x50214u, 0x50216u, 0x50217u, 0x50250u, 0x50251u, 0x50252u, 0x50253u, 0x50254u,
                             0x50255u, 0x50256u, 0x50257u, 0x50258u, 0x5021du, 0x50223u, 0x50225u, 0x5022fu,
                             0x50235u, 0x50240u, 0x5024bu, 0x50260u, 0x50300u, 0x5030fu}) {
        // Make gives the bare object without the model that MakeSmall supplies, so Init has to
        // report 0 instead of using bones that are not there.
        cObj* o = Make<cObj>(id);
        ASSERT_NE(o, nullptr) << std::hex << id;
        EXPECT_EQ(o->Init(), 0) << std::hex << id;
    }
    // The holder is the exception: it needs no model, so its Init succeeds on the same bare
    // object.
    cObj* holder = Make<cObj>(0x5025f);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->Init(), 1) << "no model to load";
}

TEST_F(Pieces, OverlappingZonesLightBothAndLeavingOneFadesOnlyItsKey)
{
    auto* g = MakeSmall<gm020b>(gm020b::kId);
    ASSERT_NE(g, nullptr);
    // The zones lie within 12 of each other: a point lights several.
    const D3DXVECTOR4 a = ZonePoint(36, 0), b = ZonePoint(38, 1);
    // Lists the zones holding a point in table order, so back() is the highest index. The key test
    // below uses this: the last effect call must belong to the last zone lit.
    auto inside = [](const D3DXVECTOR4& p) {
        std::vector<int> v;
        for (int i = 0; i < gm020b::kZones; ++i)
            if (gm020b::IsInside(gm020b::kZoneTable[i], p) != 0)
                v.push_back(i);
        return v;
    };
    const std::vector<int> atA = inside(a), atB = inside(b);
    // With a single zone at this point the overlap would not be tested at all.
    ASSERT_GE(atA.size(), 2u);
    Hw::cDebugCapture log;
    const int before = EspManager::EffectCallCount();
    player.Position() = a;
    Frame(*g);
    // Each zone entered for the first time makes two calls, its entry effect and its once-only
    // effect, so three zones would give six.
    EXPECT_EQ(EspManager::EffectCallCount() - before, static_cast<int>(2 * atA.size())) << "entry and once each";
    EXPECT_EQ(cSoundLog::Count(0), static_cast<int>(atA.size()));
    EXPECT_EQ(cSoundLog::Count(1), static_cast<int>(atA.size()));
    EXPECT_EQ(EspManager::LastEffectCall().key, atA.back());
    EXPECT_EQ(EspManager::LastEffectCall().keyOwner, g);
    EXPECT_TRUE(log.Contains("[gm020b] zone 36 lit"));
    for (int i = 0; i < gm020b::kZones; ++i)
        EXPECT_EQ(g->zoneLit[i] != 0, gm020b::IsInside(gm020b::kZoneTable[i], a) != 0) << i;
    // To b: the zones left go dark (their keys fade), those kept stay lit.
    player.Position() = b;
    Frame(*g);
    for (int i = 0; i < gm020b::kZones; ++i) {
        EXPECT_EQ(g->zoneLit[i] != 0, gm020b::IsInside(gm020b::kZoneTable[i], b) != 0) << i;
        // Visited is the union of both places: it stays set when a zone goes dark, while lit
        // follows only the present position.
        EXPECT_EQ(g->zoneVisited[i] != 0, gm020b::IsInside(gm020b::kZoneTable[i], a) != 0 ||
                                              gm020b::IsInside(gm020b::kZoneTable[i], b) != 0)
            << i;
    }
    EXPECT_EQ(g->IsActive(), 0) << "never counts as active";
}

TEST_F(Pieces, ReEntryReplaysTheEntryCueAndEffectOnlyAndZones36And38UseTheirOwnNumbers)
{
    auto* g = MakeSmall<gm020b>(gm020b::kId);
    ASSERT_NE(g, nullptr);
    struct cCase {
        int zone, entry, once;
    };
    // The pairs are the effect numbers for entry and for the first visit: zone 36 uses 75 and 77,
    // zone 38 uses 79 and 80.
    for (const cCase& c : {cCase{36, 75, 77}, cCase{38, 79, 80}}) {
        SCOPED_TRACE(c.zone);
        // Every zone but this one already lit and visited.
        for (int i = 0; i < gm020b::kZones; ++i)
            g->zoneLit[i] = g->zoneVisited[i] = i != c.zone ? 1 : 0;
        // Since the others are already lit and visited, only this zone can make calls, even where
        // its neighbours overlap it.
        player.Position() = ZonePoint(c.zone, 0);
        // The log gathers over the whole test, so the second case would otherwise count the first
        // one's cues.
        cSoundLog::plays.clear();
        int before = EspManager::EffectCallCount();
        Frame(*g);
        EXPECT_EQ(EspManager::EffectCallCount() - before, 2);
        // The once-only effect is called after the entry effect, so the last call shows its
        // number.
        EXPECT_EQ(EspManager::LastEffectCall().effect, c.once);
        EXPECT_EQ(EspManager::LastEffectCall().key, c.zone);
        // Left and entered again: cue 0 and the entry effect alone.
        g->zoneLit[c.zone] = 0;
        before = EspManager::EffectCallCount();
        ClearPadVibration(0);
        // Only lit was cleared and visited is still 1, so this counts as a return and not as a
        // first visit.
        Frame(*g);
        EXPECT_EQ(EspManager::EffectCallCount() - before, 1);
        EXPECT_EQ(EspManager::LastEffectCall().effect, c.entry);
        // Totals over both entries: cue 0 played twice, cue 1 only the first time.
        EXPECT_EQ(cSoundLog::Count(0), 2);
        EXPECT_EQ(cSoundLog::Count(1), 1);
        EXPECT_NEAR(Hw::GetPadVibrationRight(0), 0.6f, 1e-6f) << "the rumble again";
    }
}

TEST_F(Pieces, WithoutAPlayerNoZoneChangesAndLitZonesStayLit)
{
    auto* g = MakeSmall<gm020b>(gm020b::kId);
    ASSERT_NE(g, nullptr);
    player.Position() = ZonePoint(3, 0);
    Frame(*g);
    ASSERT_EQ(g->zoneLit[3], 1u);
    // With no player there is no position to test, so the update must leave the zones as they are
    // and not treat the player as gone from them.
    gPlayer = nullptr;
    Frame(*g);
    EXPECT_EQ(g->zoneLit[3], 1u);
    gPlayer = &player;
    // Far from the zone again with a player present: now the lit state does clear, which shows
    // that the null pointer was what held it.
    player.Position() = D3DXVECTOR4(100.0f, 0.0f, 100.0f, 1.0f);
    Frame(*g);
    EXPECT_EQ(g->zoneLit[3], 0u);
}

TEST_F(Pieces, DebrisVariant9StandsTenFramesThenSinksTiltingTo25Degrees)
{
    gm0208* g = MakeSmall<gm0208>(gm0208::kId, "T09", false);
    ASSERT_NE(g, nullptr);
    // The object was made without its Init, so that the variant is in place when Init runs by
    // hand.
    g->variant = 9;
    ASSERT_EQ(g->Init(), 1);
    const float y = g->Position().y;
    Frame(*g);
    EXPECT_EQ(g->triggered, 0u) << "waits to be stood on";
    player.groundObject = g;
    // The first of these frames notices the player and sets triggered; the height and the tilt
    // must still be unchanged after all eleven.
    for (int i = 0; i < 11; ++i)
        Frame(*g);
    EXPECT_EQ(g->triggered, 1u);
    EXPECT_EQ(g->Position().y, y) << "still for the first frames";
    EXPECT_EQ(g->Angles().x, 0.0f);
    Frame(*g);
    EXPECT_NEAR(g->Position().y, y - 0.8f, 1e-5f);
    // The first sinking frame drops 0.8 and tilts by 3 degrees, 0.05235988 in radians.
    EXPECT_NEAR(g->Angles().x, 0.05235988f, 1e-6f);
    for (int i = 0; i < 20; ++i)
        Frame(*g);
    // 25 degrees in radians, where the tilt stops although the sinking goes on.
    EXPECT_NEAR(g->Angles().x, 0.43633232f, 1e-6f);
    // The speed is multiplied by 0.8 in each sinking frame. After 1 + 20 of them it is 0.8 to the
    // power 21, about 0.009, so the piece has nearly come to rest.
    EXPECT_NEAR(g->velocity.y, -std::pow(0.8f, 21.0f), 1e-5f);
}

TEST_F(Pieces, DebrisVariant4LiftsAt13ThenSinksFasterFor600Frames)
{
    gm0208* g = MakeSmall<gm0208>(gm0208::kId, "T04", false);
    ASSERT_NE(g, nullptr);
    g->variant = 4;
    ASSERT_EQ(g->Init(), 1);
    const float y = g->Position().y;
    // 13.5 lies just outside the distance of 13 and 12.5 just inside it, so the two frames enclose
    // the limit.
    player.Position() = D3DXVECTOR4(13.5f, 0.0f, 0.0f, 1.0f);
    Frame(*g);
    EXPECT_EQ(g->triggered, 0u);
    player.Position() = D3DXVECTOR4(12.5f, 0.0f, 0.0f, 1.0f);
    Frame(*g);
    // The first movement goes up by 0.3, before the piece begins to sink.
    EXPECT_NEAR(g->Position().y, y + 0.3f, 1e-6f);
    // 700 frames run well past the 600 of the sinking, so the stop is seen and not just a slow
    // moment.
    for (int i = 0; i < 700; ++i)
        Frame(*g);
    EXPECT_EQ(g->velocity.y, 0.0f) << "stopped after 600";
    const float low = g->Position().y;
    EXPECT_LT(low, y - 100.0f);
    Frame(*g);
    EXPECT_EQ(g->Position().y, low);
}

TEST_F(Pieces, TheBlockAwayFromItsPathFalls300FramesWithoutItsTouchEffect)
{
    auto* g = MakeSmall<gm0209>(gm0209::kId);
    ASSERT_NE(g, nullptr);
    g->Position() = D3DXVECTOR4(0.0f, 10.0f, 0.0f, 1.0f);
    player.Position() = D3DXVECTOR4(-2.0f, 0.0f, 5.0f, 1.0f);
    // Position and centre are separate fields of the test player, so both are set to the same
    // place.
    player.centre = player.Position();
    Frame(*g);
    EXPECT_EQ(g->action, gm0209::kShaking);
    EXPECT_EQ(g->effectStarted, 1u);
    // The shake's dust is keyed apart from the object's own effects.
    EXPECT_EQ(EspManager::LastEffectCall().effect, 0);
    // The key is the top bit alone. As a signed int it is negative, so it cannot equal a key
    // counted up from 0.
    EXPECT_EQ(EspManager::LastEffectCall().key, static_cast<int>(0x80000000u));
    // The player steps aside: the block falls all the same.
    player.Position() = D3DXVECTOR4(40.0f, 0.0f, 0.0f, 1.0f);
    const int shake = FramesUntil(*g, [&] { return g->action != gm0209::kShaking; });
    // The first shaking frame ran above, so the shake lasts 60 frames in all.
    EXPECT_EQ(shake, 59);
    const int fall = FramesUntil(*g, [&] { return g->action != gm0209::kFalling; });
    // The frame that ended the shake is counted as the first of the fall, hence the 1 added to the
    // 299 counted here.
    EXPECT_EQ(fall + 1, 300);
    EXPECT_EQ(g->touched, 0u);
    EXPECT_EQ(g->IsActive(), 1);
}

TEST_F(Pieces, TheScrollOffsetsStayInTheUnitRangeAndTheSignalledEffectStartsOnce)
{
    auto* s = MakeSmall<gm0214>(gm0214::kId);
    ASSERT_NE(s, nullptr);
    for (int i = 0; i < 1000; ++i) {
        Frame(*s);
        for (float v : {s->offsetA[0], s->offsetA[1], s->offsetB[0], s->offsetB[1]}) {
            ASSERT_GE(v, 0.0f) << i;
            // The upper bound includes 1 itself, so code that reads the offsets must accept 1.0
            // and not only values below it.
            ASSERT_LE(v, 1.0f) << i;
        }
    }
    // A negative value wraps upwards: -2.25 lies 0.75 above -3. Cutting off the whole part would
    // give -0.25, outside the range.
    EXPECT_EQ(gm0214::Wrap(-2.25f), 0.75f);
    EXPECT_EQ(gm0214::Wrap(3.5f), 0.5f);
    auto* e = MakeSmall<gm0217>(gm0217::kId);
    ASSERT_NE(e, nullptr);
    const int before = EspManager::EffectCallCount();
    e->OnSignal(1);
    Frame(*e);
    // The second signal must not start the effect again, so the count below rises by one for both.
    e->OnSignal(1);
    Frame(*e);
    EXPECT_EQ(EspManager::EffectCallCount(), before + 1);
}

TEST_F(Pieces, TheMoverWithDuration0RetiresTheFrameAfterItsDelayAtItsEnd)
{
    auto* g = MakeSmall<gm021d>(gm021d::kId);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->IsActive(), 0);
    Frame(*g);
    EXPECT_FALSE(g->IsRetired()) << "waits for StartMove";
    const D3DXVECTOR4 to(329.0f, -30.0f, 145.0f, 1.0f);
    // Duration 0 and a delay of 2: two frames wait, and the third plays the cue, places the object
    // at its end and retires it.
    g->StartMove(D3DXVECTOR4(268.0f, -30.0f, 145.0f, 1.0f), to, 0.0f, 2.0f);
    Frame(*g);
    Frame(*g);
    EXPECT_FALSE(g->IsRetired());
    Frame(*g);
    EXPECT_EQ(cSoundLog::Count(0), 1) << "started";
    EXPECT_TRUE(g->IsRetired());
    EXPECT_EQ(g->Position().x, to.x) << "placed at its end, no division by 0";
    EXPECT_TRUE(std::isfinite(g->Position().y));

    auto* m = MakeSmall<gm021d>(gm021d::kId);
    ASSERT_NE(m, nullptr);
    m->StartMove(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), D3DXVECTOR4(10.0f, 0.0f, 0.0f, 1.0f), 10.0f, 0.0f);
    for (int i = 0; i < 5; ++i)
        Frame(*m);
    // Half of the duration of 10 puts it half way along the 10 units. With a delay of 0 no frame
    // is lost to waiting.
    EXPECT_NEAR(m->Position().x, 5.0f, 1e-5f) << "started on the first frame";
    for (int i = 0; i < 5; ++i)
        Frame(*m);
    // After ten frames the elapsed time equals the duration, and retiring needs it to be greater,
    // so one more frame is needed.
    EXPECT_FALSE(m->IsRetired());
    for (int i = 0; i < 1; ++i)
        Frame(*m);
    EXPECT_TRUE(m->IsRetired()) << "elapsed 11 exceeds 10";
}

TEST_F(Pieces, TheLevelStopsExactlyAt200BelowAndIsPulledThereFromAbove)
{
    auto* g = MakeSmall<gm024b>(gm024b::kId);
    ASSERT_NE(g, nullptr);
    g->Position().y = -201.2f;
    Frame(*g);
    Frame(*g);
    // From below it rises 0.5 a frame: -201.2, -200.7, -200.2. A third full step would reach
    // -199.7, so that step is cut to land on -200 exactly.
    EXPECT_NEAR(g->Position().y, -200.2f, 1e-4f);
    Frame(*g);
    EXPECT_EQ(g->Position().y, -200.0f);
    Frame(*g);
    EXPECT_EQ(g->Position().y, -200.0f);
    g->Position().y = -50.0f;
    Frame(*g);
    // From above there are no steps: a single frame takes it from -50 to -200.
    EXPECT_EQ(g->Position().y, -200.0f);
}

TEST_F(Pieces, Signal2MidRiseLeavesTheBoneAt2AndAFullRiseEndsJustBelow)
{
    auto* g = MakeSmall<gm022f>(gm022f::kId);
    ASSERT_NE(g, nullptr);
    g->OnSignal(0);
    // 100 frames are less than half of the 240 of a rise, so signal 2 arrives while the bone is
    // still moving.
    for (int i = 0; i < 100; ++i)
        Frame(*g);
    EXPECT_EQ(g->action, gm022f::kRising);
    g->OnSignal(2);
    Frame(*g);
    EXPECT_EQ(g->GetBone(0)->translation.y, 2.0f);
    EXPECT_EQ(g->action, gm022f::kStill);
    g->OnSignal(1);
    // Signal 1 puts the bone back to 0 within the call, which gives the full rise below a known
    // start.
    EXPECT_EQ(g->GetBone(0)->translation.y, 0.0f);
    g->OnSignal(0);
    const int frames = FramesUntil(*g, [&] { return g->action == gm022f::kRisen; });
    EXPECT_EQ(frames, 240);
    // The rise ends one step of 2/241 short: 240 such steps make about 1.9917. Signal 2 in
    // contrast sets exactly 2.
    EXPECT_NEAR(g->GetBone(0)->translation.y, 2.0f - 2.0f / 241.0f, 1e-4f);
    // An unknown signal must leave the action as it is.
    g->OnSignal(-1);
    EXPECT_EQ(g->action, gm022f::kRisen);
}

TEST_F(Pieces, Gm0300PastItsLastMotionStaysInStep0AndTheFrameClampsToTheMotion)
{
    auto* none = MakeSmall<gm0300>(0x50301, "other", false, {NamedMotion("a_000", 20)});
    ASSERT_NE(none, nullptr);
    // Only one motion is packed, so 3 lies past the last. The field is set before Init is called
    // by hand.
    none->spawnWordA = 3;
    ASSERT_EQ(none->Init(), 1);
    for (int i = 0; i < 3; ++i)
        Frame(*none);
    EXPECT_EQ(none->action, cGimmickObj::kActionOperate);
    EXPECT_EQ(none->step, 0) << "plays nothing";

    auto* far = MakeSmall<gm0300>(0x50308, "other", false, {NamedMotion("a_000", 20)});
    ASSERT_NE(far, nullptr);
    far->variant = -1;
    ASSERT_EQ(far->Init(), 1);
    // -1 read as unsigned is 4294967295, which makes the start frame enormous; the signed value
    // could not give a figure this large.
    EXPECT_GT(far->startFrame, 1.0e12f) << "the variant read unsigned";
    Frame(*far);
    EXPECT_EQ(far->step, 1);
    EXPECT_LE(far->motion.GetFrame(), 20.0f) << "clamped to the motion's length";
    // 50 frames pass the end of the 20-frame motion more than once, so an object that stopped at
    // its end would have left the action.
    for (int i = 0; i < 50; ++i)
        Frame(*far);
    EXPECT_EQ(far->action, cGimmickObj::kActionOperate) << "loops for ever";
}

TEST_F(Pieces, Gm0225GivesOnlyItsCollisionAndTheWalkerKeepsItsLastHit)
{
    // The class gm0223 is made here under the id 0x50225. It is given a motion, so the frame of 0
    // below shows that the motion is left unused.
    auto* c = MakeSmall<gm0223>(0x50225, "other", true, {NamedMotion("gm0223_000", 20)});
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c->mesh, nullptr);
    EXPECT_EQ(c->effectBank, 0u);
    Frame(*c);
    EXPECT_EQ(c->motion.GetFrame(), 0.0f) << "no motion";
    auto* w = MakeSmall<gm0235>(gm0235::kId, "other", true, {NamedMotion("gm01d6_001", 20)});
    ASSERT_NE(w, nullptr);
    // 7 is only a mark: the update must not clear it, so the value alone does not tell that a hit
    // is recent.
    w->lastHitValue = 7;
    Frame(*w);
    EXPECT_EQ(w->lastHitValue, 7u) << "readers test the hit's frame instead";
    w->SetStateBits(1);
    Frame(*w);
    EXPECT_EQ(w->IsActive(), 0);
    // Taken once the walker is already inactive, so the next frame tests the skipped update alone.
    const D3DXVECTOR4 p = w->Position();
    Frame(*w);
    EXPECT_EQ(w->Position().x, p.x) << "an inactive walker skips its update";
}

TEST_F(Pieces, TheChainHoldsFifteenImmovableBodiesAndAttacksOnEachPiecesBone)
{
    gm0206* g = MakeSmall<gm0206>(gm0206::kId, "other", false, {NamedMotion("gm0206_000", 60)}, "after", 16);
    ASSERT_NE(g, nullptr);
    g->variant = 0;
    ASSERT_EQ(g->Init(), 1);
    EXPECT_EQ(g->action, cGimmickObj::kActionOperate);
    EXPECT_NE(g->GimmickFlags & cGimmickObj::KeepOperating, 0u) << "loops for ever";
    Frame(*g);
    for (int i = 0; i < gm0206::kPieces; ++i) {
        ASSERT_NE(g->Body(i), nullptr);
        // The great weight is what makes the bodies immovable when something pushes against them.
        EXPECT_EQ(g->Body(i)->weight, 9999990.0f) << i;
        EXPECT_EQ(g->Attack(i)->attackType, 331) << i;
        EXPECT_EQ(g->Attack(i)->power, 20) << i;
    }
    // Index 15 can still be asked for, one past the last piece, but nothing has set up its attack.
    EXPECT_EQ(g->Attack(15)->attackType, 0) << "the sixteenth stays unused";
    ASSERT_GT(g->GetMeshCount(), 0);
    EXPECT_EQ(g->GetMesh(0)->GetFlags() & cModelMesh::kCulled, 0u) << "draw-state flag 8 off";
}

} // namespace
