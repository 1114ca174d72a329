// The breakables of many parts: each class's parts, volumes and hit points,
// part 0 that never breaks, bm0030's corners and merged meshes, bm0034's
// saved byte and effect table, bm0035's counted hits, bm0024's collision
// levels and bm003e's refused attack types.

#include "BreakFixture.h"

#include "esp/EspCallEffect.h"
#include "fixtures/DrpWriter.h"
#include "hit/cDmgWk.h"
#include "obj/Player.h"
#include "prop/break/BreakMultiPart.h"
#include "prop/break/BreakNames.h"
#include "state/DropTable.h"

#include <cstring>
#include <thread>

namespace {

using namespace break_test;

constexpr std::uint32_t kId0024 = 0xc0024;
constexpr std::uint32_t kId002a = 0xc002a;
constexpr std::uint32_t kId0030 = 0xc0030;
constexpr std::uint32_t kId0034 = 0xc0034;
constexpr std::uint32_t kId0035 = 0xc0035;
constexpr std::uint32_t kId003e = 0xc003e;
constexpr int kBones = 16;

// Shared base of the tests below. MakeWith builds and readies an object; IsShown looks one mesh
// name up in the list that Shown returns.
struct MultiPart : BreakFixture {
    // An object of the id with the named meshes and sixteen bones,
    // initialised and run past its first hit interval.
    template <class T = cBreakObj>
    T* MakeWith(std::uint32_t id, const std::vector<std::string>& meshes, int mask = 0)
    {
        // A null result stands for a failed creation or a failed initialisation, so callers assert
        // on the pointer before they use it.
        T* b = Make<T>(id);
        if (b == nullptr)
            return nullptr;
        // The bones and meshes go on before the initialisation, because the tests read part nodes
        // and shown meshes straight after it and both refer to this model.
        GiveNamedModel(*b, meshes, false, kBones);
        b->spawnFlags = 1;
        // The branch is picked at compile time by the exact type. Only T = bm0034 passes the mask
        // on; any other T, cBreakObj holding a bm0034 id included, goes through Init and the mask
        // is ignored.
        int ok = 0;
        if constexpr (std::is_same_v<T, bm0034>)
            ok = b->InitWithMask(mask);
        else
            ok = b->Init();
        if (ok != 1)
            return nullptr;
        b->timeScale = 1.0f;
        // Without these frames a hit placed by a test would fall inside the interval in which a
        // fresh object takes none.
        Frames(*b, 3);
        return b;
    }
    static bool IsShown(const cModel& m, const std::string& name)
    {
        const std::vector<std::string> shown = Shown(m);
        return std::find(shown.begin(), shown.end(), name) != shown.end();
    }
};

// Walks one row per id through the base type, so the id alone decides which class is built. For
// kId0024 that is 15 parts: part 0 without a volume, then parts 1 to 14 with one volume of side 3,
// 1 hit point and accepted type 399.
TEST_F(MultiPart, EveryClassHasItsPartsVolumesAndHitPoints)
{
    struct Case {
        std::uint32_t id;
        int parts;
        int firstWithVolume; // part 0 of the large ones has none
        int side;
        int hp;              // of a part with a volume
        int acceptedType;    // -1: every type
    };
    const Case cases[] = {
        {kId0024, 15, 1, 3, 1, 399},   {kId002a, 15, 1, 3, 1, 371},    {kId0030, 40, 1, 2, 150, -1},
        {kId0034, 7, 1, 0, 1, 399},    {kId0035, 13, 0, 2, 3, 373},    {kId003e, 2, 0, 3, 2400, -1},
    };
    for (const Case& c : cases) {
        auto* b = MakeWith(c.id, kBreakMeshes);
        ASSERT_NE(b, nullptr) << std::hex << c.id;
        EXPECT_EQ(b->partCount, c.parts) << std::hex << c.id;
        for (int n = 0; n < c.parts; ++n) {
            const BreakObjData& p = *b->GetPart(n);
            // A firstWithVolume of 1 leaves part 0 bare; with 0, as for kId0035 and kId003e, part
            // 0 is checked like the rest.
            const bool volume = n >= c.firstWithVolume;
            // An assertion and not an expectation, since the checks further down dereference the
            // volumes pointer and need it to be there.
            ASSERT_EQ(p.volumeCount, volume ? 1 : 0) << std::hex << c.id << " part " << n;
            if (!volume)
                continue;
            EXPECT_NE(p.node, nullptr) << std::hex << c.id << " part " << n;
            EXPECT_EQ(p.volumes->side, c.side) << std::hex << c.id;
            EXPECT_EQ(p.maxHp, c.hp) << std::hex << c.id;
            // A part with an accepted type must also turn the plain type away, which shows that
            // its list filters. With -1 the list has to be empty, which is how a volume takes
            // types without naming them.
            if (c.acceptedType >= 0) {
                EXPECT_EQ(p.volumes->IsAcceptType(c.acceptedType), 1) << std::hex << c.id;
                EXPECT_EQ(p.volumes->IsAcceptType(PlainType()), 0) << std::hex << c.id;
            } else {
                EXPECT_EQ(p.volumes->HasAcceptTypes(), 0) << std::hex << c.id;
            }
        }
    }
}

// Covers the four ids whose part 0 has no volume. The request with -1 reaches the parts together,
// so parts 1 and partCount - 1 break while part 0, asked in the same way, stays whole.
TEST_F(MultiPart, PartZeroOfTheLargeOnesNeverBreaks)
{
    for (std::uint32_t id : {kId0024, kId002a, kId0030, kId0034}) {
        auto* b = MakeWith(id, kBreakMeshes);
        ASSERT_NE(b, nullptr) << std::hex << id;
        b->RequestBreak(-1);
        Frames(*b, 2);
        EXPECT_EQ(b->IsBroken(0), 0) << std::hex << id;
        EXPECT_EQ(b->IsBroken(1), 1) << std::hex << id;
        EXPECT_EQ(b->IsBroken(b->partCount - 1), 1) << std::hex << id;
    }
}

// The rows follow a pattern of four parts to a bone: bone = (part - 1) / 4 + 1, so part 20 gives
// 19 / 4 + 1 = 5 and part 21 gives 6. The corner is (part - 1) % 4, plus 4 from part 21 on: part
// 39 gives 2 + 4 = 6. The effect equals the corner except that corners 4 and 5 trade places, so
// part 21 plays 5 and part 22 plays 4.
TEST_F(MultiPart, Bm0030PartsSitOnTheirCornersAndPlayTheirEffects)
{
    struct Case {
        int part, bone, corner;
        float x, y, z;
        int effect;
    };
    const Case cases[] = {
        {1, 1, 0, 0.8f, 1.5f, -0.4f, 0},   {4, 1, 3, -0.8f, 4.5f, 0.4f, 3},  {20, 5, 3, -0.8f, 4.5f, 0.4f, 3},
        {21, 6, 4, -0.8f, 1.5f, -0.4f, 5}, {22, 6, 5, 0.8f, 1.5f, 0.4f, 4},  {39, 10, 6, -0.8f, 4.5f, 0.4f, 6},
    };
    auto* b = MakeWith<bm0030>(kId0030, kBreakMeshes);
    ASSERT_NE(b, nullptr);
    // Part 0 has neither a corner nor an effect, and -1 says so; a caller must not use it as an
    // index.
    EXPECT_EQ(bm0030::CornerOf(0), -1);
    EXPECT_EQ(bm0030::BreakEffectOf(0), -1);
    for (const Case& c : cases) {
        EXPECT_EQ(bm0030::BoneOf(c.part), c.bone) << c.part;
        EXPECT_EQ(bm0030::CornerOf(c.part), c.corner) << c.part;
        EXPECT_EQ(bm0030::BreakEffectOf(c.part), c.effect) << c.part;
        // The volume is dereferenced without a check, which holds because the rows start at part 1
        // and only part 0 lacks a volume.
        const cDmgWk& v = *b->GetPart(c.part)->volumes;
        EXPECT_EQ(v.kind, kDmgWkCapsule) << c.part;
        EXPECT_FLOAT_EQ(v.localA.x, c.x) << c.part;
        EXPECT_FLOAT_EQ(v.localA.y, c.y) << c.part;
        EXPECT_FLOAT_EQ(v.localA.z, c.z) << c.part;
        EXPECT_EQ(b->GetPart(c.part)->node, b->GetBone(c.bone)) << c.part;
    }
    // The break effect starts up from the part's bone, not the root.
    b->effectBank = kId0030;
    for (const Case& c : cases) {
        // The count is taken before the call so that exactly one new effect is proved first; only
        // then does LastEffectCall surely belong to this part.
        const int before = EspManager::EffectCallCount();
        static_cast<cBreakObj*>(b)->PlayBreakEffect(b->GetPart(c.part));
        ASSERT_EQ(EspManager::EffectCallCount(), before + 1) << c.part;
        const EspManager::cEffectCall call = EspManager::LastEffectCall();
        EXPECT_EQ(call.effect, c.effect) << c.part;
        EXPECT_EQ(call.key, cBreakObj::kBreakEffectKey) << c.part;
        const D3DXMATRIX& bone = b->GetBone(c.bone)->world;
        // A byte comparison: the effect must start from the bone's world matrix itself, not from
        // one that is merely close to it.
        EXPECT_EQ(std::memcmp(&call.matrix, &bone, sizeof bone), 0) << c.part;
        // Guards the check above. If the bone's matrix equalled the root's, an effect placed at
        // the root would pass as well.
        EXPECT_NE(std::memcmp(&call.matrix, &b->Root().world, sizeof bone), 0) << c.part << ": the bone is the root";
        EXPECT_EQ(b->effects.velocity[1], 1.0f) << c.part;
    }
}

// Parts 21 and 3 have a mesh for each of two stages, and one is shown at a time. The part number
// in the mesh name ties it to its part, so moving part 21 on must leave the T03 pair as it was.
TEST_F(MultiPart, Bm0030ShowsMergedMeshesOfEachPartsStage)
{
    const std::vector<std::string> meshes = {"w_NOTBREAK_", "w_BREAK00_MERGE_T21", "w_BREAK01_MERGE_T21",
                                             "w_BREAK00_MERGE_T03", "w_BREAK01_MERGE_T03"};
    auto* b = MakeWith<bm0030>(kId0030, meshes);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(Shown(*b), (std::vector<std::string>{"w_NOTBREAK_", "w_BREAK00_MERGE_T21", "w_BREAK00_MERGE_T03"}));
    // The stage comes first and the part second. Stage -1 means the last one, here the broken
    // stage, so BREAK01 replaces BREAK00 for part 21.
    b->SetBreakStage(-1, 21);
    EXPECT_EQ(Shown(*b), (std::vector<std::string>{"w_NOTBREAK_", "w_BREAK01_MERGE_T21", "w_BREAK00_MERGE_T03"}));
    // Resetting puts the part back to stage 0, and its meshes must follow without a frame being
    // run.
    b->ResetPart(21);
    EXPECT_TRUE(IsShown(*b, "w_BREAK00_MERGE_T21"));
    EXPECT_FALSE(IsShown(*b, "w_BREAK01_MERGE_T21"));
}

// Hits land on different parts of one object from several threads at once. No part is hit by two
// workers, so what is tested is that neighbouring parts don't disturb each other's hit points,
// breaks or drops.
TEST_F(MultiPart, Bm0030PartsHitFromFiveWorkersKeepExactHitPointsAndDropOnce)
{
    using Recorder = cRecorder<bm0030>;
    // The recorder has to be registered before the object is made, since the object is created
    // from its id.
    MakeClassAs<Recorder>(ObjClasses::bm0030);
    auto* b = MakeWith<Recorder>(kId0030, kBreakMeshes);
    ASSERT_NE(b, nullptr);
    constexpr int kWorkers = 5;
    // Odd parts take their 150 at once, even ones 100 of it.
    const auto PowerOf = [](int part) { return part % 2 != 0 ? bm0030::kHp : 100; };
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w)
        workers.emplace_back([b, w, &PowerOf] {
            // Worker w takes parts 1 + w, 6 + w, 11 + w and so on. Over the five workers this
            // covers parts 1 to 39 once each and skips part 0, which has no volume.
            for (int n = 1 + w; n < b->partCount; n += kWorkers)
                Hit(*b, PlainType(), PowerOf(n), n);
        });
    // The joins come before the frame, so the hits are all in place when the object reads them,
    // and PowerOf and b outlive the threads that use them.
    for (std::thread& t : workers)
        t.join();
    Frames(*b, 1);
    int broken = 0;
    for (int n = 1; n < b->partCount; ++n) {
        // Odd parts end at 150 - 150 = 0 and break; even ones keep 150 - 100 = 50 and stay whole.
        // A lost or doubled hit would show up here.
        EXPECT_EQ(b->GetPart(n)->hp, bm0030::kHp - PowerOf(n)) << n;
        EXPECT_EQ(b->IsBroken(n), n % 2 != 0 ? 1 : 0) << n;
        broken += b->IsBroken(n);
    }
    // Of parts 1 to 39, the odd ones number 20.
    EXPECT_EQ(broken, 20);
    // The drops are counted only after a long run of frames, so a late one is included and a
    // repeated one would push the count above the number of broken parts.
    Frames(*b, 70);
    EXPECT_EQ(b->calls.drops, broken);
}

