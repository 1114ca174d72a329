// The standard breakables of the later id range: every row's volume, type,
// hit points and drop, the variant-broken pieces that start broken in
// silence, bm0054's two break effects, the state command of bm006a and
// bm0070, bm0120's break by an enemy, and the later rows with logic of
// their own: bm0060's step word, bm0083's one open side, bm0524's pad
// shake, bm0530's room cue and bm0532's break with its parent.

#include "BreakFixture.h"

#include "obj/ObjSoundPort.h"

#include "file/FileRegistry.h"
#include "hit/cDmgWk.h"
#include "model/cModelMesh.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "prop/LabTowerBreakables.h"
#include "prop/break/BreakLaterRange.h"

#include <functional>

namespace {

using namespace break_test;

// Adds nothing to BreakFixture; the name groups the tests. TearDown calls InstallBreakMakes, so a
// make step swapped with MakeClassAs lasts for one test. gPlayer is a plain global, so the tests
// that set it keep the old pointer and put it back themselves.
struct LaterRange : BreakFixture {};

// Checks each table row against the object made from it, so a changed row is tested with its new
// values. The row count is the one pinned number: a row added to or taken from the table needs the
// 30 changed too.
TEST_F(LaterRange, EveryRowMakesItsVolumeTypeAndHitPoints)
{
    int count = 0;
    const BreakLaterRow* rows = BreakLaterRows(&count);
    EXPECT_EQ(count, 30);
    for (int i = 0; i < count; ++i) {
        const BreakLaterRow& r = rows[i];
        auto* b = MakeReady<cBreakLaterPart>(r.id);
        ASSERT_NE(b, nullptr) << std::hex << r.id;
        // Compares addresses, not contents: the object must point at the table's own entry, not at
        // a copy of it.
        EXPECT_EQ(b->row, &r);
        const BreakObjData& p = *b->GetPart(0);
        ASSERT_EQ(p.volumeCount, 1) << std::hex << r.id;
        // A shape that is neither capsule nor sphere is expected to be a box.
        const int kind = r.shape == BreakLaterRow::kCapsule  ? kDmgWkCapsule
                         : r.shape == BreakLaterRow::kSphere ? kDmgWkSphere
                                                             : kDmgWkBox;
        EXPECT_EQ(p.volumes->kind, kind) << std::hex << r.id;
        EXPECT_EQ(p.volumes->side, r.side) << std::hex << r.id;
        // A row with hp 0 stands for a part with 1 hit point, so the maximum is 1 there and the
        // row's own number elsewhere.
        EXPECT_EQ(p.maxHp, r.hp != 0 ? r.hp : 1) << std::hex << r.id;
        // A negative rejectedType means the row has no reject list. Type 0 or above must give a
        // list that holds that type. acceptedType below follows the same rule.
        EXPECT_EQ(p.volumes->HasRejectTypes(), r.rejectedType >= 0 ? 1 : 0) << std::hex << r.id;
        if (r.rejectedType >= 0) {
            EXPECT_EQ(p.volumes->IsRejectType(r.rejectedType), 1) << std::hex << r.id;
        }
        EXPECT_EQ(p.minPower, r.minPower) << std::hex << r.id;
        if ((r.flags & BreakLaterRow::kScaledCapsule) != 0) {
            // The fixture's scale is 1.
            EXPECT_FLOAT_EQ(p.volumes->baseRadius, 1.0f) << std::hex << r.id;
            EXPECT_FLOAT_EQ(p.volumes->baseLength, 0.8f) << std::hex << r.id;
        }
        if (r.id != 0xc0083) { // its own side rule
            EXPECT_EQ(b->IsPartVulnerable(0), (r.flags & BreakLaterRow::kInvulnerable) != 0 ? 0 : 1) << std::hex << r.id;
            EXPECT_EQ(b->IsPartAudible(0), (r.flags & BreakLaterRow::kMuted) != 0 ? 0 : 1) << std::hex << r.id;
        }
        // The collision flag is checked just for rows that state a wish about it. With kCollision
        // it must be set; with kNoCollision or kNoCollisionFirst alone it must be clear; a row
        // with none of the three is not judged.
        const bool solid = (r.flags & BreakLaterRow::kCollision) != 0;
        if (solid || (r.flags & (BreakLaterRow::kNoCollision | BreakLaterRow::kNoCollisionFirst)) != 0) {
            EXPECT_EQ((b->flags.load() & cObj::kFlagCollision) != 0, solid) << std::hex << r.id;
        }
        EXPECT_EQ(p.volumes->HasAcceptTypes(), r.acceptedType >= 0 ? 1 : 0) << std::hex << r.id;
        if (r.acceptedType >= 0) {
            EXPECT_EQ(p.volumes->IsAcceptType(r.acceptedType), 1) << std::hex << r.id;
        }
        EXPECT_EQ(b->CanPartDrop(-1), (r.flags & BreakLaterRow::kNoDrop) != 0 ? 0 : 1) << std::hex << r.id;
        EXPECT_EQ(b->IsBroken(-1), 0) << std::hex << r.id;
    }
}

// Variants 1 and 2 start broken, 0 and 3 start whole, and all four must stay silent. The whole
// ones show that the recorder's empty lists are also right for an object nobody hits.
TEST_F(LaterRange, VariantPiecesOneAndTwoStartBrokenWithoutEffectOrCue)
{
    using Recorder = cRecorder<cBreakLaterPart>;
    // The recorder has to be in place before the objects are made, because a break at the start
    // happens inside MakeReady and its effects and cues would otherwise go uncounted.
    for (const ObjClass* cls : {&ObjClasses::bm0200, &ObjClasses::bm0202, &ObjClasses::bm0203})
        MakeClassAs<Recorder>(*cls);
    for (std::uint32_t id : {0xc0200u, 0xc0202u, 0xc0203u})
        for (int variant : {0, 1, 2, 3}) {
            auto* b = MakeReady<Recorder>(id, variant);
            ASSERT_NE(b, nullptr) << std::hex << id;
            const int broken = variant == 1 || variant == 2 ? 1 : 0;
            EXPECT_EQ(b->IsBroken(-1), broken) << std::hex << id << " variant " << variant;
            // MakeReady has already run 3 frames, so this covers 73 in all and also catches an
            // effect, cue or drop that comes some time after the start.
            Frames(*b, 70);
            EXPECT_TRUE(b->calls.effects.empty()) << std::hex << id;
            EXPECT_TRUE(b->calls.cues.empty()) << std::hex << id;
            EXPECT_EQ(b->calls.drops, 0) << std::hex << id;
            if (broken != 0) {
                // The broken look: the BREAK00 body is gone, the BREAK01 shards are shown and the
                // NOTBREAK base stays.
                EXPECT_EQ(Shown(*b), (std::vector<std::string>{"bm_NOTBREAK_base", "bm_BREAK01_shards"}));
            }
        }
}

TEST_F(LaterRange, Bm0054PlaysItsBreakEffectAndEffect21)
{
    using Recorder = cRecorder<cBreakLaterPart>;
    MakeClassAs<Recorder>(ObjClasses::bm0054);
    // bm0055 is made from the same class and broken in the same way, as the control that has the
    // common effect 0 and no second one.
    MakeClassAs<Recorder>(ObjClasses::bm0055);
    auto* b = MakeReady<Recorder>(0xc0054);
    auto* plain = MakeReady<Recorder>(0xc0055);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(plain, nullptr);
    for (cBreakObj* o : {static_cast<cBreakObj*>(b), static_cast<cBreakObj*>(plain)}) {
        o->RequestBreak(-1);
        Frames(*o, 1);
    }
    // The vector compare also fixes the order and the number of starts: effect 0 first, then the
    // second effect, once each.
    EXPECT_EQ(b->calls.effects, (std::vector<int>{0, cBreakLaterPart::kSecondEffect}));
    EXPECT_EQ(plain->calls.effects, std::vector<int>{0});
}

// Room 0x520 reads bm0520's own word: bit 2 from its break on, through the
// last stage's wait and after it; nothing for a whole one or another class.
TEST_F(LaterRange, Bm0520sBreakStateWordHasBitTwoOnlyOnceBroken)
{
    auto* b = MakeReady<cBreakLaterPart>(bm0520::kObjectId);
    auto* other = MakeReady<cBreakLaterPart>(0xc0055);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(bm0520::BreakState(nullptr), 0u);
    Frames(*b, 2);
    // Only the one bit is masked out, as a whole bm0520 may have other bits set in its word. The
    // other class further down must give a word of plain 0, even when broken.
    EXPECT_EQ(bm0520::BreakState(b) & bm0520::kBrokenReported, 0u);
    for (cBreakObj* o : {static_cast<cBreakObj*>(b), static_cast<cBreakObj*>(other)}) {
        o->RequestBreak(-1);
        Frames(*o, 1);
    }
    ASSERT_EQ(b->IsBroken(-1), 1);
    EXPECT_NE(bm0520::BreakState(b) & bm0520::kBrokenReported, 0u) << bm0520::BreakState(b);
    EXPECT_EQ(bm0520::BreakState(other), 0u);
    Frames(*b, 70);
    EXPECT_NE(bm0520::BreakState(b) & bm0520::kBrokenReported, 0u) << bm0520::BreakState(b);
}

// Each command goes to a newly made object, so no case depends on what an earlier one left behind.
// All four ids are driven through their common type cBreakCommanded.
TEST_F(LaterRange, TheStateCommandBreaksOnOneMendsOnZeroAndIgnoresTheRest)
{
    struct Case {
        int value;
        int broken; // after the command on a whole object
    };
    // Only 1 breaks. The other values must leave a whole object whole; 256 is there because it is
    // a large value whose low byte is 0, not 1.
    const Case cases[] = {{1, 1}, {0, 0}, {2, 0}, {-1, 0}, {256, 0}};
    for (std::uint32_t id : {0xc0070u, 0xc0073u, 0xc0077u, 0xc006au})
        for (const Case& c : cases) {
            auto* b = MakeReady<cBreakCommanded>(id);
            ASSERT_NE(b, nullptr) << std::hex << id;
            b->SetSwitch(c.value);
            Frames(*b, 2);
            EXPECT_EQ(b->IsBroken(-1), c.broken) << std::hex << id << " command " << c.value;
            // Only the case of command 1 goes on from here, since the later steps need a broken
            // object.
            if (c.broken == 0)
                continue;
            // A second 2 leaves it broken; 0 makes it whole.
            b->SetSwitch(2);
            Frames(*b, 1);
            EXPECT_EQ(b->IsBroken(-1), 1) << std::hex << id;
            // No frame is run before the check, so the mend must take effect within SetSwitch
            // itself. The break above is given two frames.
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
    // Measured against the plain bm0070's volume, so the test holds the difference of kRaise and
    // not the absolute offset.
    EXPECT_FLOAT_EQ(raised->GetPart(0)->volumes->localA.z, v.localA.z + bm0070::kRaise);
    auto* still = MakeReady<bm006a>(0xc006a, 0);
    // The last argument is the variant. Both objects get spawn flag 1 from MakeReady, so the
    // collision flag set on this one comes from variant 1. That solid variant is also neither
    // vulnerable nor audible.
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
    // Both are ordinary bm0001 objects. What makes one of them the player is that gPlayer points
    // at it; the other counts as an enemy by not being gPlayer.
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
    // A hit with no attacker at all is treated like the player's: it gets the common effect 0, not
    // the enemy one.
    for (const Case& c : {Case{&enemy->hitOwner, bm0120::kEnemyEffect}, Case{&player->hitOwner, 0},
                          Case{nullptr, 0}}) {
        auto* b = MakeReady<Recorder>(0xc0120);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->flags.load() & cObj::kFlagCollision, 0u);
        Hit(*b, PlainType(), 10);
        // The attacker is written between the injected hit and the frame that handles it. Set
        // before Hit it might be overwritten, and after the frame the break effect would already
        // have been chosen.
        b->GetPart(0)->volumes->attacker = c.by;
        Frames(*b, 1);
        EXPECT_EQ(b->IsBroken(0), 1);
        EXPECT_EQ(b->calls.effects, std::vector<int>{c.effect});
    }
    // Without a last hit nothing plays.
    auto* quiet = MakeReady<Recorder>(0xc0120);
    ASSERT_NE(quiet, nullptr);
    // Sets the broken stage directly, so the part is broken with no hit behind it. The effect and
    // cue steps are then called by hand: no effect may start and the cue call must return 0.
    quiet->SetBreakStage(-1, -1);
    quiet->PlayBreakEffect(quiet->GetPart(0));
    EXPECT_TRUE(quiet->calls.effects.empty());
    EXPECT_EQ(quiet->PlayBreakSe(quiet->GetPart(0)), 0);
    gPlayer = saved;
}

// One line for each extra step a row may ask for. The checks are lambdas without captures, so they
// fit a plain function pointer, and the text is printed when one fails. 0xc0052 and 0xc0059 are
// the counter-examples to 0xc0140 and 0xc005c.
TEST_F(LaterRange, TheRowsStepsAfterTheVolume)
{
    struct Case {
        std::uint32_t id;
        bool (*holds)(cBreakLaterPart& b);
        const char* what;
    };
    const Case cases[] = {
        {0xc0053, [](cBreakLaterPart& b) { return b.hp == BreakLaterRow::kObjectHp; }, "object hp 80"},
        {0xc0065, [](cBreakLaterPart& b) { return b.HasPartOneHitKinds(-1) == 1 && b.GetPart(0)->maxHp == 2400; },
         "hp 2400 with the one-hit kinds"},
        {0xc0065, [](cBreakLaterPart& b) { return b.shakeAmplitude.x == 0.03f && b.shakeDecay == 0.4f; }, "shake 0.03"},
        {0xc0068, [](cBreakLaterPart& b) { return b.shakeAmplitude.y == 0.04f && b.GetPart(0)->maxHp == 800; },
         "shake 0.04 and hp 800"},
        {0xc005f, [](cBreakLaterPart& b) { return Shown(b).empty(); }, "every mesh hidden"},
        {0xc0140, [](cBreakLaterPart& b) { return (b.GetMesh(0)->GetFlags() & 0x20) != 0; }, "mesh flag 0x20"},
        {0xc0052, [](cBreakLaterPart& b) { return (b.GetMesh(0)->GetFlags() & 0x20) == 0; }, "no mesh flag 0x20"},
        {0xc0512, [](cBreakLaterPart& b) { return b.fadeMode == 2; }, "fade mode 2"},
        {0xc0513, [](cBreakLaterPart& b) { return b.fadeMode == 2; }, "fade mode 2"},
        {0xc005c,
         [](cBreakLaterPart& b) {
             const BreakObjData& p = *b.GetPart(0);
             return p.volumes->silent == 1 && p.hitInterval == BreakLaterRow::kRareHitInterval &&
                    b.TestPartFlags(BreakLaterRow::kRarePartFlag, 0) != 0;
         },
         "silent, one counted hit every 300000 frames"},
        {0xc0059, [](cBreakLaterPart& b) { return b.GetPart(0)->volumes->silent == 0; }, "counted"},
    };
    for (const Case& c : cases) {
        auto* b = MakeReady<cBreakLaterPart>(c.id);
        ASSERT_NE(b, nullptr) << std::hex << c.id;
        EXPECT_TRUE(c.holds(*b)) << std::hex << c.id << ": " << c.what;
    }
}

TEST_F(LaterRange, Bm0060BreaksEveryFrameOfStepOneAndMendsAtStepTwo)
{
    auto* b = MakeReady<bm0060>(0xc0060);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->CanPartDrop(-1), 0);
    // 0x301 has the low byte 0x01, so the step becomes 1 and the 0x300 above it is dropped.
    b->SetSwitch(0x301); // the low byte
    EXPECT_EQ(b->step, 1);
    Frames(*b, 2);
    EXPECT_EQ(b->IsBroken(-1), 1);
    // Mends the part while the step is still 1, so the next frames must break it again.
    b->ResetPart(-1);
    Frames(*b, 2);
    EXPECT_EQ(b->IsBroken(-1), 1) << "step 1 asks again";
    b->SetSwitch(2);
    Frames(*b, 1);
    EXPECT_EQ(b->IsBroken(-1), 0);
    // Step 2 uses itself up: it mends once and goes back to 0. The two frames after it show that
    // nothing asks for a break any more.
    EXPECT_EQ(b->step, 0);
    Frames(*b, 2);
    EXPECT_EQ(b->IsBroken(-1), 0);
}

