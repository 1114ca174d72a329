// The breakables of several volumes or a variant's look: every row's
// capsules and hit points, the first counted hit that breaks them, the
// variant meshes and effects (a variant above 99 shows none), bm0179's bone
// by variant, bm0100's step machine, request effect and marker, and
// bm0521's progress flag and other rooms' parameters, written only at the
// serial point.

#include "BreakFixture.h"

#include "effectobj/SoundLog.h"
#include "hit/cDmgWk.h"
#include "obj/cMarkerTable.h"
#include "prop/break/BreakLaterRange.h"
#include "prop/break/BreakVolumeSets.h"
#include "scene/RoomObjectParams.h"
#include "state/GameProgress.h"
#include "state/ProgressFlags.h"

#include <cstring>

namespace {

using namespace break_test;

struct VolumeSets : BreakFixture {
    // An object of the id with the named meshes, initialised and run past
    // its first hit interval.
    template <class T>
    T* MakeNamed(std::uint32_t id, int variant, const std::vector<std::string>& names, int bones = 3)
    {
        T* b = Make<T>(id);
        if (b == nullptr)
            return nullptr;
        // Names and variant are both set before Init, so the meshes are chosen by variant from the
        // start and the cases can check them without a further call.
        GiveNamedModel(*b, names, false, bones);
        b->variant = variant;
        b->spawnFlags = 1;
        if (b->Init() != 1)
            return nullptr;
        b->timeScale = 1.0f;
        Frames(*b, 3);
        return b;
    }
    // BREAK00 marks the meshes of the intact stage and BREAK01 those of the broken one, while the
    // number after T is the variant. Variant 30 has an intact mesh but no broken one, so its break
    // leaves nothing to show.
    inline static const std::vector<std::string> kLooks = {"a_NOTBREAK_x",    "a_BREAK00_T00_x", "a_BREAK00_T03_x",
                                                           "a_BREAK01_T00_x", "a_BREAK01_T03_x", "a_BREAK00_T30_x"};
};

TEST_F(VolumeSets, EveryRowBindsItsCapsulesAndTheFirstCountedHitBreaksIt)
{
    int count = 0;
    const BreakVolumeSetRow* rows = BreakVolumeSetRows(&count);
    EXPECT_EQ(count, 9);
    for (int i = 0; i < count; ++i) {
        const BreakVolumeSetRow& r = rows[i];
        auto* b = MakeReady<cBreakVolumeSet>(r.id);
        ASSERT_NE(b, nullptr) << std::hex << r.id;
        // Compared by address: the object points into the shared table and keeps no copy of its
        // row.
        EXPECT_EQ(b->row, &r);
        const BreakObjData& p = *b->GetPart(0);
        EXPECT_EQ(p.maxHp, 1) << std::hex << r.id;
        // A row with kNoDrop must answer 0 and one without it 1, so the flag works in the opposite
        // sense to the method.
        EXPECT_EQ(b->CanPartDrop(-1), (r.flags & BreakVolumeSetRow::kNoDrop) != 0 ? 0 : 1) << std::hex << r.id;
        // A row with 0 here is not checked, as it gives no hit points of its own to compare with.
        if (r.objectHp != 0) {
            EXPECT_EQ(b->hp, r.objectHp) << std::hex << r.id;
        }
        if (r.id == 0xc0179)
            continue; // its volume by variant below
        // Asserted before the loop, which would otherwise index past the part's volumes if the row
        // listed more than the part holds.
        ASSERT_EQ(p.volumeCount, r.count) << std::hex << r.id;
        for (int v = 0; v < r.count; ++v) {
            const cDmgWk& d = p.volumes[v];
            EXPECT_EQ(d.kind, kDmgWkCapsule) << std::hex << r.id;
            EXPECT_EQ(d.side, r.side) << std::hex << r.id;
            EXPECT_FLOAT_EQ(d.baseRadius, r.radius) << std::hex << r.id;
            EXPECT_FLOAT_EQ(d.localA.x, r.centres[v][0]) << std::hex << r.id << " volume " << v;
            EXPECT_FLOAT_EQ(d.localA.z, r.centres[v][2]) << std::hex << r.id << " volume " << v;
        }
        // A hit in the last volume breaks the part and the object's hp
        // becomes the part's; bm0100 breaks only at its step 4.
        b->InjectHit(PlainType(), 1, D3DXVECTOR4(1.0f, 0.0f, 0.0f, 0.0f), b->Position(), 0);
        // One point of damage empties the part, whose maxHp is 1. Even bm0100 ends with hp 0 here,
        // although it does not count as broken: for that class empty and broken are separate
        // states.
        Frames(*b, 2);
        EXPECT_EQ(b->IsBroken(0), r.id != 0xc0100 ? 1 : 0) << std::hex << r.id;
        EXPECT_EQ(b->hp, 0) << std::hex << r.id;
    }
}

TEST_F(VolumeSets, TheVariantLookShowsItsStageMeshesAndBreaksWithEffectVariantPlus100)
{
    using Recorder = cRecorder<cBreakVolumeSet>;
    struct Case {
        int variant;
        std::vector<std::string> intact, broken;
        std::vector<int> effects;
    };
    // The effect is the variant plus 100, so 3 gives 103 and 30 gives 130. An effect does not
    // depend on a mesh being there: variant 30 still plays 130 with nothing left to show. Variants
    // -1 and 150 show no mesh and play no effect.
    const Case cases[] = {
        {0, {"a_NOTBREAK_x", "a_BREAK00_T00_x"}, {"a_NOTBREAK_x", "a_BREAK01_T00_x"}, {100}},
        {3, {"a_BREAK00_T03_x"}, {"a_BREAK01_T03_x"}, {103}},
        {30, {"a_BREAK00_T30_x"}, {}, {130}},
        {-1, {}, {}, {}},  // 0xffffffff as unsigned: above 99
        {150, {}, {}, {}}, // no name of three digits
    };
    // The recorder replaces both classes before any object is made, since an object made earlier
    // would have no calls to read.
    for (const ObjClass* cls : {&ObjClasses::bm0130, &ObjClasses::bm0133})
        MakeClassAs<Recorder>(*cls);
    for (std::uint32_t id : {0xc0130u, 0xc0133u})
        for (const Case& c : cases) {
            // Each case takes a new object, so the recorded effects hold one break and not the sum
            // of earlier cases.
            auto* b = MakeNamed<Recorder>(id, c.variant, kLooks);
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(Shown(*b), c.intact) << std::hex << id << " variant " << c.variant;
            b->RequestBreak(-1);
            Frames(*b, 1);
            EXPECT_EQ(Shown(*b), c.broken) << std::hex << id << " variant " << c.variant;
            EXPECT_EQ(b->calls.effects, c.effects) << std::hex << id << " variant " << c.variant;
        }
    // bm0529 keeps the common meshes and effect.
    using Plain = cRecorder<bm0529>;
    MakeClassAs<Plain>(ObjClasses::bm0529);
    auto* plain = MakeReady<Plain>(0xc0529, 3);
    ASSERT_NE(plain, nullptr);
    plain->RequestBreak(-1);
    Frames(*plain, 1);
    // Variant 3 would give 103 under the rule above. The plain effect 0 shows that this class does
    // not follow it.
    EXPECT_EQ(plain->calls.effects, std::vector<int>{0});
}

TEST_F(VolumeSets, Bm0179PutsItsVolumeOnTheVariantsBone)
{
    struct Case {
        int variant;
        int kind;
        int bone;
    };
    for (const Case& c : {Case{8, kDmgWkCapsule, 18}, Case{0, kDmgWkCapsule, 10}, Case{3, kDmgWkSphere, 13}}) {
        // Twenty bones are asked for because variant 8 uses bone 18. The default of three would
        // leave all the bones of these cases out of range.
        auto* b = MakeNamed<bm0179>(0xc0179, c.variant, kLooks, 20);
        ASSERT_NE(b, nullptr);
        const BreakObjData& p = *b->GetPart(0);
        ASSERT_EQ(p.volumeCount, 1);
        // Variants 0 and 8 get a capsule and variant 3 a sphere, so the shape depends on the
        // variant as well as the bone.
        EXPECT_EQ(p.volumes->kind, c.kind) << c.variant;
        EXPECT_EQ(p.volumes->IsAcceptType(bm0179::kAcceptedType), 1);
        EXPECT_EQ(p.node, b->GetBone(c.bone)) << c.variant;
        // Needed beside the comparison above, which would also pass if the part's node and GetBone
        // were both null.
        EXPECT_NE(p.node, nullptr) << c.variant;
    }
}

struct CountingBm0100 : cRecorder<bm0100> {
    using cRecorder<bm0100>::cRecorder;
    // Counts and does not call the base, so the step machine runs on while no effect is started.
    void StartRequestEffect() override { ++requests; }
    int requests = 0;
};

// Drives the step machine by writing step directly, first along the way that returns to step 1 and
// then along the one that destroys it. The frame counts are exact, so changing a step's length
// means changing them here.
TEST_F(VolumeSets, Bm0100ReturnsFromStepTwoAndIsDestroyedOnceAtStepFour)
{
    MakeClassAs<CountingBm0100>(ObjClasses::bm0100);
    auto* b = MakeReady<CountingBm0100>(0xc0100);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->step, 1);
    EXPECT_EQ(b->hp, 650);
    EXPECT_NE(b->IsPartNearOnly(0), 0);
    b->hitStopLength = 2.0f;
    b->step = 2;
    Frames(*b, 1);
    EXPECT_FLOAT_EQ(b->hitStopLength, 1.0f) << "a frame of hit stop a frame";
    // Together with the frame above this makes 29 frames from the entry into step 2 until step 3
    // is seen.
    Frames(*b, 28);
    EXPECT_EQ(b->step, 3);
    // Step 3 answers the request by going to step 0 within a frame. Three frames later the effect
    // has been requested once and the object is back at step 1.
    b->effectRequest = 1;
    Frames(*b, 1);
    EXPECT_EQ(b->step, 0);
    Frames(*b, 3);
    EXPECT_EQ(b->requests, 1);
    EXPECT_EQ(b->step, 1);