// Bit n of the saved byte stands for part n: 0x0A is binary 1010, so bits 1 and 3 are set and
// parts 1 and 3 start broken. A part restored this way has no volume and so can't be hit again.
TEST_F(MultiPart, Bm0034SavedByteStartsItsPartsBrokenWithoutVolumes)
{
    const std::vector<std::string> meshes = {"bm0034_NOTBREAK_base", "all_frame", "p_BREAK00_T01_",
                                             "p_BREAK01_T01_", "p_BREAK00_T02_", "p_BREAK01_T02_"};
    auto* b = MakeWith<bm0034>(kId0034, meshes, 0x0A);
    ASSERT_NE(b, nullptr);
    for (int n = 1; n < b->partCount; ++n) {
        const bool saved = n == 1 || n == 3;
        EXPECT_EQ(b->IsBroken(n), saved ? 1 : 0) << n;
        EXPECT_EQ(b->GetPart(n)->volumeCount, saved ? 0 : 1) << n;
    }
    // Part 1 shows its broken mesh and part 2 its intact one. Part 3 is broken too but has no mesh
    // in this list, so nothing is shown for it.
    EXPECT_EQ(Shown(*b), (std::vector<std::string>{"bm0034_NOTBREAK_base", "all_frame", "p_BREAK01_T01_",
                                                   "p_BREAK00_T02_"}));
    // With the default mask of 0 no part is restored as broken, so both parts show their BREAK00
    // meshes.
    auto* whole = MakeWith<bm0034>(kId0034, meshes);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(Shown(*whole), (std::vector<std::string>{"bm0034_NOTBREAK_base", "all_frame", "p_BREAK00_T01_",
                                                       "p_BREAK00_T02_"}));
    EXPECT_EQ(whole->fadeMode, cRoomObj::kFadePerMesh);
}