TEST_F(LaterRange, Bm0083OpensOnlyWhileThePlayerIsShortOfItsCentre)
{
    cBreakObj* player = MakeReady(kBm0001);
    ASSERT_NE(player, nullptr);
    cGameObj* const saved = gPlayer;
    struct Case {
        bool withPlayer;
        float playerZ;
        int open;
    };
    // With the object's centre at z 0, a player at -5 opens it, while 0 and 5 keep it closed:
    // equal z does not count as short of it. Having no player also keeps it closed.
    for (const Case& c : {Case{false, 0.0f, 0}, Case{true, -5.0f, 1}, Case{true, 0.0f, 0}, Case{true, 5.0f, 0}}) {
        gPlayer = c.withPlayer ? player : nullptr;
        auto* b = MakeReady<bm0083>(0xc0083);
        ASSERT_NE(b, nullptr);
        EXPECT_FLOAT_EQ(b->aimFloatA, bm0083::kTargetRadius);
        EXPECT_FLOAT_EQ(b->lockOnOffset.z, -1.1f);
        // MakeReady has already run frames with the old centres, so both are set here and one more
        // frame is run before the part's state is read.
        player->centre.z = c.playerZ;
        b->centre.z = 0.0f;
        Frames(*b, 1);
        EXPECT_EQ(b->IsPartVulnerable(0), c.open) << c.playerZ;
        EXPECT_EQ(b->IsPartAudible(0), c.open) << c.playerZ;
    }
    gPlayer = saved;
}