    // Emptied first so that the count at the end of the test sees the markers of this object
    // alone.
    cMarkerTable::Clear();
    b->step = 4;
    Frames(*b, 1);
    // One frame of step 4 does the whole destruction: the broken word is set, hp falls to 0 and
    // one drop is made.
    EXPECT_EQ(b->brokenWord, 1);
    EXPECT_EQ(b->hp, 0);
    EXPECT_EQ(b->calls.drops, 1);
    // The marker waits for the serial point.
    D3DXVECTOR4 at;
    EXPECT_FALSE(cMarkerTable::FindNearest(bm0100::kMarkerKey, &at, b->Position(), 1.0f));
    b->SerialUpdate();
    // A second serial update without a new break must add nothing. FindNearest could not tell one
    // marker from two, so the table is counted at the end.
    b->SerialUpdate();
    EXPECT_TRUE(cMarkerTable::FindNearest(bm0100::kMarkerKey, &at, b->Position(), 1.0f));
    // This is the 59th frame since step 4 was set, and the object is at step 5. The next frame
    // takes it to step 6, where it stays.
    Frames(*b, 58);
    EXPECT_EQ(b->step, 5);
    Frames(*b, 1);
    EXPECT_EQ(b->step, 6);
    Frames(*b, 5);
    EXPECT_EQ(b->step, 6);
    // Still 1 after the later steps, so neither step 5 nor step 6 drops a second time.
    EXPECT_EQ(b->calls.drops, 1);
    int markers = 0;
    for (int i = 0; i < cMarkerTable::kMarkerCount; ++i)
        markers += cMarkerTable::Get(i).key == bm0100::kMarkerKey ? 1 : 0;
    EXPECT_EQ(markers, 1);
    cMarkerTable::Clear();
}