// Breaks parts 1 to 6 in turn, one frame each. The flag is checked before each request, so on the
// last pass it must still be set with five parts broken.
TEST_F(MultiPart, Bm0034TurnsOffItsCollisionOnlyWhenItsSixPartsHaveBroken)
{
    auto* b = MakeWith<bm0034>(kId0034, kBreakMeshes);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(b->flags.load() & cObj::kFlagCollision, 0u);
    for (int n = 1; n < b->partCount; ++n) {
        EXPECT_NE(b->flags.load() & cObj::kFlagCollision, 0u) << n;
        b->RequestBreak(n);
        Frames(*b, 1);
    }
    // The sixth break clears the flag. Part 0 isn't waited for, which matters because it never
    // breaks.
    EXPECT_EQ(b->flags.load() & cObj::kFlagCollision, 0u);
}

// A part hit through a volume on its bone drops its currency from that
// bone: the drop keeps the bone it is given for the coins to come.
TEST_F(MultiPart, APartsCurrencyDropsFromItsBone)
{
    // Fifteen entries that differ only in their index k from 0 to 14, so the outcome doesn't
    // depend on which of these indices the object looks up.
    std::vector<fixtures::DrpEntrySpec> entries;
    for (int k = 0; k < 15; ++k)
        entries.push_back({static_cast<std::int16_t>(k), 100, -1, {{-1, 10, 1}}});
    const fixtures::Bytes drp = fixtures::BuildDrp(entries);
    ASSERT_EQ(DropTable::AttachMember(drp.data(), static_cast<std::uint32_t>(drp.size())), 1);
    auto* b = MakeWith<bm0034>(kId0034, kBreakMeshes);
    ASSERT_NE(b, nullptr);
    constexpr int kPart = 3;
    ASSERT_NE(b->GetPart(kPart)->node, nullptr);
    // One hit of the accepted type is enough: the part has a single hit point.
    Hit(*b, bm0034::kAcceptedType, 100, kPart);
    Frames(*b, 1);
    EXPECT_EQ(b->IsBroken(kPart), 1);
    // The bone list is null until a currency drop has been set up, so it is asserted before its
    // first entry is read.
    ASSERT_NE(b->dropBones, nullptr) << "no currency dropped";
    D3DXVECTOR4 at;
    b->GetDropPos(&at);
    // The table was attached from the local buffer drp, so it is detached before that buffer goes
    // out of scope.
    DropTable::Detach();
    EXPECT_EQ(b->dropBones[0], b->GetBoneIndex(kPart));
    const D3DXMATRIX& bone = b->GetBone(kPart)->world;
    // The bone must be off the object's origin in x; otherwise a drop from the origin would give
    // the same position and the next checks would prove nothing.
    ASSERT_NE(bone._41 - b->Position().x, 0.0f) << "the bone stands on the object's origin";
    // _41 and _43 are the x and z translation of the bone's world matrix. The height of the drop
    // isn't compared.
    EXPECT_FLOAT_EQ(at.x, bone._41);
    EXPECT_FLOAT_EQ(at.z, bone._43);
}

