// The one-part breakables: every row's class, volume, hit points and flags,
// bm0001's break, and the members with a behaviour of their own (bm000f,
// bm001c, bm0033 with its progress flag, bm0039).

#include "BreakFixture.h"

#include "gimmick/Chapter2Gimmicks.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "state/ProgressFlags.h"

namespace {

using namespace break_test;


// The default branch answers 1 for any value without a case here, so a new hit point value added
// to the rows also needs a case, or its rows are compared with 1.
int RowHp(BreakOnePartRow::eHp hp)
{
    switch (hp) {
    case BreakOnePartRow::kHp150:
        return 150;
    case BreakOnePartRow::kHp250:
        return 250;
    case BreakOnePartRow::kHp800:
        return 800;
    case BreakOnePartRow::kHp1000:
        return 1000;
    default:
        return 1;
    }
}

struct OnePart : BreakFixture {};

TEST_F(OnePart, EveryRowMakesItsClassWithItsVolumeHitPointsAndFlags)
{
    int count = 0;
    const BreakOnePartRow* rows = BreakOnePartRows(&count);
    // The count follows from 31 classes with one id each plus 2 and 5 ids: 31 + 2 + 5 = 38. A row
    // added to the table has to raise it.
    EXPECT_EQ(count, 38); // 33 classes; bm000b and bm000c stand for 2 and 5 ids
    for (int i = 0; i < count; ++i) {
        const BreakOnePartRow& r = rows[i];
        auto* b = MakeReady<cBreakOnePart>(r.id);
        ASSERT_NE(b, nullptr) << std::hex << r.id;
        // Compares addresses: the object has to point into the table itself, so a copy with equal
        // values fails.
        EXPECT_EQ(b->row, &r) << std::hex << r.id;
        const BreakObjData& p = *b->GetPart(0);
        EXPECT_EQ(p.maxHp, RowHp(r.hp)) << std::hex << r.id;
        EXPECT_EQ(b->maxHp, RowHp(r.hp)) << std::hex << r.id;
        const bool volume = (r.extras & BreakOnePartRow::kNoVolume) == 0;
        EXPECT_EQ(p.volumeCount, volume ? 1 : 0) << std::hex << r.id;
        if (volume) {
            EXPECT_EQ(p.volumes->side, r.side) << std::hex << r.id;
            EXPECT_FLOAT_EQ(p.volumes->baseRadius, r.radius) << std::hex << r.id;
            // A volume without the bit must answer 0, so a type 399 filter set on the wrong row is
            // caught as well.
            EXPECT_EQ(p.volumes->IsAcceptType(399), (r.extras & BreakOnePartRow::kOnlyType399) != 0 ? 1 : 0);
        }
        EXPECT_EQ(b->IsPartVulnerable(0), (r.extras & BreakOnePartRow::kInvulnerable) != 0 ? 0 : 1) << std::hex
                                                                                                      << r.id;
        EXPECT_EQ(b->IsPartAudible(0), (r.extras & BreakOnePartRow::kMuted) != 0 ? 0 : 1) << std::hex << r.id;
        EXPECT_EQ(b->CanPartDrop(-1), (r.extras & BreakOnePartRow::kNoDrop) != 0 ? 0 : 1) << std::hex << r.id;
        const bool targetable = (b->flags.load() & cObj::kFlagTargetable) != 0;
        // Side 0 and accept-only volumes take the object off the target list.
        const bool listed = !volume || (r.side != 0 && (r.extras & BreakOnePartRow::kOnlyType399) == 0);
        // The flag and the list are separate. A row with kNotTargetable and an ordinary volume
        // loses only the flag and still has inTargetList at 1, while a side 0 row loses both. A
        // row without a volume stays listed.
        EXPECT_EQ(targetable, (r.extras & BreakOnePartRow::kNotTargetable) == 0 && listed) << std::hex << r.id;
        EXPECT_EQ(b->inTargetList, listed ? 1 : 0) << std::hex << r.id;
    }
    // 0xc0047 is one of the ids bm000c stands for although the numbers differ; 0xc000d, the number
    // right after it, is not.
    EXPECT_NE(AsBm000c(Make(0xc0047)), nullptr);
    EXPECT_EQ(AsBm000c(Make(0xc000d)), nullptr);
}

TEST_F(OnePart, Bm0001BreaksAfter150OrFiftyInSlowedTime)
{
    using Recorder = cRecorder<cBreakOnePart>;
    // Must come before MakeReady, so that the object made for the id is the recorder whose calls
    // are read below.
    MakeClassAs<Recorder>(ObjClasses::bm0001);
    for (float scale : {1.0f, 0.5f}) {
        auto* b = MakeReady<Recorder>(0xc0001);
        ASSERT_NE(b, nullptr);
        b->timeScale = scale;
        const int power = scale < 1.0f ? 10 : 30;
        for (int i = 0; i < 4; ++i) {
            Hit(*b, PlainType(), power);
            // The frames between hits let the hit wait run out; a hit landing during it would not
            // count and the sums would fall short.
            Frames(*b, 4);
        }
        EXPECT_EQ(b->IsBroken(-1), 0) << scale;
        Hit(*b, PlainType(), power);
        Frames(*b, 1);
        EXPECT_EQ(b->IsBroken(-1), 1) << scale;
        EXPECT_EQ(b->calls.effects, std::vector<int>{0}) << scale;
        EXPECT_EQ(cBreakObj::BreakCue(*b->GetPart(0)), 0);
        EXPECT_EQ(b->calls.drops, 1) << scale;
        // The NOTBREAK mesh stays through the break; only BREAK00 gives way to BREAK01.
        EXPECT_EQ(Shown(*b), (std::vector<std::string>{"bm_NOTBREAK_base", "bm_BREAK01_shards"}));
    }
}

TEST_F(OnePart, Bm000fBreaksWithoutAHitCueUnderABrokenCarrier)
{
    using Recorder = cRecorder<bm000f>;
    MakeClassAs<Recorder>(ObjClasses::bm000f);
    auto* carrier = MakeReady(0x5012e);
    auto* b = MakeReady<Recorder>(0xc000f);
    ASSERT_NE(carrier, nullptr);
    ASSERT_NE(b, nullptr);
    b->attachParent = carrier;
    // With the carrier still whole, being attached must not break it by itself.
    Frames(*b, 2);
    EXPECT_EQ(b->IsBroken(-1), 0);
    carrier->SetBreakStage(-1, -1);
    // One PreUpdate and one Update are enough for it to follow the carrier's break.
    b->PreUpdate();
    b->Update();
    EXPECT_EQ(b->IsBroken(-1), 1);
    // No hit was dealt, so a cue here would mean the break went through the hit path.
    EXPECT_TRUE(b->calls.cues.empty());
    // The link was set by hand and is taken off by hand, so no pointer to the carrier is left when
    // the objects go.
    b->attachParent = nullptr;
}

TEST_F(OnePart, Bm001cArmsItsBlastOnceOnTheFifthFrameAndAgainAfterAReset)
{
    auto* b = MakeReady<bm001c>(0xc001c);
    ASSERT_NE(b, nullptr);
    cAtHit* blast = b->AttackVolume();
    ASSERT_NE(blast, nullptr);
    for (int round = 0; round < 2; ++round) {
        blast->active = 0;
        // The request is only taken up by the PreUpdate that follows. After that the loop calls
        // Update alone, so each pass counts as exactly one frame.
        b->RequestBreak(-1);
        b->PreUpdate();
        int armedAt = 0;
        int armings = 0;
        for (int frame = 1; frame <= 20; ++frame) {
            b->Update();
            if (blast->active != 0) {
                ++armings;
                armedAt = frame;
                // Cleared at once so that a second arming would show. A blast armed on each frame
                // from the fifth on would give 16 armings and armedAt 20, not 1 and 5.
                blast->active = 0;
            }
        }
        EXPECT_EQ(armedAt, bm001c::kBlastFrame) << round;
        EXPECT_EQ(armings, 1) << round;
        // The second round only arms on the same frame if the reset takes blastCounter back to 0.
        b->ResetPart(-1);
        Frames(*b, 2);
        EXPECT_EQ(b->blastCounter, 0) << round;
    }
}

// The texture number is the placement's parameter word (spawnWordA), the
// word the background parts read for theirs.
TEST_F(OnePart, Bm001cTakesItsColourFromThePlacementsTextureNumber)
{
    struct Case {
        std::uint32_t texture;
        bool coloured;
    };
    // 1 and 2 are the only coloured numbers; 0 and 3 test both sides of that range.
    for (const Case c : {Case{0, false}, Case{1, true}, Case{2, true}, Case{3, false}}) {
        // Made by hand and not with MakeReady, because spawnWordA has to be in place before Init
        // reads it.
        auto* b = Make<bm001c>(0xc001c);
        ASSERT_NE(b, nullptr);
        GiveNamedModel(*b, kBreakMeshes);
        b->spawnFlags = 1;
        b->spawnWordA = c.texture;
        ASSERT_EQ(b->Init(), 1);
        EXPECT_EQ(b->TestPartFlags(BreakObjData::kColourSet, 0), c.coloured ? 1 : 0) << c.texture;
    }
}

TEST_F(OnePart, Bm0033OfVariantTwoStartsBrokenAndDropsNothingMore)
{
    using Recorder = cRecorder<bm0033>;
    MakeClassAs<Recorder>(ObjClasses::bm0033);
    auto* b = MakeReady<Recorder>(0xc0033, 2);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->IsBroken(-1), 1);
    // Long enough for the broken part to reach kFinished, so a late drop would be counted too.
    Frames(*b, 70);
    EXPECT_EQ(b->calls.drops, 0);
    EXPECT_EQ(b->GetPart(0)->state, BreakObjData::kFinished);
    // The same class with variant 0 starts whole, which shows that the variant makes the
    // difference.
    auto* intact = MakeReady<Recorder>(0xc0033, 0);
    ASSERT_NE(intact, nullptr);
    EXPECT_EQ(intact->IsBroken(-1), 0);
}

