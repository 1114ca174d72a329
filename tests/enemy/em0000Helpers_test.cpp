// The em0000's combat helpers on the demo's packs: the armour parts by hit
// points and their meshes, the weapon drop, the cut in two, the pieces and
// the cue remap with the large bodies' voices.

#include "enemy/SoldierWorld.h"

#include "enemy/PlainObjects.h"
#include "esp/EspCallEffect.h"
#include "hit/cColck.h"
#include "model/cMeshCtrl.h"
#include "obj/HitInfo.h"
#include "obj/ObjManager.h"
#include "obj/ObjectSoundTable.h"
#include "scene/ComboManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

namespace {

using enemytest::At;
using enemytest::cSoldierWorld;

// Both ids are registered as plain objects in the fixture below, and Living() searches by them to
// find what a call under test has created.
constexpr std::uint32_t kCarriedId = 0x30105, kPieceId = 0x60020;
// The six top bits of partBits. The tests compare the whole word with it, so a stray bit outside
// the six fails as surely as a missing part.
constexpr std::uint32_t kAllParts = 0xFC000000u;

// Each test makes its soldiers through Soldier(), sets the fields a helper reads, calls that
// helper directly and looks at the fields and objects it leaves. New objects are found by listing
// an id before and after the call.
class Em0000HelpersTest : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp makes gtest skip the test body, so the tests can count on a ready
    // world.
    void SetUp() override { ASSERT_TRUE(world.ready); }
    // TearDown runs before the fixture's members are destroyed, so the objects are retired while
    // world and plain still exist.
    void TearDown() override { ObjManager::RetireAll(); }
    em0000* Soldier()
    {
        // May be null. An ASSERT cannot be used in a function that returns a value, so the callers
        // check the pointer themselves.
        em0000* e = world.Soldier();
        if (e != nullptr)
            e->UpdateMatrices();
        return e;
    }
    // The objects of an id the object manager holds, not retired.
    static std::vector<cObj*> Living(std::uint32_t id)
    {
        // The index n also runs over retired objects, so these are skipped and do not end the
        // loop; ending at the first one would lose the living objects behind it.
        std::vector<cObj*> out;
        for (int n = 0; cObj* o = ObjManager::FindByIdIndex(id, n); ++n)
            if (!o->IsRetired())
                out.push_back(o);
        return out;
    }
    // Those of `now` not in `before`.
    static std::vector<cObj*> Added(const std::vector<cObj*>& before, const std::vector<cObj*>& now)
    {
        // Objects are compared by address. Take `before` ahead of the call under test and with the
        // same id as `now`, or old objects would pass for new ones.
        std::vector<cObj*> out;
        for (cObj* o : now)
            if (std::find(before.begin(), before.end(), o) == before.end())
                out.push_back(o);
        return out;
    }

    // The carried weapon and the pieces are plain objects; the other half
    // of a cut soldier needs no pack of the object manager's.
    enemytest::cPlainObjects plain{{kCarriedId, kPieceId}, {em0000::kId, em0000::kHolderId}};
    // Declared after plain, so the plain ids are registered before the world is built and are
    // still there while it is destroyed.
    cSoldierWorld world;
};

TEST_F(Em0000HelpersTest, AtAQuarterOfItsHitPointsEveryPartBreaksAtOnceAndAZeroMaximumBreaksNone)
{
    em0000* e = Soldier();
    ASSERT_NE(e, nullptr);
    // A ratio of 0.25. One call has to break all six parts, including those that a higher ratio
    // would already have broken, although this soldier never stood at half.
    e->SetHp(25, 100);
    e->UpdateArmorBreak(0);
    EXPECT_EQ(e->partBits, kAllParts);
    // No hit is involved here: the low hit points alone are enough to set the flag.
    EXPECT_EQ(e->mainWeaponBroken, 1);
    e->UpdateArmorBreak(0);
    EXPECT_EQ(e->partBits, kAllParts) << "each part once";

    em0000* zero = Soldier();
    ASSERT_NE(zero, nullptr);
    // Both fields are written directly to get 0 of 0. That must not be taken for a ratio of 0,
    // which would lie under the thresholds and break all the parts.
    zero->hp = 0;
    zero->maxHp = 0;
    zero->UpdateArmorBreak(0);
    EXPECT_EQ(zero->partBits, 0u) << "no ratio without a maximum";

    em0000* scripted = Soldier();
    ASSERT_NE(scripted, nullptr);
    // 1 of 100 is far below the quarter that broke everything above, so sceneLock alone accounts
    // for the empty partBits.
    scripted->SetHp(1, 100);
    scripted->sceneLock = 1;
    scripted->UpdateArmorBreak(0);
    EXPECT_EQ(scripted->partBits, 0u) << "a scene holds its armour";
}