// The table has no row for part 0, so part n is found at index n - 1: part 1 gives {3, 5, 0} and
// part 6 gives {5, 1, -1}. Numbers outside 1 to 6 get a null pointer, which callers must check.
TEST_F(MultiPart, Bm0034BreakLooksFollowTheTable)
{
    const bm0034::BreakLook expected[] = {{3, 5, 0}, {2, 0, -1}, {4, 3, 1}, {1, 4, -1}, {0, 2, 2}, {5, 1, -1}};
    EXPECT_EQ(bm0034::BreakLookOf(0), nullptr);
    EXPECT_EQ(bm0034::BreakLookOf(7), nullptr);
    for (int n = 1; n <= 6; ++n) {
        const bm0034::BreakLook* l = bm0034::BreakLookOf(n);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->effect, expected[n - 1].effect) << n;
        EXPECT_EQ(l->key, expected[n - 1].key) << n;
        EXPECT_EQ(l->cue, expected[n - 1].cue) << n;
    }
}

// Follows part 2 from 3 hit points to 0: a first hit that counts, a second one frame later that is
// ignored, then two more with enough frames between them. Mesh, effect and drop are checked along
// the way.
TEST_F(MultiPart, Bm0035PartNeedsThreeCountedHitsFourFramesApart)
{
    using Recorder = cRecorder<bm0035>;
    MakeClassAs<Recorder>(ObjClasses::bm0035);
    const std::vector<std::string> meshes = {"c_NOTBREAK_", "c_BREAK00_T02_", "c_BREAK01_T02_", "c_BREAK00_T03_"};
    auto* b = MakeWith<Recorder>(kId0035, meshes);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->CanPartDrop(-1), 0);
    // Its volumes' hits do not count as hits of the attacking volume.
    for (int n = 0; n < b->partCount; ++n)
        EXPECT_EQ(b->GetPart(n)->volumes->silent, 1) << n;
    constexpr int kPart = 2;
    Hit(*b, bm0035::kAcceptedType, 1, kPart);
    Frames(*b, 1);
    EXPECT_EQ(b->GetPart(kPart)->hp, 2);
    // The intact mesh goes at the first hit, long before the break, while the mesh of part 3 stays
    // because the change is kept to the part that was hit.
    EXPECT_FALSE(IsShown(*b, "c_BREAK00_T02_")) << "the first hit hides the intact mesh";
    EXPECT_TRUE(IsShown(*b, "c_BREAK00_T03_"));
    // A first hit is recorded as the part number plus kFirstHitBase and the final break as the
    // bare part number, so the two can be told apart in the list.
    EXPECT_EQ(b->calls.effects, std::vector<int>{kPart + bm0035::kFirstHitBase});
    Hit(*b, bm0035::kAcceptedType, 1, kPart);
    Frames(*b, 1);
    EXPECT_EQ(b->GetPart(kPart)->hp, 2) << "inside the hit interval";
    // Lets the interval run out, so that the next hit is not ignored like the previous one.
    Frames(*b, 4);
    // Two counted hits take the part from 2 to 0. The five frames after each are longer than the
    // interval, so the second is not lost.
    for (int i = 0; i < 2; ++i) {
        Hit(*b, bm0035::kAcceptedType, 1, kPart);
        Frames(*b, 5);
    }
    EXPECT_EQ(b->IsBroken(kPart), 1);
    EXPECT_EQ(b->IsBroken(kPart + 1), 0);
    EXPECT_EQ(b->calls.effects.back(), kPart);
    // A break without a drop agrees with CanPartDrop, which answered 0 at the start.
    EXPECT_EQ(b->calls.drops, 0);
}