// Lets the test choose the answer to InRoom, so no real room has to be set up.
struct cBm0033InRoom : cRecorder<bm0033> {
    using cRecorder<bm0033>::cRecorder;
    int inRoom = 1;
    int InRoom() const override { return inRoom; }
};

TEST_F(OnePart, Bm0033BrokenInItsRoomKeepsProgressFlag419AtTheSerialPoint)
{
    MakeClassAs<cBm0033InRoom>(ObjClasses::bm0033);
    for (int inRoom : {1, 0}) {
        SCOPED_TRACE(inRoom);
        // The flag is global and the first round sets it; without this the second round would find
        // it set already.
        ClearProgressFlag(bm0033::kBrokenFlag);
        auto* b = MakeReady<cBm0033InRoom>(0xc0033, 0);
        ASSERT_NE(b, nullptr);
        b->inRoom = inRoom;
        b->RequestBreak(-1);
        Frames(*b, 2);
        ASSERT_EQ(b->IsBroken(-1), 1);
        // The break alone must leave the flag untouched; only SerialUpdate may write it.
        EXPECT_EQ(IsProgressFlagSet(bm0033::kBrokenFlag), 0) << "not from the object phase";
        b->SerialUpdate();
        EXPECT_EQ(IsProgressFlagSet(bm0033::kBrokenFlag), inRoom);
        // Flag 419 is bit 3 of word 13, since 419 = 13 * 32 + 3. Bits count from the top, so the
        // mask is 1 << (31 - 3) = 0x10000000.
        EXPECT_EQ((gGameProgress.checkpoint.progressFlags[13] & 0x10000000u) != 0, inRoom == 1);
    }
    ClearProgressFlag(bm0033::kBrokenFlag);
}

