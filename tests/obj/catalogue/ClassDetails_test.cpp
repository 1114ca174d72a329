// The classes' own construction and small bodies: the breakables' pieces
// and piece addressing, the gimmick layers' defaults, the set pieces'
// first words and links, the view doubles, the pickups' switch, the
// default class and the ic objects' companion.

#include "obj/catalogue/ObjClassFixture.h"

#include "file/ObjPackTables.h"
#include "gimmick/base/cGimmickObj.h"
#include "gimmick/base/cHolderObj.h"
#include "gimmick/base/cBrPartsObj.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjHeap.h"
#include "obj/ObjSpawnInfo.h"
#include "prop/scene/display/es0711.h"
#include "obj/catalogue/ObjSmallClasses.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "prop/item/cItemPickup.h"
#include "prop/scene/cScenePropObj.h"
#include "obj/catalogue/ic0001.h"
#include "prop/break/cBreakObj.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

namespace {

// Makes single objects by id and checks what construction alone leaves in them, then calls a few
// methods directly and reads the fields they change. Member counts are proved by probing:
// ObjClassMember answers null past the last member of a kind, so a test asks for the last index
// and the one after it. Most tests need only the object manager's heap. The last one also swaps in
// its own pack tables and factory row, which are process-wide, and takes both out again before it
// ends.
struct ClassDetails : ObjClassFixture {};

TEST_F(ClassDetails, BreakablesHoldTheirPiecesAtTheirDefaults)
{
    // Pieces and damage volumes are counted apart because they need not match: 0xC0031 has one
    // piece and no volume, 0xC0100 one piece and nine volumes.
    struct cCase {
        std::uint32_t id;
        int pieces;
        int damageVolumes;
    };
    const cCase cases[] = {{0xC0030, 40, 40}, {0xC0024, 15, 15}, {0xC002A, 15, 15}, {0xC0035, 13, 13},
                           {0xC0034, 7, 7},   {0xC003E, 2, 2},   {0xC0510, 20, 20}, {0xC0001, 1, 1},
                           {0xC0031, 1, 0},   {0xC0100, 1, 9},   {0x5000D, 1, 1},   {0xC003D, 1, 1}};
    for (const cCase& c : cases) {
        auto* b = Make<cBreakObj>(c.id);
        ASSERT_NE(b, nullptr) << std::hex << c.id;
        EXPECT_EQ(b->partCount, c.pieces) << std::hex << c.id;
        // Holds in both directions: a one-piece breakable must be a cBreakObjSingle, and one with
        // more pieces must not be.
        EXPECT_EQ(c.pieces == 1, dynamic_cast<cBreakObjSingle*>(b) != nullptr) << std::hex << c.id;
        // For nine volumes this asks for index 8, which must exist. For none the index is -1 and
        // the result is compared with b, which a null answer also differs from, so the next line
        // carries that case: index 0 must be null.
        EXPECT_NE(ObjClassMember(*b, ObjMem::DmgWk, c.damageVolumes - 1), c.damageVolumes > 0 ? nullptr : b);
        EXPECT_EQ(ObjClassMember(*b, ObjMem::DmgWk, c.damageVolumes), nullptr) << std::hex << c.id;
        for (int i = 0; i < b->partCount; ++i) {
            const BreakObjData& p = b->parts[i];
            EXPECT_EQ(p.stage, 0);
            EXPECT_EQ(p.stageCount, 1);
            EXPECT_EQ(p.number, -1);
            EXPECT_EQ(p.hitInterval, 3.0f);
            EXPECT_EQ(p.nearRangeSq, 400.0f);
            EXPECT_EQ(p.pushRadius, 1.0f);
            EXPECT_EQ(p.pushStrength, 0.5f);
            EXPECT_EQ(p.hp, 1);
            EXPECT_EQ(p.maxHp, 1);
            EXPECT_EQ(p.hitWait, 3.0f);
            EXPECT_EQ(p.flags, 0u);
        }
        EXPECT_EQ(b->CanTakeDamage(b->GetPart(0)), 1);
        // No id name: the hit cues play nothing.
        EXPECT_EQ(b->PlayHitSeDefault(b->GetPart(0)), 0);
        EXPECT_EQ(b->PlayHitSeGroup5(b->GetPart(0)), 0);
    }
}

// Piece arguments are an index, or -1 for all pieces; other values outside the range must change
// nothing.
TEST_F(ClassDetails, PieceIndexMinusOneAddressesEveryPiece)
{
    auto* b = Make<cBreakObj>(0xC0024);
    ASSERT_NE(b, nullptr);
    struct cStep {
        float frames;
        int piece;
        std::vector<float> after; // hit intervals of pieces 0, 3, 14
    };
    // The steps build on each other on one object of 15 pieces. -1 sets all to 5, then piece 3
    // alone goes to 7. 15 and -2 lie just outside the range and leave 5, 7, 5 as it was, and 14,
    // the last valid index, takes the 1. Reordering the steps changes the expected values.
    const cStep steps[] = {{5.0f, -1, {5, 5, 5}}, {7.0f, 3, {5, 7, 5}}, {9.0f, 15, {5, 7, 5}},
                           {9.0f, -2, {5, 7, 5}}, {1.0f, 14, {5, 7, 1}}};
    for (const cStep& s : steps) {
        b->SetPartHitInterval(s.frames, s.piece);
        EXPECT_EQ(b->parts[0].hitInterval, s.after[0]) << s.piece;
        EXPECT_EQ(b->parts[3].hitInterval, s.after[1]) << s.piece;
        EXPECT_EQ(b->parts[14].hitInterval, s.after[2]) << s.piece;
    }
    int touched = 0;
    b->SetPartFlags(BreakObjData::kMuted, -1);
    for (int i = 0; i < b->partCount; ++i)
        touched += (b->parts[i].flags & BreakObjData::kMuted) != 0 ? 1 : 0;
    EXPECT_EQ(touched, 15);
    // Only piece 3 loses the mute that the -1 call gave to all 15, so its neighbour 4 must still
    // be silent.
    b->UnmutePart(3);
    EXPECT_EQ(b->IsPartAudible(3), 1);
    EXPECT_EQ(b->IsPartAudible(4), 0);
    // One past the last piece and -2 both give null, so a caller with an unchecked index has to
    // test the result.
    EXPECT_EQ(b->GetPart(15), nullptr);
    EXPECT_EQ(b->GetPart(-2), nullptr);

    // The single part's operations reach its one part; a cloth push needs a cloth.
    auto* one = Make<cBreakObjSingle>(0xC0001);
    ASSERT_NE(one, nullptr);
    one->SetPartHitIntervalAll(2.5f);
    one->SetPartClothPushAll(0, 4.0f, 6.0f);
    EXPECT_EQ(one->parts[0].hitInterval, 2.5f);
    EXPECT_EQ(one->parts[0].pushRadius, 1.0f);
    EXPECT_EQ(one->parts[0].flags & BreakObjData::kClothPush, 0u);
    one->SetPartColorFAll(1.0f, 0.5f, 0.25f);
    // Compares the whole flags word, so it also shows that the hit interval and cloth push calls
    // before it left no flag behind.
    EXPECT_EQ(one->parts[0].flags, BreakObjData::kColourSet);

    // The placements' hook breaks every piece to its last stage.
    ObjBreakPieces(b, -1);
    // These pieces have a single stage, so breaking to the last one means stage 1 with no hit
    // points left.
    for (int i = 0; i < b->partCount; ++i) {
        EXPECT_EQ(b->parts[i].stage, 1);
        EXPECT_EQ(b->parts[i].state, BreakObjData::kLastStageWait);
        EXPECT_EQ(b->parts[i].hp, 0);
    }
    // The stage comes first and the piece second: piece 3 goes back to stage 0 and regains its hit
    // point, while piece 2 stays broken.
    b->SetBreakStage(0, 3);
    EXPECT_EQ(b->parts[3].stage, 0);
    EXPECT_EQ(b->parts[3].hp, 1);
    EXPECT_EQ(b->parts[2].stage, 1);
    ObjBreakPieces(Make(0x50000), -1); // not a breakable: nothing happens
    // Their release-pieces hook puts them back whole.
    ObjReleasePieces(b, -1);
    for (int i = 0; i < b->partCount; ++i) {
        EXPECT_EQ(b->parts[i].stage, 0);
        EXPECT_EQ(b->parts[i].state, BreakObjData::kEnterIdle);
        EXPECT_EQ(b->parts[i].hp, b->parts[i].maxHp);
    }
    // No expectation follows; for an object that is no breakable the call just has to return.
    ObjReleasePieces(Make(0x50000), -1);
}

TEST_F(ClassDetails, GimmickLayersStartAtTheirDefaults)
{
    auto* holder = Make<cHolderObj>(0x50003);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->effectObject.Get(), nullptr);
    EXPECT_EQ(holder->heldObject.Get(), nullptr);
    EXPECT_EQ(holder->progressFlag, -1);
    // -1 stands for no bone here, since 0 would be a valid index.
    EXPECT_EQ(holder->holdBone, -1);
    EXPECT_EQ(holder->offsetPosition, D3DXVECTOR4(0, 0, 0, 1));
    EXPECT_EQ(holder->offsetRotation, D3DXVECTOR4(0, 0, 0, 1));