// A stand-in player that notes the freezes it is given.
class cFreezeNoter : public cBreakOnePart {
public:
    using cBreakOnePart::cBreakOnePart;
    void SetFreeze(float frames) override { freezes.push_back(frames); }
    std::vector<float> freezes;
};

// Two objects of the same class hit the same part, and only one of them is gPlayer. The freeze
// must depend on that identity and not on the attacker's type.
TEST_F(MultiPart, Bm0035FreezesThePlayerTwoFramesForItsHitsAndNoOtherAttacker)
{
    // Replaces bm0001 in the class table, so both the player and the other attacker made below
    // record their freezes.
    MakeClassAs<cFreezeNoter>(ObjClasses::bm0001);
    auto* player = MakeReady<cFreezeNoter>(kBm0001);
    ASSERT_NE(player, nullptr);
    cGameObj* const saved = gPlayer;
    gPlayer = player;
    const std::vector<std::string> meshes = {"c_NOTBREAK_", "c_BREAK00_T02_", "c_BREAK01_T02_"};
    auto* b = MakeWith<bm0035>(kId0035, meshes);
    ASSERT_NE(b, nullptr);
    constexpr int kPart = 2;
    cDmgWk& v = *b->GetPart(kPart)->volumes;
    Hit(*b, bm0035::kAcceptedType, 1, kPart);
    // Hit isn't told who attacks, so the owner is written to the volume afterwards, before the
    // frame that takes the hit in.
    v.attacker = &player->hitOwner;
    Frames(*b, 1);
    // Its own 2 frames beside the hit stop every breakable gives the player.
    ASSERT_FALSE(player->freezes.empty());
    // Only the first entry is compared, because the general hit stop may add entries of its own
    // behind it.
    EXPECT_EQ(player->freezes.front(), bm0035::kAttackerFreeze) << "the player's hit";
    const std::size_t given = player->freezes.size();
    Frames(*b, 12); // past the hit interval and the hit stop
    cFreezeNoter* other = MakeReady<cFreezeNoter>(kBm0001);
    ASSERT_NE(other, nullptr);
    Hit(*b, bm0035::kAcceptedType, 1, kPart);
    v.attacker = &other->hitOwner;
    Frames(*b, 1);
    // Three hit points less two counted hits leave 1. This shows that the second hit was really
    // taken, so the missing freeze isn't just a hit that was ignored.
    EXPECT_EQ(b->GetPart(kPart)->hp, 1) << "the other's hit counts";
    EXPECT_EQ(player->freezes.size(), given) << "not the player's hit";
    EXPECT_TRUE(other->freezes.empty()) << "no write into another attacker";
    // Puts the global back so that it no longer points at this test's object.
    gPlayer = saved;
}