TEST_F(LaterRange, Bm0524ShakesThePadLessWithDistanceAndNotPast250)
{
    struct Case {
        float distance, strength;
    };
    // The strength falls in a straight line, 0.3 x (1 - distance / 250). At 100 this is 0.3 x 0.6
    // = 0.18, at 249 it is 0.3 / 250 = 0.0012. At 400 the line would give -0.18, so the result
    // must stop at 0.
    for (const Case& c : {Case{0.0f, 0.3f}, Case{100.0f, 0.18f}, Case{249.0f, 0.0012f}, Case{250.0f, 0.0f},
                          Case{400.0f, 0.0f}})
        EXPECT_NEAR(bm0524::Strength(c.distance), c.strength, 1e-6f) << c.distance;
    auto* b = MakeReady<bm0524>(0xc0524);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetPart(0)->volumes->IsAcceptType(385), 1);
}

TEST_F(LaterRange, Bm0532BreaksWithABrokenParentOf0xc0531Only)
{
    struct Case {
        std::uint32_t parentId;
        bool parentBroken;
        bool retired;
        bool attached;
        int broken;
    };
    // The first case meets all the conditions: right id, broken, attached and not retired. Each of
    // the others spoils just one of them and must leave the object whole.
    const Case cases[] = {
        {bm0532::kParentId, true, false, true, 1},  {bm0532::kParentId, false, false, true, 0},
        {0xc0001, true, false, true, 0},            {bm0532::kParentId, true, true, true, 0},
        {bm0532::kParentId, true, false, false, 0},
    };
    for (const Case& c : cases) {
        cBreakObj* parent = MakeReady(kBm0001);
        auto* b = MakeReady<bm0532>(0xc0532);
        ASSERT_NE(parent, nullptr);
        ASSERT_NE(b, nullptr);
        // The parent is really a bm0001 whose id is overwritten, so the test shows that the rule
        // goes by objId and the broken state, not by the parent's class.
        parent->objId = c.parentId;
        if (c.parentBroken)
            parent->SetBreakStage(-1, -1);
        if (c.attached)
            b->AttachToBone(parent, 0);
        // Retired only after it is attached and broken, so the case tests a link to a retired
        // parent and not a missing link.
        if (c.retired)
            parent->Retire();
        Frames(*b, 2);
        EXPECT_EQ(b->IsBroken(-1), c.broken)
            << std::hex << c.parentId << " broken " << c.parentBroken << " retired " << c.retired;
    }
}