    struct cParts {
        std::uint32_t id;
        int capacity;
    };
    for (const cParts& c : {cParts{0x501B9, 24}, cParts{0x501B4, 40}, cParts{0x501BB, 40}, cParts{0x501BD, 40}}) {
        auto* parts = Make<cBrPartsObj>(c.id);
        ASSERT_NE(parts, nullptr) << std::hex << c.id;
        EXPECT_EQ(parts->partCount, static_cast<std::uint32_t>(c.capacity));
        EXPECT_EQ(parts->GetFadeStep(), 0.05f);
        // The part arrays live in the object, before its member block.
        const auto* end = reinterpret_cast<const std::byte*>(parts->partRecords + parts->partCount);
        // A class may have no DmgWk member, in which case there is nothing to compare. Otherwise
        // the first one must start at or after the address past the last record, which for 0x501B9
        // is partRecords + 24.
        if (void* first = ObjClassMember(*parts, ObjMem::DmgWk, 0)) {
            EXPECT_GE(static_cast<const std::byte*>(first), end) << std::hex << c.id;
        }
    }

    cObj* spawner = Make(0x50410);
    ASSERT_NE(spawner, nullptr);
    // Indices 0 to 5 must exist and 6 must not, so the object carries exactly six spawn infos,
    // each already at its defaults.
    for (int i = 0; i < 6; ++i) {
        auto* s = static_cast<ObjSpawnInfo*>(ObjClassMember(*spawner, ObjMem::SpawnInfo, i));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->dropItem, -1);
        EXPECT_EQ(s->scale[1], 1.0f);
        EXPECT_EQ(s->lightMode, ObjSpawnInfo::kLightModeNone);
        EXPECT_EQ(s->position, D3DXVECTOR4(0, 0, 0, 1));
    }
    EXPECT_EQ(ObjClassMember(*spawner, ObjMem::SpawnInfo, 6), nullptr);

    cObj* big = Make(0x50501);
    ASSERT_NE(big, nullptr);
    // Index 76 is the last of each kind, which makes 77 damage volumes and 77 Esp members.
    for (ObjMem::eKind k : {ObjMem::DmgWk, ObjMem::Esp}) {
        EXPECT_NE(ObjClassMember(*big, k, 76), nullptr);
        EXPECT_EQ(ObjClassMember(*big, k, 77), nullptr);
    }
}