// Both ids build the same class, as the shared name shows, so the same steps run for each: the
// intact look, the break of part 1, then the hiding of the cover meshes.
TEST_F(MultiPart, Bm0024CollisionLevelsAndSideMeshes)
{
    using Recorder = cRecorder<bm0024>;
    MakeClassAs<Recorder>(ObjClasses::bm0024);
    const std::vector<std::string> meshes = {"s_NOTBREAK_", "s_polymsh3", "s_BREAK00_T01_", "s_BREAK01_T01_",
                                             "s_BREAK00_T02_", "s_BREAK00_T14_"};
    for (std::uint32_t id : {kId0024, kId002a}) {
        auto* b = MakeWith<Recorder>(id, meshes);
        ASSERT_NE(b, nullptr);
        EXPECT_STREQ(b->GetName(), "bm0024") << std::hex << id;
        EXPECT_EQ(b->CanPartDrop(-1), 0);
        // Parts 1 to 14 have 1 hit point each, 14 together, so a total taken from the parts could
        // not be 10.
        EXPECT_EQ(b->hp, 10) << "the object's own, not the sum of its parts";
        EXPECT_TRUE(IsShown(*b, "s_polymsh3"));
        b->RequestBreak(1);
        Frames(*b, 1);
        EXPECT_EQ(b->calls.effects, std::vector<int>{100});
        EXPECT_TRUE(IsShown(*b, "s_BREAK01_T01_"));
        // The side mesh carries no part number and must stay through the break.
        EXPECT_TRUE(IsShown(*b, "s_polymsh3"));
        bm0024Ops::HideCoverMeshes(*b);
        // The meshes of parts 1 and 14 are gone, whichever stage they were in, while that of part
        // 2, the unbroken one and the side mesh remain.
        EXPECT_EQ(Shown(*b), (std::vector<std::string>{"s_NOTBREAK_", "s_polymsh3", "s_BREAK00_T02_"}));
    }
}

// The class works with a list of refused types, not accepted ones, so a type that isn't on it,
// such as 2, 3 or 5, gets through.
TEST_F(MultiPart, Bm003eRefusesTypesZeroOneAndFour)
{
    auto* b = MakeWith<bm003e>(kId003e, kBreakMeshes);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->flags.load() & cObj::kFlagCollision, 0u);
    EXPECT_EQ(b->HasPartOneHitKinds(-1), 1);
    for (int n = 0; n < 2; ++n) {
        const cDmgWk& v = *b->GetPart(n)->volumes;
        EXPECT_EQ(v.kind, kDmgWkBox) << n;
        // The parts start at bone 1: part 0 sits on bone 1 and part 1 on bone 2.
        EXPECT_EQ(b->GetPart(n)->node, b->GetBone(n + 1)) << n;
        for (int t : {0, 1, 4})
            EXPECT_EQ(v.IsRejectType(t), 1) << n << " type " << t;
        for (int t : {2, 3, 5})
            EXPECT_EQ(v.IsRejectType(t), 0) << n << " type " << t;
    }
}