TEST_F(Em0000HelpersTest, AtHalfItsHitPointsTheLayoutKeepsOneOfParts245ForTheLastThreshold)
{
    struct Case {
        int layout;
        int kept;
    };
    // Layout 4 keeps part 5 just as layout 0 does, which checks that a randomWord above 3 still
    // leads to a valid choice.
    for (const Case c : {Case{0, 5}, Case{1, 4}, Case{2, 5}, Case{3, 2}, Case{4, 5}}) {
        em0000* e = Soldier();
        ASSERT_NE(e, nullptr);
        e->randomWord = c.layout;
        e->SetHp(50, 100);
        e->UpdateArmorBreak(0);
        // Layout 1 keeps part 4, so the expected word holds the bits of 2, 3 and 5. As the whole
        // word is compared, parts 0 and 1 must still be unbroken at half as well.
        std::uint32_t expected = 0;
        for (int part : {2, 3, 4, 5})
            if (part != c.kept)
                expected |= em0000::PartBit(part);
        EXPECT_EQ(e->partBits, expected) << "layout " << c.layout;
        // Broken parts stay in partBits, so the next layout starts with a fresh soldier and this
        // one is put away.
        e->Retire();
    }
}

TEST_F(Em0000HelpersTest, TheMeshGroupsFollowTheBrokenPartsAndACutHalfShowsOnlyItsPiece)
{
    em0000* e = Soldier();
    ASSERT_NE(e, nullptr);
    e->ApplyPartMeshes();
    // One group number per controller. Only controllers 2 and 3 start on a group other than 0.
    const int intact[em0000::kMeshControllers] = {0, 0, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int c = 0; c < em0000::kMeshControllers; ++c)
        EXPECT_EQ(e->MeshController(c).GetCurrent(), intact[c]) << "controller " << c;
    // The groups are worked out again from partBits at each call. With all parts broken,
    // controllers 2 and 3 move up by three (2 to 5, 1 to 4), and 0, 1, 4, 5 and 6 go from 0 to 1.
    e->partBits = kAllParts;
    e->ApplyPartMeshes();
    // Part 0 gone: the shoulder pieces (7-11) show group 0 again.
    const int broken[em0000::kMeshControllers] = {1, 1, 5, 4, 1, 1, 1, 0, 0, 0, 0, 0};
    for (int c = 0; c < em0000::kMeshControllers; ++c)
        EXPECT_EQ(e->MeshController(c).GetCurrent(), broken[c]) << "controller " << c;
    // One of the slice bits SliceInTwo sets. partBits still holds all the parts here, so the slice
    // has to win over the broken groups.
    e->spawnWordC = 0x20000000u;
    e->ApplyPartMeshes();
    EXPECT_EQ(e->MeshController(0).GetCurrent(), 4);
    for (int c = 1; c < em0000::kMeshControllers; ++c)
        EXPECT_EQ(e->MeshController(c).GetCurrent(), cMeshCtrl::kNoGroup) << "controller " << c;
}