TEST_F(LaterRange, Bm0064TintsBreaksAndRetiresItsChild)
{
    struct Case {
        float storedColour; // written before the first update; -1: as Init left it
        float parentRed;
        float childRed; // after the first update
    };
    // The stored colour acts as a divisor for the parent's red: 0.5 / 1.0 gives the child 0.5, and
    // 1.0 / 0.5 gives 200 percent. A stored 0 leaves the child at 1.0 whatever the parent's red
    // is. The last case's childRed is a filler, as that case is tested with the doubled branch
    // below.
    for (const Case& c : {Case{-1.0f, 0.5f, 0.5f}, Case{-1.0f, 1.0f, 1.0f}, Case{0.0f, 0.5f, 1.0f},
                          Case{0.5f, 1.0f, 0.0f}}) { // 200 percent: low byte 200, x 0.01 = 2, the colour clamps
        // Built by hand instead of with MakeReady, which runs frames. The tint is passed on once,
        // in the first update, so the child, the stored colour and the parent's red must all be
        // set before any frame.
        auto* b = Make<bm0064>(0xc0064);
        ASSERT_NE(b, nullptr);
        GiveNamedModel(*b, kBreakMeshes);
        b->spawnFlags = 1;
        ASSERT_EQ(b->Init(), 1);
        b->timeScale = 1.0f;
        EXPECT_FLOAT_EQ(b->storedColour, 1.0f);
        EXPECT_EQ(b->GetPart(0)->volumes->IsAcceptType(399), 1);
        EXPECT_EQ(b->GetPart(0)->volumes->IsAcceptType(bm0064::kSecondAcceptedType), 1);
        cBreakObj* kid = MakeReady(kBm0001);
        ASSERT_NE(kid, nullptr);
        b->child.Set(kid);
        if (c.storedColour >= 0.0f)
            b->storedColour = c.storedColour;
        b->GetMesh(0)->SetColor(c.parentRed, 1.0f, 1.0f, 1.0f);
        b->Activate();
        Frames(*b, 1);
        const float red = kid->GetMesh(0)->DrawState()->colour[0];
        if (c.storedColour == 0.5f) {
            EXPECT_GE(red, 1.0f) << "doubled";
        } else {
            EXPECT_FLOAT_EQ(red, c.childRed) << c.storedColour << " " << c.parentRed;
        }
        EXPECT_EQ(kid->GetMesh(0)->DrawState()->colour[3], 1.0f);
        EXPECT_EQ(kid->IsActive(), 1);
        // Once only.
        b->GetMesh(0)->SetColor(0.1f, 1.0f, 1.0f, 1.0f);
        // The parent's red is now 0.1, but the child must keep the colour from the first update.
        Frames(*b, 1);
        EXPECT_FLOAT_EQ(kid->GetMesh(0)->DrawState()->colour[0], red);
        b->Deactivate();
        Frames(*b, 1);
        EXPECT_EQ(kid->IsActive(), 0);
    }
    // Its break breaks the child; a retired child is let be; its release
    // retires the child.
    for (bool retired : {false, true}) {
        auto* b = MakeReady<bm0064>(0xc0064);
        cBreakObj* kid = MakeReady(kBm0001);
        ASSERT_NE(b, nullptr);
        ASSERT_NE(kid, nullptr);
        b->child.Set(kid);
        if (retired)
            kid->Retire();
        b->RequestBreak(-1);
        Frames(*b, 2);
        EXPECT_EQ(b->IsBroken(-1), 1);
        EXPECT_EQ(kid->IsBroken(-1), retired ? 0 : 1);
        // Child() gives null for a retired child, which is why the break above passes it by and
        // leaves it whole.
        EXPECT_EQ(b->Child() != nullptr, !retired);
        // Release retires the child and empties the handle. In the retired round the child was
        // retired already, so there the handle is what this checks.
        b->Release();
        EXPECT_TRUE(kid->IsRetired());
        EXPECT_EQ(b->child.Get(), nullptr);
    }
}