// Attacks empty its part once (one hit cue of the room bank) but never
// break it: only step 4 does, and then its stage meshes show.
TEST_F(VolumeSets, Bm0100KeepsItsMeshesUnderAttacksAndBreaksOnlyAtStepFour)
{
    struct Cues : CountingBm0100 {
        using CountingBm0100::CountingBm0100;
        // Records the call and then passes it on, so the class behaves as it does without the
        // recorder. The value stored is a constant, which makes the list a count of calls; the cue
        // number itself is checked in TheRoomCuesAreTheirClassesNumbers.
        int PlayHitSeDefault(BreakObjData* p) override
        {
            cues.push_back(bm0100::kCueHit);
            return CountingBm0100::PlayHitSeDefault(p);
        }
        std::vector<int> cues;
    };
    MakeClassAs<Cues>(ObjClasses::bm0100);
    auto* b = MakeReady<Cues>(0xc0100);
    ASSERT_NE(b, nullptr);
    const std::vector<std::string> intact = Shown(*b);
    // The first hit of 10 empties the part, and the five frames after each hit leave time for the
    // next to count. The second and third hits meet an empty part and must add no cue.
    for (int i = 0; i < 3; ++i) {
        Hit(*b, PlainType(), 10);
        Frames(*b, 5);
    }
    EXPECT_EQ(b->cues, std::vector<int>{bm0100::kCueHit});
    EXPECT_EQ(b->IsBroken(-1), 0);
    EXPECT_EQ(b->calls.drops, 0);
    // No drop and no break may be recorded along with the unbroken state, since a break that was
    // later undone would leave the state clean but the counts raised.
    EXPECT_EQ(b->calls.broken, 0);
    EXPECT_EQ(Shown(*b), intact);
    b->step = 4;
    Frames(*b, 1);
    EXPECT_EQ(b->IsBroken(-1), 1);
    EXPECT_EQ(b->calls.drops, 1);
    EXPECT_EQ(Shown(*b), (std::vector<std::string>{"bm_NOTBREAK_base", "bm_BREAK01_shards"}));
    // The step 4 break belongs to a marker, so the table is left empty for the next test.
    cMarkerTable::Clear();
}