TEST_F(Em0000HelpersTest, TheWeaponDropsOnceAndThenAnswers0)
{
    world.Player(At(0, 5));
    em0000* bare = Soldier();
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->DropWeapon(0), 0) << "nothing carried";
    // The weapon and the permission come after the failed call, so the second 0 can only come from
    // the spent drop and not from an empty slot.
    bare->childWp0105.Set(ObjManager::Create(kCarriedId, nullptr, -1));
    bare->canDropWeapon = 1;
    EXPECT_EQ(bare->DropWeapon(0), 0) << "the first call found nothing and the drop is spent";

    em0000* armed = Soldier();
    ASSERT_NE(armed, nullptr);
    cObj* carried = ObjManager::Create(kCarriedId, nullptr, -1);
    ASSERT_NE(carried, nullptr);
    armed->childWp0105.Set(carried);
    armed->canDropWeapon = 1;
    // Taken after Create, so it includes the carried weapon. The pickup has the same id and is
    // recognised by not being in this list.
    const std::vector<cObj*> before = Living(kCarriedId);
    EXPECT_EQ(armed->DropWeapon(0), 1);
    EXPECT_TRUE(carried->IsRetired()) << "its own weapon is released";
    EXPECT_EQ(armed->childWp0105.Get(), nullptr);
    const std::vector<cObj*> pickups = Added(before, Living(kCarriedId));
    ASSERT_EQ(pickups.size(), 1u) << "one pickup for the one released";
    EXPECT_EQ(pickups[0]->spawnFlags & 0x80000000u, 0x80000000u);
    EXPECT_EQ(armed->DropWeapon(0), 0);

    em0000* held = Soldier();
    ASSERT_NE(held, nullptr);
    held->childWp0105.Set(ObjManager::Create(kCarriedId, nullptr, -1));
    held->canDropWeapon = 1;
    // This soldier otherwise has what the armed one above had, so noWeaponDrop alone must refuse
    // the drop, and the weapon has to stay in its slot.
    held->noWeaponDrop = 1;
    EXPECT_EQ(held->DropWeapon(0), 0) << "a pickup of it is out already";
    EXPECT_NE(held->childWp0105.Get(), nullptr);
}

TEST_F(Em0000HelpersTest, ACutGivesTwoSoldiersWithTheOppositeSliceBitsAndTheSameBonePoses)
{
    struct Case {
        int kind;
        bool down;
        std::uint32_t own, other;
        int parameter, otherParameter;
    };
    // Kind 1 gives the bits 0x1 and 0x2 of the top digit with the parameters 3 and 2, kind 0 gives
    // 0x4 and 0x8 with 1 and 0. The third case repeats kind 1 on a lying body, where only the
    // action may differ.
    for (const Case c : {Case{1, false, 0x10000000u, 0x20000000u, 3, 2}, Case{0, false, 0x40000000u, 0x80000000u, 1, 0},
                         Case{1, true, 0x10000000u, 0x20000000u, 3, 2}}) {
        em0000* e = Soldier();
        ASSERT_NE(e, nullptr);
        // A place and an angle other than zero, so that a half left at its defaults would show.
        // UpdateMatrices has to follow, or the bones would not yet have this pose when the cut
        // copies it.
        e->Position() = At(3, 4);
        e->Angles().y = 0.5f;
        e->UpdateMatrices();
        e->downFlag = c.down ? 1 : 0;
        const eAct cut = c.down ? eActSlicedLying : eActSlicedStanding;
        // The soldier itself is in this list, so Added() later returns just the other half.
        const std::vector<cObj*> before = Living(em0000::kId);
        e->SliceInTwo(c.kind);
        EXPECT_EQ(e->spawnWordC & 0xF0000000u, c.own) << c.kind;
        EXPECT_EQ(e->action, cut);
        EXPECT_EQ(e->parameter, c.parameter);
        const std::vector<cObj*> halves = Added(before, Living(em0000::kId));
        ASSERT_EQ(halves.size(), 1u) << c.kind;
        em0000* half = AsEm0000(halves[0]);
        ASSERT_NE(half, nullptr);
        EXPECT_EQ(half->spawnWordC & 0xF0000000u, c.other) << c.kind;
        EXPECT_EQ(half->action, cut) << "the other half lies as the cut one did";
        EXPECT_EQ(half->parameter, c.otherParameter) << c.kind;
        EXPECT_EQ(half->hp, 0) << "the other half is no fighter";
        EXPECT_EQ(half->variant, e->variant);
        EXPECT_FLOAT_EQ(half->Angles().y, 0.5f);
        ASSERT_EQ(half->GetBoneCount(), e->GetBoneCount());
        // memcmp allows no rounding difference: the half needs the very same matrices, not ones
        // that come out nearly equal.
        for (int i = 0; i < e->GetBoneCount(); ++i)
            EXPECT_EQ(std::memcmp(&half->GetBoneAt(i)->world, &e->GetBoneAt(i)->world, sizeof(D3DXMATRIX)), 0)
                << "bone " << i;
    }
}