// Its child, a bm005e on its bone 0, draws on the parent's layer.
class cLayeredBm0064 : public bm0064 {
public:
    using bm0064::bm0064;
    // Called in place of the real child creation. It must be set before CreateChildren runs, as
    // calling an empty std::function throws.
    std::function<cObj*(const ObjSpawnInfo&)> make;

protected:
    cObj* CreateChild(const ObjSpawnInfo& spawn) override { return make(spawn); }
};

TEST_F(LaterRange, Bm0064MakesItsChildOnItsOwnDrawLayer)
{
    MakeClassAs<cLayeredBm0064>(ObjClasses::bm0064);
    auto* b = MakeReady<cLayeredBm0064>(0xc0064);
    ASSERT_NE(b, nullptr);
    for (int layer : {7, 14}) {
        cBreakObj* kid = nullptr;
        // The lambda writes to this round's kid by reference, so it is good for this round only
        // and is replaced at the start of the next.
        b->make = [&](const ObjSpawnInfo& spawn) -> cObj* {
            kid = MakeReady(kBm0001);
            if (kid != nullptr)
                spawn.ApplyTo(*kid);
            return kid;
        };
        // The layer is set before the child is made, because the child takes it over at creation.
        // Using two layers shows that it follows the parent and is not a fixed number.
        b->SetDrawLayer(layer);
        b->CreateChildren();
        ASSERT_NE(kid, nullptr) << layer;
        EXPECT_EQ(b->child.Get(), kid);
        EXPECT_EQ(kid->GetDrawLayer(), layer);
        EXPECT_EQ(kid->GetAttachParent(), b);
        b->Release();
        EXPECT_TRUE(kid->IsRetired());
    }
}