struct RoomedBm0521 : cRecorder<bm0521> {
    using cRecorder<bm0521>::cRecorder;
    int InRoom() const override { return inRoom; }
    // Static because the room is read while an object is being initialised, before a test has a
    // pointer to set a member through. It is shared by all instances and must be set before
    // MakeReady.
    inline static int inRoom = 1;
};

// Looks through every slot and compares type, key and room together. A slot without kInUse is
// passed over, so values left in a free slot do not count as a stored parameter.
bool HasParam(int type, int key, int room)
{
    for (int i = 0; i < RoomObjectParams::kSlots; ++i) {
        const RoomObjectParams::Slot s = RoomObjectParams::GetSlot(i);
        if ((s.flags & RoomObjectParams::kInUse) != 0 && s.type == type && s.key == key && s.room == room)
            return true;
    }
    return false;
}

// The breakables whose sounds are room cues: each call plays the Part's
// cue of the "room" bank on the object; bm0521 of variant 99 plays none.
TEST_F(VolumeSets, TheRoomCuesAreTheirClassesNumbers)
{
    effectobj_test::cSoundLog sounds;
    auto* b0530 = MakeReady<bm0530>(0xc0530);
    auto* b0529 = MakeReady<bm0529>(0xc0529);
    auto* b0100 = MakeReady<bm0100>(0xc0100);
    ASSERT_NE(b0530, nullptr);
    ASSERT_NE(b0529, nullptr);
    ASSERT_NE(b0100, nullptr);
    struct Case {
        const char* what;
        cBreakObj* object;
        // Points to the base class's methods, yet each call reaches the override of the object's
        // own class. That is how one table covers three classes.
        int (cBreakObj::*play)(BreakObjData*);
        int cue;
    };
    const Case cases[] = {
        {"bm0530 break", b0530, &cBreakObj::PlayBreakSe, 598},
        {"bm0529 break", b0529, &cBreakObj::PlayBreakSe, 601},
        {"bm0100 break", b0100, &cBreakObj::PlayBreakSe, 421},
        {"bm0100 hit", b0100, &cBreakObj::PlayHitSeDefault, 422},
        {"bm0100 hit group 1", b0100, &cBreakObj::PlayHitSeGroup1, 424},
        {"bm0100 hit group 4", b0100, &cBreakObj::PlayHitSeGroup4, 423},
        {"bm0100 hit group 5", b0100, &cBreakObj::PlayHitSeGroup5, 425},
    };
    for (const Case& c : cases) {
        // Emptied before each call so that the size of 1 below means this call alone played a
        // sound.
        sounds.plays.clear();
        (c.object->*c.play)(c.object->GetPart(0));
        ASSERT_EQ(sounds.plays.size(), 1u) << c.what;
        EXPECT_EQ(sounds.plays[0].bank, "room") << c.what;
        EXPECT_EQ(sounds.plays[0].cue, c.cue) << c.what;
        EXPECT_EQ(sounds.plays[0].object, c.object) << c.what;
    }
    for (int variant : {0, 1, 5, 99}) {
        auto* b = MakeReady<bm0521>(bm0521::kObjectId, variant);
        ASSERT_NE(b, nullptr);
        sounds.plays.clear();
        // For bm0521 the cue is reached through the break effect, not through PlayBreakSe as in
        // the table above.
        b->PlayBreakEffect(b->GetPart(0));
        if (variant == 99) {
            EXPECT_TRUE(sounds.plays.empty()) << "variant 99 plays nothing";
            continue;
        }
        ASSERT_EQ(sounds.plays.size(), 1u) << variant;
        EXPECT_EQ(sounds.plays[0].bank, "room");
        EXPECT_EQ(sounds.plays[0].cue, 602) << variant;
    }
}