// bm003e in room 0x310 (or elsewhere) with the two progress words
// installed.
class cRoomBm003e : public bm003e {
public:
    using bm003e::bm003e;
    // Static, so one value serves every instance and can be set before an object exists; the
    // initialisation already depends on it.
    inline static int inRoom = 1;

protected:
    int InRoom() const override { return inRoom; }
};

// Owns the two words and lends their addresses to the class for the length of a test. Both start
// at 0 for each test.
struct Bm003eWords : MultiPart {
    std::uint32_t first = 0, second = 0;
    void SetUp() override
    {
        MultiPart::SetUp();
        // Comes after the base's SetUp and before any object is made, so that kId003e builds the
        // class whose room can be chosen.
        MakeClassAs<cRoomBm003e>(ObjClasses::bm003e);
        cRoomBm003e::inRoom = 1;
        SetBm003eWords(&first, &second);
    }
    void TearDown() override
    {
        // The addresses are taken back before the fixture is destroyed, since they point at its
        // own members.
        SetBm003eWords(nullptr, nullptr);
        MultiPart::TearDown();
    }
};

// Bit 0x1 of the first word chooses how the second is read. When set, part 1 starts broken and
// part 0 follows bit 0x08; when clear, part 0 follows 0x10 and part 1 follows 0x20. So 0x30 gives
// 0 and 1 in the first case but 1 and 1 in the second.
TEST_F(Bm003eWords, ItsPartsStartAsTheRoomsTwoWordsKeepThem)
{
    const struct {
        std::uint32_t first, second;
        int part0, part1;
    } cases[] = {
        {0x1, 0x00, 0, 1}, {0x1, 0x08, 1, 1}, {0x1, 0x30, 0, 1}, {0x0, 0x10, 1, 0},
        {0x0, 0x20, 0, 1}, {0x0, 0x30, 1, 1}, {0x0, 0x08, 0, 0}, {0x0, 0x00, 0, 0},
    };
    for (const auto& c : cases) {
        first = c.first;
        second = c.second;
        auto* b = MakeWith<cRoomBm003e>(kId003e, kBreakMeshes);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->IsBroken(0), c.part0) << std::hex << c.first << " " << c.second;
        EXPECT_EQ(b->IsBroken(1), c.part1) << std::hex << c.first << " " << c.second;
        EXPECT_EQ(second, c.second) << "starting writes nothing";
    }
    // Outside the room, or without the words, they start whole.
    first = 0x1;
    // Bits 0x08, 0x10 and 0x20 together: had the words been read, both parts would start broken
    // whatever the first word held.
    second = 0x38;
    cRoomBm003e::inRoom = 0;
    auto* away = MakeWith<cRoomBm003e>(kId003e, kBreakMeshes);
    ASSERT_NE(away, nullptr);
    EXPECT_EQ(away->IsBroken(-1), 0);
    // Back in the room, so the absent words are the only reason left for the parts to start whole.
    cRoomBm003e::inRoom = 1;
    SetBm003eWords(nullptr, nullptr);
    auto* none = MakeWith<cRoomBm003e>(kId003e, kBreakMeshes);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->IsBroken(-1), 0);
}

// The break happens in the object's frame, but the shared word changes only in SerialUpdate. The
// bit is the one the start reads back: 0x10 or 0x20 for parts 0 and 1, or 0x08 for part 0 when the
// first word has 0x1. Part 1 has no row for that case because it starts broken there.
TEST_F(Bm003eWords, ABreakIsWrittenToTheSecondWordAtTheSerialPointOnly)
{
    const struct {
        std::uint32_t first;
        int part;
        std::uint32_t second;
    } cases[] = {{0x0, 0, 0x10}, {0x0, 1, 0x20}, {0x1, 0, 0x08}};
    for (const auto& c : cases) {
        first = c.first;
        second = 0;
        auto* b = MakeWith<cRoomBm003e>(kId003e, kBreakMeshes);
        ASSERT_NE(b, nullptr);
        // The part must start whole, or the request below would break nothing and leave nothing to
        // write.
        ASSERT_EQ(b->IsBroken(c.part), 0);
        b->RequestBreak(c.part);
        Frames(*b, 1);
        ASSERT_EQ(b->IsBroken(c.part), 1) << c.part;
        EXPECT_EQ(second, 0u) << "written from the object's worker";
        b->SerialUpdate();
        EXPECT_EQ(second, c.second) << std::hex << c.first << " part " << c.part;
        b->SerialUpdate();
        EXPECT_EQ(second, c.second) << "written once";
    }
    // Outside the room nothing is written.
    cRoomBm003e::inRoom = 0;
    first = second = 0;
    auto* away = MakeWith<cRoomBm003e>(kId003e, kBreakMeshes);
    ASSERT_NE(away, nullptr);
    away->RequestBreak(0);
    Frames(*away, 1);
    // The serial step is run here too, so the word stays 0 because of the room and not because the
    // write was never due.
    away->SerialUpdate();
    EXPECT_EQ(second, 0u);
}

} // namespace