TEST_F(Em0000HelpersTest, ThePiecesStartWithTheCommandsOfTheirTypeAndAreForgotten)
{
    struct Case {
        int type;
        int commands[4];
    };
    // The types 0 and 9 share one set of commands, 7 to 10, which checks the fallback for types
    // without a set of their own.
    const Case cases[] = {{1, {23, 24, 25, 26}}, {2, {13, 16, 19, 22}}, {3, {29, 30, 31, 32}},
                          {4, {33, 34, 35, 36}}, {0, {7, 8, 9, 10}},     {9, {7, 8, 9, 10}}};
    em0000* e = Soldier();
    ASSERT_NE(e, nullptr);
    for (const Case& c : cases) {
        // One soldier serves all the cases and earlier pieces may still be living, so the list is
        // taken anew each time.
        const std::vector<cObj*> before = Living(kPieceId);
        e->SpawnPieces(c.type);
        const std::vector<cObj*> pieces = Added(before, Living(kPieceId));
        ASSERT_EQ(pieces.size(), 4u) << c.type;
        std::vector<int> commands;
        for (cObj* p : pieces) {
            commands.push_back(p->variant);
            EXPECT_EQ(p->action, 0);
        }
        // The order in which the pieces are created is not part of the rule, so the commands are
        // sorted before comparing.
        std::sort(commands.begin(), commands.end());
        EXPECT_EQ(commands, std::vector<int>(std::begin(c.commands), std::end(c.commands))) << c.type;
        for (const cObjRef& slot : e->childExtra)
            EXPECT_EQ(slot.Get(), nullptr) << "forgotten";
    }
}

TEST_F(Em0000HelpersTest, AStepOnAMarkedSurfaceStartsItsEffectAndGoesOn)
{
    em0000* e = Soldier();
    ASSERT_NE(e, nullptr);
    const ObjectSoundTable own{em0000::kFamilyOwner, "em0000", nullptr, 0};
    // With these flags cleared and the ground flag set, no rule for air, water or slope changes
    // the index, and the surface is all that acts.
    e->airborne = e->inWater = e->tilted = 0;
    e->groundFlag = 1;
    // The mark is written straight into the result of the ground query, which MapSoundIndex reads,
    // so it must be in place before the call.
    e->ownerQuery().Result().surfaceFlags = 0x10000000u;
    for (int index : {0, 66}) {
        // The count runs on over all calls, so only the difference means anything. The ASSERT on
        // it also keeps LastEffectCall() from being read when no effect was started.
        const int before = EspManager::EffectCallCount();
        EXPECT_EQ(e->MapSoundIndex(&own, index), index) << "the step itself plays on";
        ASSERT_EQ(EspManager::EffectCallCount(), before + 1) << index;
        EXPECT_EQ(EspManager::LastEffectCall().effect, 101) << index;
    }
    // The surface is still marked, but the slope now drops the step: starting the effect does not
    // skip the later rules.
    e->tilted = 1;
    EXPECT_EQ(e->MapSoundIndex(&own, 1), -1) << "then the slope's rule";
    e->ownerQuery().Result().surfaceFlags = 0;
    e->tilted = 0;
    const int before = EspManager::EffectCallCount();
    EXPECT_EQ(e->MapSoundIndex(&own, 1), 1);
    EXPECT_EQ(EspManager::EffectCallCount(), before) << "a plain floor starts nothing";
}