TEST_F(VolumeSets, Bm0521FlagNumbersAndPadShake)
{
    MakeClassAs<RoomedBm0521>(ObjClasses::bm0521);
    struct Case {
        int variant, flag;
    };
    // The flag is 2760 plus the variant, so 12 gives 2772. Variant 99 shares the flag of variant
    // 0, and 150 has none and gives -1.
    for (const Case& c : {Case{0, 2760}, Case{1, 2761}, Case{12, 2772}, Case{99, 2760}, Case{150, -1}}) {
        auto* b = MakeReady<RoomedBm0521>(bm0521::kObjectId, c.variant);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->FlagNumber(), c.flag) << c.variant;
    }
    struct Shake {
        float distance, low, high;
    };
    // Both strengths fall in a straight line over the first 20 units and then stay level. At 10
    // the low one is halfway between 0.85 and 0.25, which is 0.55, and at 60 it is the same as at
    // 20.
    for (const Shake& c : {Shake{0.0f, 0.85f, 0.4f}, Shake{10.0f, 0.55f, 0.25f}, Shake{20.0f, 0.25f, 0.1f},
                           Shake{60.0f, 0.25f, 0.1f}}) {
        float low = 0.0f, high = 0.0f;
        bm0521::Vibration(c.distance, &low, &high);
        EXPECT_NEAR(low, c.low, 1e-6f) << c.distance;
        EXPECT_NEAR(high, c.high, 1e-6f) << c.distance;
    }
}