// bm0034's own per-mesh fade: each mesh but mesh 6 steps 0.04 toward 0.2
// while it hides the player and is drawn first meanwhile; with the eye at
// the clear spot none fades.
TEST_F(MultiPart, Bm0034FadesEachMeshButMeshSixTowardItsCoveredAlpha)
{
    // Eight meshes, so that there is one on either side of the unfaded mesh 6.
    std::vector<std::string> meshes;
    for (int i = 0; i < 8; ++i)
        meshes.push_back("all_" + std::to_string(i));
    auto* b = MakeWith<bm0034>(kId0034, meshes);
    ASSERT_NE(b, nullptr);
    // With the object at the origin, the box corners read from mesh 0 below can serve directly as
    // world positions for the sight line.
    b->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    b->UpdateMatrices();
    for (int i = 0; i < b->GetMeshCount(); ++i)
        b->GetMesh(i)->SetDrawFlag4000000();
    const cModelMesh* m0 = b->GetMesh(0);
    const D3DXVECTOR3 hi = m0->GetBoxCorner0(), lo = m0->GetBoxCorner1(), c = (hi + lo) * 0.5f;
    // Counted from the box centre, the full depth plus 5 puts both ends of the line well outside
    // the box, so the line crosses the whole mesh.
    const float reach = (hi.z - lo.z) + 5.0f;
    // Builds a line along z through the box centre; shift moves the whole line without changing
    // its length or direction.
    const auto sight = [&](const D3DXVECTOR3& shift) {
        return ObjOcclusionFade::MakeSight(c + shift + D3DXVECTOR3(0.0f, 0.0f, -reach),
                                           c + shift + D3DXVECTOR3(0.0f, 0.0f, reach));
    };
    b->FadeBy(sight(D3DXVECTOR3(0.0f, 0.0f, 0.0f)));
    for (int i = 0; i < b->GetMeshCount(); ++i) {
        const bool fades = i != bm0034::kUnfadedMesh;
        // One step takes 1.0 to 0.96. Mesh 6 keeps both its alpha and its sort value although the
        // same line is tested.
        EXPECT_FLOAT_EQ(b->GetMesh(i)->GetFadeAlpha(), fades ? 0.96f : 1.0f) << i;
        EXPECT_EQ(b->GetMesh(i)->GetSortBias(), fades ? bm0034::kSeeThroughSort : 0) << i;
    }
    // From 1.0 to 0.2 is 0.8, or 20 steps of 0.04. Forty more calls go well past that and show
    // that the alpha stops at the covered value.
    for (int f = 0; f < 40; ++f)
        b->FadeBy(sight(D3DXVECTOR3(0.0f, 0.0f, 0.0f)));
    EXPECT_FLOAT_EQ(b->GetMesh(0)->GetFadeAlpha(), bm0034::kCoveredAlpha);
    // Out of the sight they come back 0.04 a frame, opaque and sorted again
    // once at 1.
    const D3DXVECTOR3 away(1000.0f, 0.0f, 0.0f);
    b->FadeBy(sight(away));
    EXPECT_FLOAT_EQ(b->GetMesh(0)->GetFadeAlpha(), bm0034::kCoveredAlpha + 0.04f);
    // From 0.24 to 1.0 takes 19 more steps; thirty show that it stops at 1.
    for (int f = 0; f < 30; ++f)
        b->FadeBy(sight(away));
    EXPECT_FLOAT_EQ(b->GetMesh(0)->GetFadeAlpha(), 1.0f);
    EXPECT_EQ(b->GetMesh(0)->GetSortBias(), 0);
    // The eye near the clear spot keeps them opaque.
    b->Position() = D3DXVECTOR4(bm0034::kClearSpotX - c.x, 0.0f, bm0034::kClearSpotZ - c.z - reach, 1.0f);
    b->UpdateMatrices();
    const D3DXVECTOR3 at(b->Position().x, 0.0f, b->Position().z);
    b->FadeBy(sight(at));
    EXPECT_FLOAT_EQ(b->GetMesh(0)->GetFadeAlpha(), 1.0f);
}