TEST_F(ClassDetails, RoomMotionObjectsPlayTheirMotionOnce)
{
    // Two runs with the same model that differ only in KeepOperating: without it the object
    // finishes by itself, with it the object stays in the operate action.
    for (bool hold : {false, true}) {
        auto* m = Make<cGimmickObj>(0x50300);
        ASSERT_NE(m, nullptr);
        GiveModel(*m, 5);
        ASSERT_EQ(m->LoadOwnModel(), 1);
        m->GimmickFlags = hold ? cGimmickObj::KeepOperating : 0;
        m->StartOperate();
        EXPECT_EQ(m->action, cGimmickObj::kActionOperate);
        int frames = 0;
        // The limit of 20 updates is what ends the held run, which does not leave kActionOperate.
        // It also stops the other run from looping forever if its motion never finishes.
        while (m->action == cGimmickObj::kActionOperate && frames < 20) {
            m->Update();
            ++frames;
        }
        if (hold) {
            EXPECT_EQ(m->action, cGimmickObj::kActionOperate);
        } else {
            EXPECT_EQ(m->action, cGimmickObj::kActionDone);
            // Four to six updates allow one either side of the 5 given to GiveModel.
            EXPECT_LE(frames, 6);
            EXPECT_GE(frames, 4);
        }
        // The reset must reach idle from both ends, from done in the first run and from a still
        // running operation in the second.
        m->ResetToStart();
        EXPECT_EQ(m->action, cGimmickObj::kActionIdle);
    }
}