// Room 0x120's hook on a bm0033 it places once flag 419 is kept: the
// barrel's break (-1, -1) puts it at its last stage.
TEST_F(OnePart, TheRoomsBarrelBreakPutsAnIntactBm0033AtItsLastStage)
{
    auto* b = MakeReady<bm0033>(0xc0033, 0);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->IsBroken(-1), 0);
    Chapter2Gimmicks::Break(b, -1, -1);
    EXPECT_EQ(b->IsBroken(-1), 1);
    // A null object must be accepted and do nothing.
    Chapter2Gimmicks::Break(nullptr, -1, -1);
}

TEST_F(OnePart, Bm0039NeverLosesHitPointsAndIsSilent)
{
    using Recorder = cRecorder<bm0039>;
    MakeClassAs<Recorder>(ObjClasses::bm0039);
    auto* b = MakeReady<Recorder>(0xc0039);
    ASSERT_NE(b, nullptr);
    for (int i = 0; i < 3; ++i) {
        Hit(*b, PlainType(), 100000);
        Frames(*b, 4);
    }
    EXPECT_EQ(b->GetPart(0)->hp, 1);
    EXPECT_EQ(b->IsBroken(-1), 0);
    EXPECT_TRUE(b->calls.cues.empty());
    EXPECT_EQ(b->calls.hitEffects, 0);
    // All three hits are counted, so the untouched hit points do not come from missed blows.
    EXPECT_EQ(b->calls.hits, 3);
}

} // namespace