TEST_F(LaterRange, Bm003dSidesAndHitPointsGoById)
{
    for (std::uint32_t id : {0x5012eu, 0xc003du, 0xc0050u, 0xc0080u, 0xc0081u, 0xc0084u, 0xc0325u, 0xc0531u,
                             0xc0533u, 0xc006bu, 0xc006cu, 0xc032cu, 0xc052bu, 0xc052cu}) {
        const bm003d::Rule* r = bm003d::RuleOf(id);
        ASSERT_NE(r, nullptr) << std::hex << id;
        auto* b = MakeReady<bm003d>(id);
        ASSERT_NE(b, nullptr) << std::hex << id;
        const BreakObjData& p = *b->GetPart(0);
        EXPECT_EQ(p.volumes->kind, kDmgWkBox) << std::hex << id;
        EXPECT_EQ(p.volumes->side, r->side) << std::hex << id;
        EXPECT_EQ(p.maxHp, r->hp) << std::hex << id;
        // In these rules 2400 hit points and the one-hit kinds go together: an id with any other
        // number must not have them.
        EXPECT_EQ(b->HasPartOneHitKinds(-1), r->hp == 2400 ? 1 : 0) << std::hex << id;
        EXPECT_EQ(p.volumes->IsRejectType(372), id == 0xc0084u ? 1 : 0) << std::hex << id;
        EXPECT_EQ((b->flags.load() & cObj::kFlagCollision) == 0, r->noCollision) << std::hex << id;
    }
    // An id outside the rules gives null, so a caller has to check before using the result.
    EXPECT_EQ(bm003d::RuleOf(0xc003eu), nullptr);
}