TEST_F(ClassDetails, SetPiecesStartWithTheirWordsAndLinks)
{
    for (std::uint32_t id : {0x61100u, 0x61105u, 0x61109u}) {
        auto* o = Make<et1100>(id);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->firstWord, -1);
        EXPECT_EQ(o->words[0], 0u);
    }

    // A deleted et0009 leaves its target's reference list.
    cObj* target = Make(0x50000);
    // Created straight from the factory, because the test itself ends this object with
    // Destroy(true) below.
    cObj* follower = ObjFactoryCreate(ObjManager::Heap(), 0x60009);
    ASSERT_NE(follower, nullptr);
    auto* ref = static_cast<cObjRef*>(ObjClassMember(*follower, ObjMem::ObjRef, 0));
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(ref->Get(), nullptr);
    ref->Set(target);
    // The list links the reference itself, and that reference lies inside the follower's block. If
    // it stayed linked after the follower's deletion, the target's head would point into freed
    // memory.
    EXPECT_EQ(target->GetHead(), ref);
    follower->Destroy(true);
    EXPECT_EQ(target->GetHead(), nullptr);

    // es0711 passes the same call to each link, skipping empty ones.
    auto* group = Make<es0711>(0xB0711);
    ASSERT_NE(group, nullptr);
    cObj* a = Make(0x50000);
    cObj* b = Make(0x50000);
    // Links 0 and 8 are set and those between stay empty, so the calls below have to step over
    // gaps and not stop at the first empty link.
    group->links[0].Set(a);
    group->links[8].Set(b);
    group->Disable();
    EXPECT_NE(a->flags.load() & cObj::kFlagDisabled, 0u);
    EXPECT_NE(b->flags.load() & cObj::kFlagDisabled, 0u);
    group->Enable();
    EXPECT_EQ(a->flags.load() & cObj::kFlagDisabled, 0u);
    EXPECT_EQ(b->flags.load() & cObj::kFlagDisabled, 0u);
    EXPECT_EQ(group->flags.load() & cObj::kFlagDisabled, 0u);
}

TEST_F(ClassDetails, ViewDoublesCarryTheDoubledMembers)
{
    struct cCase {
        std::uint32_t view;
        std::uint32_t doubled;
    };
    const cCase cases[] = {{0xA0519, 0x20091}, {0xA0500, 0x20000}, {0xA0527, 0x20000}, {0xA0202, 0xB0001},
                           {0xA0003, 0x10035}, {0xA0603, 0x20400}, {0xA0518, 0x20090}, {0xA0526, 0x20090}};
    for (const cCase& c : cases) {
        cObj* v = Make(c.view);
        cObj* d = Make(c.doubled);
        ASSERT_NE(v, nullptr);
        ASSERT_NE(d, nullptr);
        const ObjClass* vc = ObjClassOf(*v);
        ASSERT_NE(vc, nullptr);
        // Compares the class descriptors by address: the view class must name the very descriptor
        // that the doubled id's object reports.
        EXPECT_EQ(vc->doubled, ObjClassOf(*d)) << std::hex << c.view;
        // Walks each kind until both objects answer null at the same index. With three members of
        // a kind, 0 to 2 must exist in both and 3 in neither; one member more on either side fails
        // the assertion. Up to 100 indices per kind are compared.
        for (int k = 0; k < ObjMem::kKinds; ++k)
            for (int n = 0; n < 100; ++n) {
                const auto kind = static_cast<ObjMem::eKind>(k);
                ASSERT_EQ(ObjClassMember(*v, kind, n) == nullptr, ObjClassMember(*d, kind, n) == nullptr);
                if (ObjClassMember(*v, kind, n) == nullptr)
                    break;
            }
        // A double may add words of its own but must not be smaller than what it doubles.
        EXPECT_GE(ObjClassBlockSize(*vc), ObjClassBlockSize(*ObjClassOf(*d)));
        // The double's own words read zero.
        if (auto* g = dynamic_cast<cViewDouble<cEnemyObj>*>(v)) {
            // Reached only by doubles built on cEnemyObj; for the others the cast gives null.
            for (std::uint32_t w : g->viewWords)
                EXPECT_EQ(w, 0u);
        }
    }
    // Both ids double 0x20090, yet each has its own create function, so the two classes must not
    // be merged into one.
    EXPECT_NE(ObjFactoryLookup(0xA0518).create, ObjFactoryLookup(0xA0526).create);
}