TEST_F(Em0000HelpersTest, TheRemapChangesTheFamilysCuesByStateAndMovesTheLargeBodiesVoices)
{
    em0000* e = Soldier();
    ASSERT_NE(e, nullptr);
    const ObjectSoundTable own{em0000::kFamilyOwner, "em0000", nullptr, 0};
    const ObjectSoundTable other{7, "r500", nullptr, 0};
    // All cases share one soldier, so whatever a case sets must be put back here. A new case that
    // writes another field needs a line in this lambda. The scale 0.7 is below the large bodies'
    // limit.
    const auto reset = [e] {
        e->partBits = 0;
        e->weaponClass = 0;
        e->airborne = e->inWater = e->tilted = 0;
        e->groundFlag = 1;
        e->Scale().y = 0.7f;
    };
    struct Case {
        const char* what;
        void (*set)(em0000&);
        int index, expected;
    };
    // The rules run in sequence. For the large body without a helmet, 23 first becomes 27 by the
    // helmet rule, and the voice move then gives 157 + 27 - 26 = 158. Being in the air goes before
    // water, so that step keeps its index.
    const Case cases[] = {
        {"plain", [](em0000&) {}, 22, 22},
        {"no helmet", [](em0000& s) { s.partBits = em0000::PartBit(1); }, 22, 26},
        {"no helmet", [](em0000& s) { s.partBits = em0000::PartBit(1); }, 94, 96},
        {"no helmet", [](em0000& s) { s.partBits = em0000::PartBit(1); }, 95, 97},
        {"no helmet", [](em0000& s) { s.partBits = em0000::PartBit(1); }, 101, 102},
        {"wet", [](em0000& s) { s.inWater = 1; }, 67, 68},
        {"dry", [](em0000&) {}, 67, 67},
        {"grade 5", [](em0000& s) { s.weaponClass = 5; }, 139, 139},
        {"grade 5 broken", [](em0000& s) { s.weaponClass = 5, s.partBits = em0000::PartBit(0); }, 139, -1},
        {"grade 0", [](em0000&) {}, 139, -1},
        {"step in the air", [](em0000& s) { s.airborne = 1, s.inWater = 1; }, 0, 0},
        {"step in water", [](em0000& s) { s.inWater = 1; }, 0, -1},
        {"step on a slope", [](em0000& s) { s.tilted = 1; }, 66, -1},
        {"grade 5 step", [](em0000& s) { s.weaponClass = 5; }, 65, 91},
        {"grade 5 step", [](em0000& s) { s.weaponClass = 5; }, 1, 92},
        {"plain step", [](em0000&) {}, 1, 1},
        {"large, no helmet", [](em0000& s) { s.Scale().y = 1.5f, s.partBits = em0000::PartBit(1); }, 23, 158},
        {"large wet", [](em0000& s) { s.Scale().y = 1.5f, s.inWater = 1; }, 67, 68},
        {"large grade 5 step", [](em0000& s) { s.Scale().y = 1.5f, s.weaponClass = 5; }, 0, 91},
    };
    for (const Case& c : cases) {
        reset();
        c.set(*e);
        EXPECT_EQ(e->MapSoundIndex(&own, c.index), c.expected) << c.what << " " << c.index;
    }
    reset();
    EXPECT_EQ(e->MapSoundIndex(&other, 22), 22) << "other tables are left alone";
    // With the family's own table 139 would give -1 at weapon class 0, so the unchanged 139 shows
    // that a null table skips the remap.
    EXPECT_EQ(e->MapSoundIndex(nullptr, 139), 139);

    // Every voice of the large bodies.
    struct Move {
        int from, to, first;
    };
    // Both ends of a range belong to it. 24 lies in the first row and becomes 151 + 24 - 22 = 153.
    // The ranges do not overlap, so at most one row applies to an index.
    const Move moves[] = {{22, 25, 151},   {26, 29, 157},   {30, 30, 161},   {31, 31, 162},   {32, 32, 167},
                          {46, 46, 166},   {103, 103, 165}, {104, 104, 164}, {105, 105, 150}, {106, 111, 174},
                          {125, 125, 155}, {126, 126, 156}, {127, 127, 163}, {128, 133, 168}};
    reset();
    e->Scale().y = 1.5f;
    // The step cues 0 and 1 and the four skipped indices have state rules, tested above. The run
    // goes past the targets too: 151, itself a result of a move, must stay 151 when it comes in.
    for (int index = 2; index < 200; ++index) {
        if (index == 65 || index == 66 || index == 67 || index == 139)
            continue;
        int expected = index;
        for (const Move& m : moves)
            if (index >= m.from && index <= m.to)
                expected = m.first + index - m.from;
        EXPECT_EQ(e->MapSoundIndex(&own, index), expected) << index;
    }
    e->Scale().y = 1.0f;
    EXPECT_EQ(e->MapSoundIndex(&own, 30), 30) << "a scale of 1 is not large";
}

} // namespace