TEST_F(LaterRange, Bm0325TakesDamageOnlyWithThePlayerInItsBoxFacesIncluded)
{
    cBreakObj* player = MakeReady(kBm0001);
    ASSERT_NE(player, nullptr);
    cGameObj* const saved = gPlayer;
    struct Case {
        bool withPlayer;
        D3DXVECTOR4 at;
        int damage;
    };
    // The box runs from -20 to 20 on x and z and from -1 to 5 on y. The second and third player
    // positions are opposite corners and still count as inside; 20.5, -1.5 and 5.5 lie half a unit
    // beyond a face and do not.
    const Case cases[] = {
        {false, {0.0f, 0.0f, 0.0f, 1.0f}, 0},   {true, {0.0f, 0.0f, 0.0f, 1.0f}, 1},
        {true, {20.0f, 5.0f, -20.0f, 1.0f}, 1}, {true, {-20.0f, -1.0f, 20.0f, 1.0f}, 1},
        {true, {20.5f, 0.0f, 0.0f, 1.0f}, 0},   {true, {0.0f, -1.5f, 0.0f, 1.0f}, 0},
        {true, {0.0f, 5.5f, 0.0f, 1.0f}, 0},
    };
    for (const Case& c : cases) {
        gPlayer = c.withPlayer ? player : nullptr;
        player->Position() = c.at;
        auto* b = MakeReady<bm003d>(bm003d::kBoxed);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->CanTakeDamage(b->GetPart(0)), c.damage) << c.at.x << " " << c.at.y << " " << c.at.z;
        // The rule is also tried with a real hit, which shows that the damage path asks
        // CanTakeDamage and breaks the part only when it allows it.
        Hit(*b, PlainType(), 10);
        Frames(*b, 1);
        EXPECT_EQ(b->IsBroken(0), c.damage) << c.at.x << " " << c.at.y << " " << c.at.z;
    }
    // The other ids take damage without a player.
    gPlayer = nullptr;
    auto* other = MakeReady<bm003d>(0xc006b);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->CanTakeDamage(other->GetPart(0)), 1);
    gPlayer = saved;
}