// An object whose words its constructor leaves as the block had them.
class cZeroProbe : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    // Keep this without an initializer: with one, the zero check would pass whatever the block
    // held before.
    std::uint32_t untouched[64];
};
// The members follow the object in its block, so the block is larger than sizeof(cZeroProbe).
constexpr ObjClass kZeroProbe{"zero_probe", ObjBase::GameObj, nullptr, ObjClassMakeAs<cZeroProbe>,
                              {{ObjMem::AtHit, 2}, {ObjMem::DmgWk}}};

// A made object starts on a zero block, though the block was another's,
// written over and freed just before: the words its constructor leaves read
// zero, and its members are built on zero.
TEST_F(ClassDetails, MadeObjectsStartOnAZeroBlock)
{
    cObjHeap& heap = ObjManager::Heap();
    std::size_t size = 0;
    // With a null heap nothing is made; the call only reports the size of the block it would need.
    EXPECT_EQ(ObjClassMakeAs<cZeroProbe>(nullptr, kZeroProbe, &size), nullptr);
    ASSERT_GT(size, sizeof(cZeroProbe));
    for (int round = 0; round < 4; ++round) {
        // Same size as the block the object will ask for, so that the heap can hand the freed
        // memory straight back. The reuse itself is not asserted.
        void* dirty = heap.GetHeap()->Alloc(size, Hw::kObjectAlignment, Hw::kAllocNormal);
        ASSERT_NE(dirty, nullptr);
        // A nonzero pattern in every byte makes any leftover visible to the byte check below.
        std::memset(dirty, 0xAB, size);
        Hw::Free(dirty);
        cObj* o = ObjClassMakeAs<cZeroProbe>(&heap, kZeroProbe, nullptr);
        ASSERT_NE(o, nullptr);
        auto* probe = dynamic_cast<cZeroProbe*>(o);
        ASSERT_NE(probe, nullptr);
        const auto* words = reinterpret_cast<const std::byte*>(probe->untouched);
        for (std::size_t i = 0; i < sizeof(probe->untouched); ++i)
            ASSERT_EQ(words[i], std::byte{0}) << "round " << round << " byte " << i;
        EXPECT_NE(ObjClassMember(*o, ObjMem::AtHit, 1), nullptr);
        EXPECT_NE(ObjClassMember(*o, ObjMem::DmgWk, 0), nullptr);
        // Dirties the object's own words before it is deleted, so the next round may also meet the
        // remains of a real object.
        std::memset(probe->untouched, 0xAB, sizeof(probe->untouched));
        o->Destroy(true);
    }
}