TEST_F(VolumeSets, Bm0521KeepsItsBreakInTheProgressFlagsOfRoom0x520)
{
    MakeClassAs<RoomedBm0521>(ObjClasses::bm0521);
    constexpr int kVariant = 7, kFlag = bm0521::kFirstFlag + kVariant;
    // Both flags are cleared before an object exists, because bm0521 starts broken when its flag
    // is already set.
    for (int flag : {bm0521::kFirstFlag, kFlag})
        ClearProgressFlag(flag);
    // The room parameters a break of an earlier run stored.
    std::memset(gGameProgress.checkpoint.deferredParams, 0, sizeof gGameProgress.checkpoint.deferredParams);
    RoomedBm0521::inRoom = 1;

    // Its break: the flag and the other rooms' parameters wait for the
    // serial point.
    auto* b = MakeReady<RoomedBm0521>(bm0521::kObjectId, kVariant);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->IsBroken(-1), 0);
    EXPECT_EQ(b->hp, 200);
    EXPECT_EQ(b->CanPartDrop(-1), 0);
    b->RequestBreak(-1);
    // The frame breaks the object at once, but the flag and the parameters are still unchanged
    // until SerialUpdate runs. Writing them here would change shared state during the object
    // updates.
    Frames(*b, 1);
    EXPECT_EQ(b->IsBroken(-1), 1);
    EXPECT_EQ(IsProgressFlagSet(kFlag), 0);
    EXPECT_FALSE(HasParam(RoomObjectParams::kObjectDisplay, kVariant, bm0521::kShownRoom));
    b->SerialUpdate();
    EXPECT_NE(IsProgressFlagSet(kFlag), 0);
    EXPECT_TRUE(HasParam(RoomObjectParams::kObjectDisplay, kVariant, bm0521::kShownRoom));
    EXPECT_TRUE(HasParam(RoomObjectParams::kCollision, kVariant, bm0521::kRoom));
    EXPECT_EQ(b->calls.effects, std::vector<int>{0}) << "other variants: the common effect";

    // A new one of the variant starts broken; outside the room it does not.
    auto* again = MakeReady<RoomedBm0521>(bm0521::kObjectId, kVariant);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->IsBroken(-1), 1);
    // Starting broken restores a state and is not a new break, so it must not play the effect
    // again.
    EXPECT_TRUE(again->calls.effects.empty());
    RoomedBm0521::inRoom = 0;
    auto* elsewhere = MakeReady<RoomedBm0521>(bm0521::kObjectId, kVariant);
    ASSERT_NE(elsewhere, nullptr);
    EXPECT_EQ(elsewhere->IsBroken(-1), 0);
    // The flag is still set from the first object. It is cleared so that a write by this break
    // would be seen.
    ClearProgressFlag(kFlag);
    elsewhere->RequestBreak(-1);
    Frames(*elsewhere, 1);
    elsewhere->SerialUpdate();
    EXPECT_EQ(IsProgressFlagSet(kFlag), 0) << "outside the room no flag is written";

    // Variant 99 after variant 0 broke: starts broken; broken again it sets
    // no flag and plays no effect.
    RoomedBm0521::inRoom = 1;
    SetProgressFlag(bm0521::kFirstFlag);
    auto* second = MakeReady<RoomedBm0521>(bm0521::kObjectId, bm0521::kPairSecond);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->IsBroken(-1), 1);
    // Cleared for the same reason: variant 99 uses this flag, so a write from its break would show
    // here.
    ClearProgressFlag(bm0521::kFirstFlag);
    // The object started broken, so its part is made whole first. Otherwise the request would have
    // nothing to break and the checks below would prove nothing.
    second->ResetPart(-1);
    second->RequestBreak(-1);
    Frames(*second, 1);
    EXPECT_EQ(second->IsBroken(-1), 1);
    second->SerialUpdate();
    EXPECT_EQ(IsProgressFlagSet(bm0521::kFirstFlag), 0);
    EXPECT_TRUE(second->calls.effects.empty());
    // The value is static and outlives the test, so it is left as other tests expect it.
    RoomedBm0521::inRoom = 1;
}

} // namespace