TEST_F(LaterRange, Bm0063IsBm0068UnderItsOwnIdAndNeedsBm0068sPack)
{
    // Without bm0068's pack it is not made.
    auto* none = Make<bm0063>(0xc0063);
    ASSERT_NE(none, nullptr);
    // The object itself can be made without the pack; it is Init that needs it and returns 0.
    EXPECT_EQ(none->Init(), 0);

    auto* donor = Make<cBreakObj>(kBm0001);
    ASSERT_NE(donor, nullptr);
    GiveNamedModel(*donor, kBreakMeshes);
    // bm0068's pack with its cue bank: any bytes, the port below keeps them.
    {
        fixtures::WmbModel m = fixtures::MotionTestModel(3);
        const fixtures::WmbMesh mesh = m.meshes[0];
        m.meshes.clear();
        for (const std::string& n : kBreakMeshes) {
            m.meshes.push_back(mesh);
            m.meshes.back().name = n;
        }
        models.push_back(fixtures::WriteWmb(m));
        const std::vector<std::uint8_t> cues = {'s', 'd', 'x', 0};
        packs.push_back(fixtures::BuildDat({{"m", "wmb", models.back().bytes, false},
                                            {"m", "wtb", bank.bytes, false},
                                            {"bm0068.sdx", "sdx", cues, false}}));
    }
    std::vector<std::uint8_t>& pack = packs.back();
    struct Registered {
        const void* block = nullptr;
        std::int32_t kind = -1;
    };
    // Static so that the port's lambda can reach it without a capture. It keeps its value between
    // runs in one process, hence the reset on the next line.
    static Registered registered;
    registered = {};
    const ObjSoundPort kept = GetObjSoundPort();
    ObjSoundPort port = kept;
    port.registerBank = [](void* block, std::uint32_t, std::int32_t kind) {
        registered = {block, kind};
        return 1;
    };
    SetObjSoundPort(port);
    bool created = false;
    // Add gives 0 while there is no registry to take the pack. The test then creates one and adds
    // the pack again, and remembers that it did so, so that at the end it destroys only a registry
    // of its own.
    if (FileRegistry::Add(pack.data(), static_cast<std::uint32_t>(pack.size()), bm0063::kModelPack) == 0) {
        created = FileRegistry::Create(FileRegistry::kStartupEntries) != 0;
        ASSERT_EQ(FileRegistry::Add(pack.data(), static_cast<std::uint32_t>(pack.size()), bm0063::kModelPack), 1);
    }
    // Gets no pack of its own, unlike the objects from MakeReady, so a successful Init means that
    // the model was found in the registered pack.
    auto* b = Make<bm0063>(0xc0063);
    ASSERT_NE(b, nullptr);
    b->spawnFlags = 1;
    EXPECT_EQ(b->Init(), 1);
    EXPECT_STREQ(b->name, "bm0068");
    EXPECT_EQ(Shown(*b), (std::vector<std::string>{"bm_NOTBREAK_base", "bm_BREAK00_body"}));
    const BreakObjData& p = *b->GetPart(0);
    ASSERT_EQ(p.volumeCount, 1);
    EXPECT_EQ(p.volumes->kind, kDmgWkBox);
    EXPECT_EQ(p.volumes->side, 2);
    // The same 800 hit points that the rows test expects of 0xc0068.
    EXPECT_EQ(p.maxHp, 800);
    EXPECT_FLOAT_EQ(b->shakeAmplitude.x, 0.04f);
    // The port is global and is put back as soon as Init has used it, before the checks on what it
    // recorded.
    SetObjSoundPort(kept);
    // bm0068's cue bank is registered for its cues.
    EXPECT_NE(registered.block, nullptr);
    // Looked up while the pack is still registered, so this must stay ahead of Remove. Equal
    // pointers mean the bank was registered in place from the pack, not from a copy.
    EXPECT_EQ(registered.block, FindFile(bm0063::kSoundBankPath));
    EXPECT_EQ(registered.kind, bm0063::kSoundBankKind);
    FileRegistry::Remove(pack.data());
    if (created)
        FileRegistry::Destroy();
}

} // namespace