// In the results, command 0 leads to action 7 and command 1 to action 6, for the variant-shown
// item only.
TEST_F(ClassDetails, ShowCommandsMoveOnlyVariantShownPickupsAndTheDefaultClassIgnoresTwo)
{
    struct cCase {
        std::uint32_t id;
        int command;
        bool live;
        int action;
    };
    // 0x90202's row shows a variant (flag 0x2); 0x90001's does not. A
    // concealed item is inactive and still takes the command.
    const cCase cases[] = {{0x90202, 0, true, 7},  {0x90202, 1, true, 6},   {0x90202, 2, true, 99},
                           {0x90202, -1, true, 99}, {0x90202, 1, false, 6},  {0x90202, 0, false, 7},
                           {0x90001, 0, true, 99},  {0x90001, 1, true, 99}};
    for (const cCase& c : cases) {
        auto* p = Make<cItemPickup>(c.id);
        ASSERT_NE(p, nullptr);
        p->FindDefinition();
        // 99 is a marker: an action still at 99 after SetSwitch means the command was ignored, as
        // for 2 and -1.
        p->SetAction(0, 99, 3, 0);
        if (!c.live)
            p->Deactivate();
        p->SetSwitch(c.command);
        EXPECT_EQ(p->action, c.action) << std::hex << c.id << " " << c.command << " " << c.live;
        // An inactive item changes its action on the command but must not become ready through it.
        EXPECT_EQ(p->IsItemReady(), c.live ? 1 : 0);
    }
    EXPECT_EQ(dynamic_cast<cItemPickup*>(Make(0x90000)), nullptr);
    EXPECT_NE(dynamic_cast<cItemObj*>(Make(0x90000)), nullptr);

    cObj* plain = Make(0x2FFFF);
    ASSERT_NE(plain, nullptr);
    auto* g = dynamic_cast<cGameObj*>(plain);
    ASSERT_NE(g, nullptr);
    // The whole flags word is kept, so any bit that command 2 changed would show.
    const std::uint32_t flags = plain->flags.load();
    g->SetSwitch(2);
    EXPECT_EQ(plain->flags.load(), flags);
    EXPECT_EQ(ObjClassOf(*plain), nullptr);

    // The first gm0058 row and es0095 create their own props; an absent es
    // id the plain prop.
    for (std::uint32_t id : {0x50058u, 0xB0095u, 0xB0012u})
        EXPECT_NE(dynamic_cast<cScenePropObj*>(Make(id)), nullptr) << std::hex << id;
    // Both are scene props, but 0xB0095 must have a class of its own and not share the one that
    // stands in for an absent id.
    EXPECT_NE(ObjClassOf(*Make(0xB0095)), ObjClassOf(*Make(0xB0012)));
}

TEST_F(ClassDetails, IcObjectsMakeOneCompanionAndRetireIt)
{
    // Static because the create function below is a lambda without captures, as a plain function
    // pointer requires, and so cannot reach a local vector. It outlives the test body, hence the
    // clear.
    static std::vector<cObj*> companions;
    companions.clear();
    const std::vector<int> noPack = {0xD0001, 0xD00F0, -1};
    cObjPackTables tables = ObjPackTables::Get();
    tables.noPackIds = noPack.data();
    // The table and its id list are locals passed by address, so they are taken out of use again
    // with Set(nullptr) before the test returns.
    ObjPackTables::Set(&tables);
    class cCompanion : public cGameObj {
    public:
        int Init() override { return 1; }
    };
    static ObjFactoryRow rows[] = {{0xD00F0, [](cObjHeap& heap) -> cObj* {
                                        cObj* o = ObjNew<cCompanion>(heap.GetHeap());
                                        companions.push_back(o);
                                        return o;
                                    },
                                    9}};
    ObjFactorySetExtraRows(rows, 1);

    auto* ic = Make<ic0001>(0xD0001);
    ASSERT_NE(ic, nullptr);
    EXPECT_EQ(ic->Init(), 0); // no model
    GiveModel(*ic);
    ASSERT_EQ(ic->Init(), 1);
    EXPECT_EQ(ic->Position(), D3DXVECTOR4(0, 0, 10, 1));
    ic->CreateChildren();
    ASSERT_EQ(companions.size(), 1u);
    EXPECT_EQ(ic->companion.Get(), companions[0]);
    ic->Release();
    // Retiring does not delete at once: the object can still be read here, while the owner's
    // reference is already empty.
    EXPECT_TRUE(companions[0]->IsRetired());
    EXPECT_EQ(ic->companion.Get(), nullptr);

    // The companion's own class makes nothing more.
    ObjFactorySetExtraRows(nullptr, 0);
    auto* own = Make<ic0001>(0xD00F0);
    ASSERT_NE(own, nullptr);
    own->CreateChildren();
    EXPECT_EQ(companions.size(), 1u);
    EXPECT_EQ(own->companion.Get(), nullptr);
    ObjManager::PurgeAllLists();
    ObjPackTables::Set(nullptr);
}

} // namespace
