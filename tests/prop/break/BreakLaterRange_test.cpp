// The standard breakables of the later id range: every row's volume, type,
// hit points and drop, the variant-broken pieces that start broken in
// silence, bm0054's two break effects, the state command of bm006a and
// bm0070, and bm0120's break by an enemy.

#include "BreakFixture.h"

#include "hit/cDmgWk.h"
#include "obj/Player.h"
#include "prop/break/BreakLaterRange.h"

namespace {

using namespace break_test;

struct LaterRange : BreakFixture {};

TEST_F(LaterRange, EveryRowMakesItsVolumeTypeAndHitPoints)
{
    int count = 0;
    const BreakLaterRow* rows = BreakLaterRows(&count);
    EXPECT_EQ(count, 9);
    for (int i = 0; i < count; ++i) {
        const BreakLaterRow& r = rows[i];
        auto* b = MakeReady<cBreakLaterPart>(r.id);
        ASSERT_NE(b, nullptr) << std::hex << r.id;
        EXPECT_EQ(b->row, &r);
        const BreakObjData& p = *b->GetPart(0);
        ASSERT_EQ(p.volumeCount, 1) << std::hex << r.id;
        const int kind = r.shape == BreakLaterRow::kCapsule  ? kDmgWkCapsule
                         : r.shape == BreakLaterRow::kSphere ? kDmgWkSphere
                                                             : kDmgWkBox;
        EXPECT_EQ(p.volumes->kind, kind) << std::hex << r.id;
        EXPECT_EQ(p.volumes->side, r.side) << std::hex << r.id;
        EXPECT_EQ(p.maxHp, r.hp) << std::hex << r.id;
        EXPECT_EQ(p.volumes->HasAcceptTypes(), r.acceptedType >= 0 ? 1 : 0) << std::hex << r.id;
        if (r.acceptedType >= 0) {
            EXPECT_EQ(p.volumes->IsAcceptType(r.acceptedType), 1) << std::hex << r.id;
        }
        EXPECT_EQ(b->CanPartDrop(-1), (r.flags & BreakLaterRow::kNoDrop) != 0 ? 0 : 1) << std::hex << r.id;
        EXPECT_EQ(b->IsBroken(-1), 0) << std::hex << r.id;
    }
}

TEST_F(LaterRange, VariantPiecesOneAndTwoStartBrokenWithoutEffectOrCue)
{
    using Recorder = cRecorder<cBreakLaterPart>;
    for (const ObjClass* cls : {&ObjClasses::bm0200, &ObjClasses::bm0202, &ObjClasses::bm0203})
        MakeClassAs<Recorder>(*cls);
    for (std::uint32_t id : {0xc0200u, 0xc0202u, 0xc0203u})
        for (int variant : {0, 1, 2, 3}) {
            auto* b = MakeReady<Recorder>(id, variant);
            ASSERT_NE(b, nullptr) << std::hex << id;
            const int broken = variant == 1 || variant == 2 ? 1 : 0;
            EXPECT_EQ(b->IsBroken(-1), broken) << std::hex << id << " variant " << variant;
            Frames(*b, 70);
            EXPECT_TRUE(b->calls.effects.empty()) << std::hex << id;
            EXPECT_TRUE(b->calls.cues.empty()) << std::hex << id;
            EXPECT_EQ(b->calls.drops, 0) << std::hex << id;
            if (broken != 0) {
                EXPECT_EQ(Shown(*b), (std::vector<std::string>{"bm_NOTBREAK_base", "bm_BREAK01_shards"}));
            }
        }
}

TEST_F(LaterRange, Bm0054PlaysItsBreakEffectAndEffect21)
{
    using Recorder = cRecorder<cBreakLaterPart>;
    MakeClassAs<Recorder>(ObjClasses::bm0054);
    MakeClassAs<Recorder>(ObjClasses::bm0055);
    auto* b = MakeReady<Recorder>(0xc0054);
    auto* plain = MakeReady<Recorder>(0xc0055);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(plain, nullptr);
    for (cBreakObj* o : {static_cast<cBreakObj*>(b), static_cast<cBreakObj*>(plain)}) {
        o->RequestBreak(-1);
        Frames(*o, 1);
    }
    EXPECT_EQ(b->calls.effects, (std::vector<int>{0, cBreakLaterPart::kSecondEffect}));
    EXPECT_EQ(plain->calls.effects, std::vector<int>{0});
}

TEST_F(LaterRange, TheStateCommandBreaksOnOneMendsOnZeroAndIgnoresTheRest)
{
    struct Case {
        int value;
        int broken; // after the command on a whole object
    };
    const Case cases[] = {{1, 1}, {0, 0}, {2, 0}, {-1, 0}, {256, 0}};
    for (std::uint32_t id : {0xc0070u, 0xc0073u, 0xc0077u, 0xc006au})
        for (const Case& c : cases) {
            auto* b = MakeReady<cBreakCommanded>(id);
            ASSERT_NE(b, nullptr) << std::hex << id;
            b->SetSwitch(c.value);
            Frames(*b, 2);
            EXPECT_EQ(b->IsBroken(-1), c.broken) << std::hex << id << " command " << c.value;
            if (c.broken == 0)
                continue;
            // A second 2 leaves it broken; 0 makes it whole.
            b->SetSwitch(2);
            Frames(*b, 1);
            EXPECT_EQ(b->IsBroken(-1), 1) << std::hex << id;
            b->SetSwitch(0);
            EXPECT_EQ(b->IsBroken(-1), 0) << std::hex << id;
        }
}

TEST_F(LaterRange, Bm0070TakesOnlyType378AndTheRaisedOneSitsFiveHigherOnZ)
{
    auto* b = MakeReady<bm0070>(0xc0070);
    auto* raised = MakeReady<bm0070>(bm0070::kRaised);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(raised, nullptr);
    const cDmgWk& v = *b->GetPart(0)->volumes;
    EXPECT_EQ(v.kind, kDmgWkBox);
    EXPECT_EQ(v.side, 3);
    EXPECT_EQ(v.IsAcceptType(bm0070::kAcceptedType), 1);
    EXPECT_EQ(v.IsAcceptType(PlainType()), 0);
    EXPECT_EQ(b->CanPartDrop(-1), 0);
    EXPECT_FLOAT_EQ(raised->GetPart(0)->volumes->localA.z, v.localA.z + bm0070::kRaise);
    auto* still = MakeReady<bm006a>(0xc006a, 0);
    auto* solid = MakeReady<bm006a>(0xc006a, 1);
    ASSERT_NE(still, nullptr);
    ASSERT_NE(solid, nullptr);
    EXPECT_EQ(still->flags.load() & cObj::kFlagCollision, 0u);
    EXPECT_NE(solid->flags.load() & cObj::kFlagCollision, 0u);
    EXPECT_EQ(solid->IsPartVulnerable(0), 0);
    EXPECT_EQ(solid->IsPartAudible(0), 0);
}

TEST_F(LaterRange, Bm0120BrokenByAnEnemyPlaysItsOwnEffectByThePlayerTheCommonOne)
{
    using Recorder = cRecorder<bm0120>;
    MakeClassAs<Recorder>(ObjClasses::bm0120);
    cBreakObj* player = MakeReady(kBm0001);
    cBreakObj* enemy = MakeReady(kBm0001);
    ASSERT_NE(player, nullptr);
    ASSERT_NE(enemy, nullptr);
    cGameObj* const saved = gPlayer;
    gPlayer = player;
    struct Case {
        cHitVolumeOwner* by;
        int effect;
    };
    for (const Case& c : {Case{&enemy->hitOwner, bm0120::kEnemyEffect}, Case{&player->hitOwner, 0},
                          Case{nullptr, 0}}) {
        auto* b = MakeReady<Recorder>(0xc0120);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->flags.load() & cObj::kFlagCollision, 0u);
        Hit(*b, PlainType(), 10);
        b->GetPart(0)->volumes->attacker = c.by;
        Frames(*b, 1);
        EXPECT_EQ(b->IsBroken(0), 1);
        EXPECT_EQ(b->calls.effects, std::vector<int>{c.effect});
    }
    // Without a last hit nothing plays.
    auto* quiet = MakeReady<Recorder>(0xc0120);
    ASSERT_NE(quiet, nullptr);
    quiet->SetBreakStage(-1, -1);
    quiet->PlayBreakEffect(quiet->GetPart(0));
    EXPECT_TRUE(quiet->calls.effects.empty());
    EXPECT_EQ(quiet->PlayBreakSe(quiet->GetPart(0)), 0);
    gPlayer = saved;
}

} // namespace
