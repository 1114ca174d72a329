/*
 * Loads hand-built collision blocks into the mesh manager and checks what can be found, moved, hit
 * and released afterwards. Blocks enter singly, as room members or as parts bound to a fake owner;
 * the tests then change owner matrices, marks or group bits, call UpdateAll or Prune, and read the
 * result back through the instances. The manager is global state, so the fixture starts it before
 * each test and shuts it down after, and the counts and instance numbers asserted rely on that
 * fresh start. Updates are judged against a slow reference that works from the block's own tables
 * and must agree bit for bit.
 */
#include "hit/ColGroupSets.h"
#include "hit/ColLeafList.h"
#include "hit/ColMeshManager.h"
#include "hit/cColck.h"
#include "hit/cHitScr.h"

#include "fixtures/FakeMeshOwner.h"
#include "file/cDatPack.h"
#include "fixtures/ColWriter.h"
#include "fixtures/Corruption.h"
#include "fixtures/DatWriter.h"
#include "hw/memory/HwHeapOs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

using namespace fixtures;
using fixtures::cFakeMeshOwner;

namespace {

// The heap has to exist before the manager starts on it, and TearDown shuts the manager down
// before the fixture's members are destroyed, so root_ outlives everything the manager took from
// it.
class ColMeshTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 64 << 20 is 67,108,864. The fatal asserts matter here: when one fails in SetUp, the test
        // body is not run against a manager that did not start.
        ASSERT_EQ(root_.Create(64 << 20), 1);
        ASSERT_EQ(ColMeshManager::Startup(&root_), 1);
    }
    void TearDown() override { ColMeshManager::Shutdown(); }

    Hw::cHeapSystem root_;
};

// A floor of n by n quads has 2 * n * n faces, so the default of 2 gives 8 faces, numbered 0 to 7.
Bytes Floor(int n = 2) { return BuildColBlock(ColFloor(n)); }

// A skinned strip: vertex v follows bone (v % 3) with weight 100, or bones 1
// and 2 at 60 / 40 for every fourth vertex; one group per bone.
ColBlockSpec SkinnedStrip()
{
    ColBlockSpec spec = ColFloor(3);
    spec.skinned = true;
    spec.weights.resize(spec.vertices.size());
    // Vertices 3, 7, 11 and so on take the two-bone split; the others take one whole weight, as
    // vertex 4 does with bone 4 % 3 = 1. Slots left alone keep the bone number 255, which ends a
    // vertex's influences.
    for (std::size_t v = 0; v < spec.vertices.size(); ++v) {
        ColSkinWeightSpec& w = spec.weights[v];
        if (v % 4 == 3) {
            w.bone[0] = 1, w.weight[0] = 60, w.bone[1] = 2, w.weight[1] = 40;
        } else {
            w.bone[0] = static_cast<std::uint8_t>(v % 3), w.weight[0] = 100;
        }
    }
    spec.groups.resize(3);
    // Faces are dealt out in turn, so the 18 faces give each group six. The group a face lands in
    // does not depend on the bones that move its vertices, so updating one group moves vertices by
    // several bones.
    for (std::uint32_t f = 0; f < spec.faces.size(); ++f)
        spec.groups[f % 3].faces.push_back(f);
    for (int g = 0; g < 3; ++g)
        spec.groups[g].bone = static_cast<std::int16_t>(g);
    return spec;
}

// Transforms a point, translation included, with D3DX's row-vector convention: in a product of
// matrices the leftmost acts first. Directions need D3DXVec3TransformNormal instead.
D3DXVECTOR3 Through(const D3DXVECTOR3& p, const D3DXMATRIX& m)
{
    D3DXVECTOR3 out;
    D3DXVec3TransformCoord(&out, &p, &m);
    return out;
}

// The tolerance is absolute and per component, which suits the small coordinates used here.
// Non-fatal expectations let a loop go on and report each vertex that differs.
void ExpectNear(const D3DXVECTOR3& a, const D3DXVECTOR3& b, const char* what)
{
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

} // namespace

TEST_F(ColMeshTest, RoomMembersRegisterEveryBlockThatReads)
{
    const Bytes member = BuildColContainer({Floor(), BuildColBlock(ColWall()), BuildColBlock(ColStairs())});
    // LoadRoom hands back the instance of the last block it registered. Numbers start at 0, so the
    // third block has number 2.
    cHitScr* last = ColMeshManager::LoadRoom(member.data(), member.size(), nullptr, 0, 0x201);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(ColMeshManager::GetCount(), 3);
    EXPECT_EQ(last->GetRoom(), 0x201);
    EXPECT_EQ(last->GetNumber(), 2);
    // The letters are not tested, but "err" registers nothing.
    Bytes other = member;
    other[0] = 'x';
    EXPECT_NE(ColMeshManager::LoadRoom(other.data(), other.size(), nullptr, 0, 0x202), nullptr);
    Bytes err = member;
    err[0] = 'e', err[1] = 'r', err[2] = 'r';
    // The refused member changes nothing: the count below stays at 3 + 3 = 6.
    EXPECT_EQ(ColMeshManager::LoadRoom(err.data(), err.size(), nullptr, 0, 0x203), nullptr);
    EXPECT_EQ(ColMeshManager::GetCount(), 6);
    ColMeshManager::RemoveRoom(0x201);
    EXPECT_EQ(ColMeshManager::GetCount(), 3);
    // Removing the first room takes numbers 0 to 2 with it. Number 3, the first block of the
    // second room, keeps its number although it now stands first in the list.
    EXPECT_EQ(ColMeshManager::FindByNumber(0), nullptr);
    EXPECT_NE(ColMeshManager::FindByNumber(3), nullptr);
    ColMeshManager::RemoveRoom(0x202);
    EXPECT_EQ(ColMeshManager::GetCount(), 0);
}

TEST_F(ColMeshTest, ARoomBlockThatFailsIsSkippedAndTheRestCollide)
{
    const Bytes floor = Floor();
    const Bytes wall = BuildColBlock(ColWall());
    Bytes bad = floor;
    // Damages one field so that this block fails to load while the container around it stays
    // readable.
    SetLE32(bad, 0x24, 0xFFFFFF00u);
    ColckList::Startup();
    struct Case {
        const char* what;
        std::vector<Bytes> blocks;
        int registered;
        bool floorHit;
    } cases[] = {
        {"first bad", {bad, floor, wall}, 2, true},
        {"middle bad", {floor, bad, wall}, 2, true},
        {"last bad", {floor, wall, bad}, 2, true},
        {"only the floor bad", {bad, wall}, 1, false},
        {"all bad", {bad, bad}, 0, false},
    };
    // Each pass removes its room at the end, so the next one starts from an empty manager;
    // comparing the total count with c.registered depends on that.
    for (const Case& c : cases) {
        const Bytes member = BuildColContainer(c.blocks);
        const int before = ColMeshManager::GetCount();
        cHitScr* last = ColMeshManager::LoadRoom(member.data(), member.size(), nullptr, 0, 0x204);
        EXPECT_EQ(ColMeshManager::GetCount(), c.registered) << c.what;
        if (c.registered == 0) {
            EXPECT_EQ(last, nullptr) << c.what;
        } else {
            ASSERT_NE(last, nullptr) << c.what;
            // The result is the last block that loaded, not the last in the container: with the
            // floor, the wall and then a bad block, it is the wall.
            EXPECT_EQ(last, ColMeshManager::GetAt(ColMeshManager::GetCount() - 1)) << c.what;
            EXPECT_EQ(last->GetRoom(), 0x204) << c.what;
        }
        cColck q;
        // The segment drops from y = 1 to y = -1 through the floor at y = 0. The wall alone does
        // not meet it, as the case without a floor shows, so a hit proves that the floor survived
        // its bad neighbour.
        EXPECT_EQ(q.TestSegment({0.5f, 1, 0.5f, 1}, {0.5f, -1, 0.5f, 1}, 0, 0), c.floorHit ? 1 : 0) << c.what;
        ColMeshManager::RemoveRoom(0x204);
        EXPECT_EQ(ColMeshManager::GetCount(), before) << c.what;
    }
    ColckList::Shutdown();
}

// An object member stops at its first failing block, whereas a room skips it and goes on. With
// good, bad, good only the first part is kept, and the third block is not tried.
TEST_F(ColMeshTest, ObjectMembersKeepThePartsBeforeAFailingBlockUntilTheOwnerRetires)
{
    const Bytes good = Floor();
    Bytes bad = good;
    SetLE32(bad, 0x14, 0xFFFFFFFFu);
    struct Case {
        const char* what;
        std::vector<Bytes> blocks;
        int kept;
        int marked; // index of the part marked, -1 none
    } cases[] = {
        {"third bad", {good, good, bad}, 2, 1},
        {"second bad", {good, bad, good}, 1, 0},
        {"first bad", {bad, good, good}, 0, -1},
    };
    for (const Case& c : cases) {
        cFakeMeshOwner owner;
        const Bytes member = BuildColContainer(c.blocks);
        // A null result does not mean that nothing was registered: the parts bound before the
        // failure are still listed and belong to the owner.
        EXPECT_EQ(ColMeshManager::LoadObject(member.data(), member.size(), &owner, 1), nullptr) << c.what;
        ASSERT_EQ(ColMeshManager::GetCount(), c.kept) << c.what;
        for (int i = 0; i < c.kept; ++i) {
            cHitScr* part = ColMeshManager::GetAt(i);
            EXPECT_EQ(part->GetOwner(), &owner) << c.what;
            // The last part bound before the failure carries the mark. With two kept parts that is
            // index 1, while part 0 stays unmarked and can still be found by number.
            EXPECT_EQ(part->TestFlags(cHitScrBase::kMarked), i == c.marked) << c.what << " part " << i;
            EXPECT_EQ(ColMeshManager::FindByNumber(part->GetNumber()) != nullptr, i != c.marked) << c.what;
        }
        if (c.kept > 1) {
            EXPECT_EQ(ColMeshManager::GetAt(0)->GetNext(), ColMeshManager::GetAt(1)) << c.what;
        }
        // A mark alone does not remove a part that has a living owner; the part leaves once the
        // owner is retired, below.
        ColMeshManager::Prune();
        EXPECT_EQ(ColMeshManager::GetCount(), c.kept) << c.what << ": an owned part goes with its owner";
        owner.retired = true;
        ColMeshManager::Prune();
        EXPECT_EQ(ColMeshManager::GetCount(), 0) << c.what;
    }
}

TEST_F(ColMeshTest, ObjectMembersBindEveryBlock)
{
    cFakeMeshOwner owner;
    const Bytes good = Floor();
    const Bytes none = BuildColContainer({});
    EXPECT_EQ(ColMeshManager::LoadObject(none.data(), none.size(), &owner, 1), nullptr);
    // A container of 256 blocks is refused as a whole. Unlike a block that fails midway, it leaves
    // no parts behind, which the count of 0 below confirms.
    const Bytes many = BuildColContainer(std::vector<Bytes>(256, good));
    EXPECT_EQ(ColMeshManager::LoadObject(many.data(), many.size(), &owner, 1), nullptr);
    EXPECT_EQ(ColMeshManager::GetCount(), 0);

    const Bytes two = BuildColContainer({good, good});
    cHitScr* head = ColMeshManager::LoadObject(two.data(), two.size(), &owner, 1);
    ASSERT_NE(head, nullptr);
    ASSERT_NE(head->GetNext(), nullptr);
    // The later part's group set points to the head's set as its parent, so a group that is on in
    // the head counts as on for the later part too.
    EXPECT_EQ(head->GetNext()->GroupSet().parent, &head->GroupSet());
    EXPECT_TRUE(owner.keepPrevious);
    EXPECT_EQ(owner.binds, 2);
    EXPECT_EQ(head->GetBindMatrix(), &owner.root);
    EXPECT_EQ(ColMeshManager::FindByOwner(&owner, nullptr), head);
    // A bone-bound container is refused by the block check.
    EXPECT_EQ(ColMeshManager::BindBlock(two.data(), two.size(), &owner, 2, 1), nullptr);
    // A single block takes its own bone, a missing bone gives the root.
    ColBlockSpec boned = ColFloor(1);
    boned.bindBone = 3;
    const Bytes b3 = BuildColBlock(boned);
    cHitScr* s = ColMeshManager::LoadObject(b3.data(), b3.size(), &owner, 1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetBindBone(), 3);
    EXPECT_EQ(s->GetBindMatrix(), &owner.bones[3]);
    // The bone passed in takes the place of the block's own bone 3. The fake owner has no bone 60,
    // so the part records -1 and follows the root matrix.
    cHitScr* root = ColMeshManager::BindBlock(b3.data(), b3.size(), &owner, 60, 1);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetBindBone(), -1);
    EXPECT_EQ(root->GetBindMatrix(), &owner.root);
}

TEST_F(ColMeshTest, ADetachedOwnerLosesItsMeshesAtThePrune)
{
    cFakeMeshOwner owner, other;
    const Bytes two = BuildColContainer({Floor(), Floor()});
    ASSERT_NE(ColMeshManager::LoadObject(two.data(), two.size(), &owner, 1), nullptr);
    const Bytes one = Floor(1);
    ASSERT_NE(ColMeshManager::LoadObject(one.data(), one.size(), &other, 1), nullptr);
    // Detaching does not free anything at once: both parts leave the lookups but still count, so
    // the total remains 2 + 1 = 3 until Prune.
    ColMeshManager::DetachOwner(&owner);
    // Out of the lookups at once, listed until the prune.
    EXPECT_EQ(ColMeshManager::FindByOwner(&owner, nullptr), nullptr);
    EXPECT_EQ(ColMeshManager::HasOwnerMeshes(&owner), 1);
    EXPECT_EQ(ColMeshManager::GetCount(), 3);
    ColMeshManager::Prune();
    EXPECT_EQ(ColMeshManager::HasOwnerMeshes(&owner), 0);
    EXPECT_EQ(ColMeshManager::GetCount(), 1);
    EXPECT_NE(ColMeshManager::FindByOwner(&other, nullptr), nullptr);
    // The owner was not retired, so the parts went because of the detach and not because of the
    // owner's own state.
    EXPECT_FALSE(owner.retired);
}

TEST_F(ColMeshTest, CapacityNumbersAndPruning)
{
    const Bytes block = Floor(1);
    cFakeMeshOwner owner;
    std::vector<cHitScr*> all;
    // Fills the manager from one shared buffer. Index and instance number agree in a fresh
    // manager, so all[i] has number i, and number 7 is the one instance with an owner.
    for (int i = 0; i < ColMeshManager::kCapacity; ++i)
        all.push_back(ColMeshManager::Register(block.data(), block.size(), i == 7 ? &owner : nullptr, 0));
    EXPECT_EQ(ColMeshManager::GetCount(), 512);
    // A full manager refuses the next block with null and does not push out an older instance.
    EXPECT_EQ(ColMeshManager::Register(block.data(), block.size(), nullptr, 0), nullptr);
    // Marked owned instances stay; marked unowned ones go; a retired owner
    // takes its instance even unmarked.
    all[7]->SetFlags(cHitScrBase::kMarked);
    ColMeshManager::Prune();
    EXPECT_EQ(ColMeshManager::GetCount(), 512);
    owner.retired = true;
    // This frees number 7, so all[7] no longer points to a registered instance and is not used
    // again below.
    ColMeshManager::Prune();
    EXPECT_EQ(ColMeshManager::GetCount(), 511);
    EXPECT_EQ(ColMeshManager::FindByNumber(7), nullptr);
    cHitScr* again = ColMeshManager::Register(block.data(), block.size(), nullptr, 0);
    ASSERT_NE(again, nullptr);
    // The freed place is used again but its number is not: 511 was the last number given, so the
    // newcomer gets 512. A stale number therefore can't name a different mesh.
    EXPECT_EQ(again->GetNumber(), 512) << "numbers only grow";
    // HasNumber and HasEntry pass over marked instances, as the lookups do.
    all[3]->SetFlags(cHitScrBase::kMarked);
    EXPECT_EQ(ColMeshManager::HasNumber(2), 1);
    EXPECT_EQ(ColMeshManager::HasNumber(10), 1);
    EXPECT_EQ(ColMeshManager::HasNumber(3), 0);
    EXPECT_EQ(ColMeshManager::HasEntry(2, all[2]), 1);
    EXPECT_EQ(ColMeshManager::HasEntry(10, all[10]), 1);
    EXPECT_EQ(ColMeshManager::HasEntry(3, all[3]), 0);
    // HasEntry needs the number and the pointer to belong to the same instance: number 2 exists,
    // but all[1] is not its instance.
    EXPECT_EQ(ColMeshManager::HasEntry(2, all[1]), 0);
    EXPECT_EQ(ColMeshManager::HasNumber(-1), 0);
    EXPECT_EQ(ColMeshManager::FindByNumber(10), all[10]);
}

TEST_F(ColMeshTest, AMarkedPartHidesOnlyItselfFromTheEntryChecks)
{
    // An object member whose second block fails leaves its head marked
    // (it collides until the owner retires); a room's floor comes after it.
    const Bytes good = Floor();
    Bytes bad = good;
    SetLE32(bad, 0x14, 0xFFFFFFFFu);
    cFakeMeshOwner owner;
    // Moves the owned part 50 along z before it is bound. The query at z = 0.5 then can't meet it,
    // and a hit has to come from the room's floor.
    D3DXMatrixTranslation(&owner.root, 0.0f, 0.0f, 50.0f);
    const Bytes object = BuildColContainer({good, bad});
    EXPECT_EQ(ColMeshManager::LoadObject(object.data(), object.size(), &owner, 1), nullptr);
    ASSERT_EQ(ColMeshManager::GetCount(), 1);
    cHitScr* part = ColMeshManager::GetAt(0);
    ASSERT_TRUE(part->TestFlags(cHitScrBase::kMarked));
    const Bytes room = BuildColContainer({good});
    cHitScr* floor = ColMeshManager::LoadRoom(room.data(), room.size(), nullptr, 0, 0x301);
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(ColMeshManager::HasEntry(floor->GetNumber(), floor), 1);
    EXPECT_EQ(ColMeshManager::HasNumber(floor->GetNumber()), 1);
    EXPECT_EQ(ColMeshManager::HasEntry(part->GetNumber(), part), 0);
    ColckList::Startup();
    cColck q;
    // The marked part stands before the floor in the manager's list, so this also shows that a
    // marked entry does not end the search early.
    EXPECT_EQ(q.TestSegment({0.5f, 1, 0.5f, 1}, {0.5f, -1, 0.5f, 1}, 0, 0), 1) << "the room's floor is found";
    ColckList::Shutdown();
    ColLeafList list;
    list.Push(0, part);
    list.Push(0, floor);
    // Revalidate drops the marked part's entry and closes the gap: the floor moves from index 1 to
    // index 0.
    list.Revalidate();
    ASSERT_EQ(list.count, 1);
    EXPECT_EQ(list.entries[0].instance, floor);
}

TEST_F(ColMeshTest, OwnerSwitchesAndStandingOn)
{
    const Bytes block = Floor(1);
    cFakeMeshOwner owner, rider;
    cHitScr* a = ColMeshManager::BindBlock(block.data(), block.size(), &owner, 1, 1);
    cHitScr* b = ColMeshManager::BindBlock(block.data(), block.size(), &owner, 2, 1);
    ASSERT_TRUE(a != nullptr && b != nullptr);
    // A null matrix does not mean every part of the owner: part a stays enabled. Parts are chosen
    // by the matrix they are bound to, so the address of bones[2] picks b alone.
    ColMeshManager::SetOwnerMeshEnabled(&owner, nullptr, false);
    EXPECT_FALSE(a->TestFlags(cHitScrBase::kDisabled));
    ColMeshManager::SetOwnerMeshEnabled(&owner, &owner.bones[2], false);
    EXPECT_FALSE(a->TestFlags(cHitScrBase::kDisabled));
    EXPECT_TRUE(b->TestFlags(cHitScrBase::kDisabled));
    EXPECT_EQ(ColMeshManager::FindByOwner(&owner, &owner.bones[2]), b);
    ColMeshManager::SetFlagsByOwner(&owner, 0x40);
    EXPECT_TRUE(a->TestFlags(0x40) && b->TestFlags(0x40));
    ColMeshManager::ClearFlagsByOwner(&owner, 0x40);
    EXPECT_FALSE(a->TestFlags(0x40));
    rider.ground = b;
    // The answer comes from the owner of the mesh the rider has as its ground: b belongs to owner,
    // so the rider stands on owner and not on itself.
    EXPECT_EQ(ColMeshManager::IsStandingOn(&rider, &owner), 1);
    EXPECT_EQ(ColMeshManager::IsStandingOn(&rider, &rider), 0);
    EXPECT_EQ(ColMeshManager::GetGlobalSurfaceMask(), 0x8000u);
    EXPECT_EQ(a->FindPartByBone(1), a);
}

TEST_F(ColMeshTest, RigidCopiesMoveEagerly)
{
    ColBlockSpec spec = ColFloor(2);
    const Bytes block = BuildColBlock(spec);
    cFakeMeshOwner owner, frozen;
    // With this id an owner's faces still follow the bone, but the world centre and radius scale
    // keep the values they had at binding.
    frozen.id = cHitScrBase::kFrozenOwnerId;
    cHitScr* s = ColMeshManager::BindBlock(block.data(), block.size(), &owner, 1, 1);
    cHitScr* f = ColMeshManager::BindBlock(block.data(), block.size(), &frozen, 1, 1);
    ASSERT_TRUE(s != nullptr && f != nullptr);
    ASSERT_TRUE(s->IsRigidCopy());
    D3DXMATRIX turn, move;
    D3DXMatrixRotationZ(&turn, 0.7f);
    D3DXMatrixTranslation(&move, 3, 1, -2);
    D3DXMATRIX scale;
    D3DXMatrixScaling(&scale, 2, 2, 2);
    // Scale acts first, then the turn, then the move. The scale is uniform, so the radius can be
    // scaled by one number and unit normals depend on the turn alone.
    owner.bones[1] = scale * turn * move;
    frozen.bones[1] = owner.bones[1];
    // Taken before UpdateAll, so that the comparison at the end shows that the centre did not
    // move.
    const D3DXVECTOR3 frozenCentre = f->GetWorldCentre();
    ColMeshManager::UpdateAll();
    for (std::uint32_t face = 0; face < s->GetBlock().faceCount; ++face) {
        D3DXVECTOR3 v[3], w[3];
        ASSERT_TRUE(s->GetFaceVertices(face, v));
        ASSERT_TRUE(f->GetFaceVertices(face, w));
        const ColFaceSpec& fs = spec.faces[face];
        for (int k = 0; k < 3; ++k) {
            ExpectNear(v[k], Through(spec.vertices[fs.v[k]], owner.bones[1]), "rigid vertex");
            ExpectNear(w[k], v[k], "frozen owner's faces still move");
        }
        D3DXVECTOR3 up(0, 1, 0), n;
        // The floor's normal points up, and the rotation alone gives the expected result:
        // translation does not affect a direction, and the uniform factor of 2 drops out when the
        // normal is made unit length.
        D3DXVec3TransformNormal(&n, &up, &turn);
        ExpectNear(s->GetFaceNormal(face), n, "normal");
    }
    ExpectNear(s->GetWorldCentre(), Through(s->GetBounds().centre, owner.bones[1]), "centre");
    EXPECT_NEAR(s->GetRadiusScale(), 2.0f, 1e-5f);
    // The inverse leads from world space back into the block, so the moved centre has to land on
    // the centre stored in the block's bounds.
    ExpectNear(Through(s->GetWorldCentre(), s->GetInverse()), s->GetBounds().centre, "inverse");
    ExpectNear(f->GetWorldCentre(), frozenCentre, "frozen centre");
    EXPECT_NEAR(f->GetRadiusScale(), 1.0f, 1e-6f);
    // Without copy nothing moves and the file's tables are used.
    cHitScr* plain = ColMeshManager::Register(block.data(), block.size(), nullptr, 0);
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->IsRigidCopy());
    D3DXVECTOR3 v[3];
    ASSERT_TRUE(plain->GetFaceVertices(0, v));
    ExpectNear(v[1], spec.vertices[1], "file vertex");
    // A 2 by 2 floor has faces 0 to 7, so 8 is the first index out of range and the call returns
    // false.
    EXPECT_FALSE(plain->GetFaceVertices(8, v));
}

TEST_F(ColMeshTest, SkinnedFacesEqualABruteForceSkin)
{
    const ColBlockSpec spec = SkinnedStrip();
    const Bytes block = BuildColBlock(spec);
    cFakeMeshOwner owner;
    cHitScr* s = ColMeshManager::BindBlock(block.data(), block.size(), &owner, -1, 1);
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->IsSkinned());
    // Binding already works out the radius, before any UpdateAll. It is kept here to show that
    // later bone moves leave it alone.
    const float firstRadius = s->GetBoneGroupRadius(0);
    EXPECT_GT(firstRadius, 0.0f);
    for (int b = 0; b < 3; ++b) {
        D3DXMATRIX r, t;
        D3DXMatrixRotationY(&r, 0.3f * float(b + 1));
        D3DXMatrixTranslation(&t, float(b), 2, 0);
        owner.bones[b] = r * t;
        D3DXMatrixTranslation(&owner.stored[b], 0, -0.5f * float(b), 0);
    }
    ColMeshManager::UpdateAll();
    for (std::uint32_t face = 0; face < spec.faces.size(); ++face) {
        D3DXVECTOR3 v[3];
        ASSERT_TRUE(s->GetFaceVertices(face, v));
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t vi = spec.faces[face].v[k];
            const ColSkinWeightSpec& w = spec.weights[vi];
            D3DXVECTOR3 expect(0, 0, 0);
            for (int i = 0; i < 4 && w.bone[i] != 255; ++i) {
                // The stored matrix acts first and the bone's current matrix second. Swapping them
                // would turn the stored offset's effect around and give other positions for the
                // rotated bones.
                const D3DXVECTOR3 moved = Through(spec.vertices[vi], owner.stored[w.bone[i]] * owner.bones[w.bone[i]]);
                // A weight of 100 decides the position alone and ends the loop; smaller weights
                // are percentages that add up.
                if (w.weight[i] == 100) {
                    expect = moved;
                    break;
                }
                expect += moved * (float(w.weight[i]) * 0.01f);
            }
            ExpectNear(v[k], expect, "skinned vertex");
        }
        D3DXVECTOR3 n;
        // The third corner's edge comes first in the cross product. With the edges swapped every
        // normal would have the opposite sign.
        D3DXVECTOR3 e1 = v[2] - v[0], e2 = v[1] - v[0], c;
        D3DXVec3Cross(&c, &e1, &e2);
        D3DXVec3Normalize(&n, &c);
        ExpectNear(s->GetFaceNormal(face), n, "skinned normal");
    }
    EXPECT_EQ(s->GetBoneGroupRadius(0), firstRadius) << "a computed radius stays";
    // The faces have moved, yet a skinned mesh's world centre remains the centre of the block's
    // bounds.
    ExpectNear(s->GetWorldCentre(), s->GetBounds().centre, "skinned centre");
}

namespace {

// The update worked from the block's own tables one face and vertex at a
// time: the reference the instance's working copies must equal bit for bit.
struct cReferenceUpdate {
    // Starts from the file's values because an update may leave some of them untouched: faces in
    // no bone group keep these vertices and normals unless a neighbour sharing a vertex moves it.
    explicit cReferenceUpdate(const ColMesh::ColBlock& block) : b(block)
    {
        for (std::uint32_t v = 0; v < b.vertexCount; ++v)
            vertices.push_back(b.Vertex(v));
        for (std::uint32_t f = 0; f < b.faceCount; ++f)
            normals.push_back(b.Face(f).normal);
        for (std::uint32_t g = 0; g < b.boneGroupCount; ++g)
            radii.push_back(b.BoneGroup(g).radius);
    }

    static D3DXVECTOR3 Move(const D3DXVECTOR3& p, const D3DXMATRIX& m)
    {
        // The order of the additions is part of the contract. Float sums are not associative, so
        // regrouping the terms could change the last bit and fail the memcmp in ExpectSame.
        return {p.x * m._11 + p.y * m._21 + p.z * m._31 + m._41, p.x * m._12 + p.y * m._22 + p.z * m._32 + m._42,
                p.x * m._13 + p.y * m._23 + p.z * m._33 + m._43};
    }
    static D3DXVECTOR3 Normal(const D3DXVECTOR3& a, const D3DXVECTOR3& b, const D3DXVECTOR3& c)
    {
        // For a = (0,0,0), b = (1,0,0), c = (0,0,1) this gives u = (0,0,1), v = (1,0,0) and the
        // normal (0,1,0).
        const D3DXVECTOR3 u = c - a, v = b - a;
        D3DXVECTOR3 n(u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x);
        const float lengthSq = n.x * n.x + n.y * n.y + n.z * n.z;
        // A degenerate face has a zero cross product; it keeps the zero normal instead of dividing
        // by zero.
        if (lengthSq > 0.0f)
            n *= 1.0f / std::sqrt(lengthSq);
        return n;
    }
    void FaceNormal(std::uint32_t f)
    {
        // Reads the vertices as they stand now, so it must run after the face's three vertices
        // have been moved.
        std::uint32_t idx[3];
        b.FaceVertices(f, idx);
        normals[f] = Normal(vertices[idx[0]], vertices[idx[1]], vertices[idx[2]]);
    }

    void Rigid(const D3DXMATRIX& m)
    {
        // Starts from the block's vertices in every frame, so movements do not pile up. All
        // vertices are moved before the first normal is computed, since faces share them.
        for (std::uint32_t v = 0; v < b.vertexCount; ++v)
            vertices[v] = Move(b.Vertex(v), m);
        for (std::uint32_t f = 0; f < b.faceCount; ++f)
            FaceNormal(f);
    }

    void Skin(const cFakeMeshOwner& owner)
    {
        // boneDone is indexed by bone + 1 to make room for the root, bone -1, at index 0. With a
        // highest group bone of 7 it has 9 entries, and bone 7 uses the last, index 8.
        std::vector<bool> faceDone(b.faceCount), vertexDone(b.vertexCount), boneDone(b.maxGroupBone + 2);
        std::vector<D3DXMATRIX> skin(b.maxSkinBone + 1);
        std::vector<bool> ok(skin.size());
        for (std::size_t k = 0; k < skin.size(); ++k) {
            const D3DXMATRIX* world = owner.GetBoneMatrix(int(k));
            D3DXMATRIX stored;
            // A bone needs both its current and its stored matrix. Without either it is marked
            // unusable and its entry in skin stays unset, so ok has to be checked before skin is
            // read.
            ok[k] = world != nullptr && owner.GetStoredBoneMatrix(int(k), &stored);
            if (ok[k])
                D3DXMatrixMultiply(&skin[k], &stored, world);
        }
        // Without a group set for this owner, no face is filtered out.
        const ColGroupSet* filter = ColGroupSets::FindByKey(&owner);
        for (std::uint32_t gi = 0; gi < b.boneGroupCount; ++gi) {
            const ColMesh::ColBoneGroup g = b.BoneGroup(gi);
            // The first group of a bone stands for that bone; a second one with the same bone is
            // skipped whole. Its faces still move if another processed group lists them.
            if (boneDone[g.bone + 1])
                continue;
            boneDone[g.bone + 1] = true;
            const D3DXMATRIX* bm = owner.GetBoneMatrix(g.bone);
            const D3DXVECTOR3 bonePos = bm != nullptr ? D3DXVECTOR3(bm->_41, bm->_42, bm->_43) : D3DXVECTOR3(0, 0, 0);
            // The start value matters to the result: a group that contributes no face gets the
            // length of this vector, about 173,205, as its radius if the file gave zero.
            D3DXVECTOR3 extent(-100000.0f, -100000.0f, -100000.0f);
            for (std::uint32_t k = 0; k < g.faceCount; ++k) {
                const std::uint32_t f = b.FaceIndex(std::size_t(g.firstFace) + k);
                // A face listed in several groups is worked by the first one that reaches it, and
                // it counts only towards that group's radius. It is ticked off before the switch
                // test, so a switched-off face is not looked at again in this frame either.
                if (faceDone[f])
                    continue;
                faceDone[f] = true;
                const std::uint8_t fg = b.FaceGroup(f);
                // Group 255 ignores the switches. A face that is switched off keeps its old
                // normal, while its vertices can still move through a neighbour that shares them.
                if (fg != 255 && filter != nullptr && !filter->IsEnabled(fg))
                    continue;
                std::uint32_t idx[3];
                b.FaceVertices(f, idx);
                for (std::uint32_t v : idx) {
                    // A shared vertex is skinned once per call and then reused, but its distance
                    // still counts for the radius of each group that meets it.
                    if (!vertexDone[v]) {
                        vertexDone[v] = true;
                        const ColMesh::ColSkinWeight w = b.SkinWeight(v);
                        D3DXVECTOR3 out(0, 0, 0);
                        for (int i = 0; i < 4; ++i) {
                            // The first unusable influence ends the list, and the sum so far
                            // stands: a missing bone in slot 1 also drops slots 2 and 3. Testing
                            // for 255 first keeps ok from being indexed with the end marker.
                            if (w.bone[i] == 255 || w.weight[i] == 255 || !ok[w.bone[i]])
                                break;
                            const D3DXVECTOR3 moved = Move(b.Vertex(v), skin[w.bone[i]]);
                            if (w.weight[i] == 100) {
                                // A whole weight replaces the sum and does not add to it: after a
                                // 40 in slot 0, a 100 in slot 1 discards the 40.
                                out = moved;
                                break;
                            }
                            out += moved * (float(w.weight[i]) * 0.01f);
                        }
                        vertices[v] = out;
                    }
                    const D3DXVECTOR3 d = vertices[v] - bonePos;
                    // Each axis keeps its own largest distance, so the radius can exceed that of
                    // the farthest vertex: offsets (3,0,0) and (0,4,0) give an extent of (3,4,0)
                    // and a radius of 5.
                    extent.x = std::max(extent.x, std::fabs(d.x));
                    extent.y = std::max(extent.y, std::fabs(d.y));
                    extent.z = std::max(extent.z, std::fabs(d.z));
                }
                FaceNormal(f);
            }
            // A radius given by the file is not recomputed, and a computed one is no longer zero,
            // so it also stays for later frames.
            if (radii[gi] == 0.0f)
                radii[gi] = D3DXVec3Length(&extent);
        }
    }

    // Every vertex, normal and group radius the instance answers, bit for bit.
    void ExpectSame(const cHitScr& s, const char* what) const
    {
        // Compares bytes, not values, so even 0.0 against -0.0 counts as a difference. The fatal
        // asserts leave this function at the first mismatch, but the caller goes on.
        for (std::uint32_t f = 0; f < b.faceCount; ++f) {
            std::uint32_t idx[3];
            b.FaceVertices(f, idx);
            D3DXVECTOR3 v[3];
            ASSERT_TRUE(s.GetFaceVertices(f, v));
            for (int k = 0; k < 3; ++k)
                ASSERT_EQ(std::memcmp(&v[k], &vertices[idx[k]], sizeof v[k]), 0) << what << " face " << f << " vertex " << k;
            const D3DXVECTOR3 n = s.GetFaceNormal(f);
            ASSERT_EQ(std::memcmp(&n, &normals[f], sizeof n), 0) << what << " normal " << f;
        }
        for (std::uint32_t g = 0; g < b.boneGroupCount; ++g) {
            const float r = s.GetBoneGroupRadius(g);
            ASSERT_EQ(std::memcmp(&r, &radii[g], sizeof r), 0) << what << " radius " << g;
        }
    }

    ColMesh::ColBlock b;
    // These carry over from one frame to the next. That is needed because faces whose group is off
    // keep results from an earlier Skin call.
    std::vector<D3DXVECTOR3> vertices, normals;
    std::vector<float> radii;
};

// A skinned mesh of shared vertices with random influences (whole weights
// in any slot, early ends, bones the owner lacks), overlapping bone groups
// (some sharing a bone, one on the root), switchable face groups and a few
// degenerate faces.
ColBlockSpec RandomSkinnedMesh(std::mt19937& rng)
{
    std::uniform_real_distribution<float> jitter(-0.3f, 0.3f);
    std::uniform_int_distribution<int> pick(0, 99);
    ColBlockSpec spec;
    spec.skinned = true;
    // Vertices along a strip; each face takes near ones, so faces share them.
    const int vertices = 40 + pick(rng);
    for (int v = 0; v < vertices; ++v)
        spec.vertices.emplace_back(0.5f * float(v) + jitter(rng), jitter(rng), jitter(rng));
    const std::uint8_t faceGroups[] = {255, 0, 3, 7};
    const int faces = 60 + pick(rng);
    for (int f = 0; f < faces; ++f) {
        ColFaceSpec face;
        // first is at most vertices - 5 and the corners reach at most first + 4, so the highest
        // index is vertices - 1. The offsets 0, 1 or 2, and 3 or 4 keep the three corners
        // distinct.
        const int first = pick(rng) % (vertices - 4);
        face.v[0] = static_cast<std::uint32_t>(first);
        face.v[1] = static_cast<std::uint32_t>(first + 1 + pick(rng) % 2);
        face.v[2] = static_cast<std::uint32_t>(first + 3 + pick(rng) % 2);
        // Faces 5, 22, 39, 56 and so on get two equal corners. There are at least 60 faces, so
        // every mesh has four or more such faces to exercise the zero normal.
        if (f % 17 == 5)
            face.v[2] = face.v[1];
        face.group = faceGroups[pick(rng) % 4];
        spec.faces.push_back(face);
    }
    spec.weights.resize(spec.vertices.size());
    for (ColSkinWeightSpec& w : spec.weights) {
        // From none to four influences. A vertex with none ends up at the origin once a processed
        // face uses it.
        const int influences = pick(rng) % 5;
        for (int i = 0; i < influences; ++i) {
            w.bone[i] = static_cast<std::uint8_t>(pick(rng) % 9);
            // About one influence in ten is a whole weight; the others lie between 0 and 59 and
            // need not add up to 100, since the update does not normalise them.
            w.weight[i] = static_cast<std::uint8_t>(pick(rng) % 10 == 0 ? 100 : pick(rng) % 60);
        }
    }
    const std::int16_t bones[] = {0, 1, 2, 2, -1, 5, 7};
    for (std::int16_t bone : bones) {
        ColBoneGroupSpec g;
        g.bone = bone;
        // About a third of the groups bring their own radius, which has to survive every update;
        // the zeros ask for one to be computed.
        g.radius = pick(rng) % 3 == 0 ? 1.5f : 0.0f;
        for (int f = 0; f < faces; ++f)
            if (pick(rng) < 30)
                g.faces.push_back(static_cast<std::uint32_t>(f));
        spec.groups.push_back(g);
    }
    return spec;
}

void MoveBonesAtRandom(cFakeMeshOwner& owner, std::mt19937& rng)
{
    std::uniform_real_distribution<float> angle(-3.0f, 3.0f), offset(-5.0f, 5.0f);
    for (int k = 0; k < cFakeMeshOwner::kBoneCount; ++k) {
        D3DXMATRIX r, t, y;
        D3DXMatrixRotationX(&r, angle(rng));
        D3DXMatrixRotationY(&y, angle(rng));
        D3DXMatrixTranslation(&t, offset(rng), offset(rng), offset(rng));
        // Rotation about x first, then about y, then the offset. Such bones give coordinates with
        // rounding in them, which makes the bit comparison a strict one.
        owner.bones[k] = r * y * t;
        D3DXMatrixTranslation(&owner.stored[k], offset(rng), offset(rng), offset(rng));
    }
    D3DXMatrixTranslation(&owner.root, offset(rng), offset(rng), offset(rng));
}

} // namespace

TEST_F(ColMeshTest, UpdatesEqualTheFileTablesReferenceBitForBit)
{
    // The fixed seed repeats the same sequence on each run, so a failing mesh index can be
    // reproduced.
    std::mt19937 rng(71);
    // Skinned: the fixture meshes and random ones, over frames of bone
    // moves with face groups switched off and on again.
    std::vector<ColBlockSpec> skinned{SkinnedStrip()};
    for (int k = 0; k < 6; ++k)
        skinned.push_back(RandomSkinnedMesh(rng));
    for (std::size_t m = 0; m < skinned.size(); ++m) {
        const Bytes block = BuildColBlock(skinned[m]);
        cFakeMeshOwner owner;
        // Gives 6, 7 or 8 bones in turn while the random influences name bones up to 8, so the
        // early end at a missing bone is exercised.
        owner.bonesPresent = 6 + int(m % 3);
        MoveBonesAtRandom(owner, rng);
        cHitScr* s = ColMeshManager::BindBlock(block.data(), block.size(), &owner, -1, 1);
        ASSERT_NE(s, nullptr) << m;
        cReferenceUpdate ref(s->GetBlock());
        // The instance skins itself when it is bound, so the reference has to take the same step
        // before the first comparison.
        ref.Skin(owner);
        ref.ExpectSame(*s, "bind");
        for (int frame = 0; frame < 5; ++frame) {
            MoveBonesAtRandom(owner, rng);
            // Both groups are on in frame 0. Group 3 goes off in frame 1 and group 0 in frame 2;
            // they return in frames 3 and 4. Stale faces therefore have to match both while
            // switched off and after coming back.
            if (frame == 1)
                ColGroupSets::ClearGroupBit(&owner, 3);
            if (frame == 2)
                ColGroupSets::ClearGroupBit(&owner, 0);
            if (frame == 3)
                ColGroupSets::SetGroupBit(&owner, 3);
            if (frame == 4)
                ColGroupSets::SetGroupBit(&owner, 0);
            ColMeshManager::UpdateAll();
            ref.Skin(owner);
            ref.ExpectSame(*s, "skinned frame");
            // Repeating a group within the same frame must change nothing: the bones have not
            // moved, and a computed radius is already fixed.
            s->SkinBoneGroup(0);
            ref.ExpectSame(*s, "a group skinned again in its frame");
        }
        ColMeshManager::Prune();
        // The owner is a local of this pass, so its mesh has to be pruned while the owner still
        // exists; otherwise the next update would read a destroyed object.
        owner.dead = true;
        ColMeshManager::Prune();
    }
    // Rigid copies of the room fixtures.
    for (const ColBlockSpec& spec : {ColFloor(5), ColRamp(), ColWall(), ColStairs()}) {
        const Bytes block = BuildColBlock(spec);
        cFakeMeshOwner owner;
        cHitScr* s = ColMeshManager::BindBlock(block.data(), block.size(), &owner, 2, 1);
        ASSERT_TRUE(s != nullptr && s->IsRigidCopy());
        cReferenceUpdate ref(s->GetBlock());
        for (int frame = 0; frame < 3; ++frame) {
            MoveBonesAtRandom(owner, rng);
            ColMeshManager::UpdateAll();
            // Bound to bone 2 with copy set to 1, so that bone's matrix alone moves the whole
            // block.
            ref.Rigid(owner.bones[2]);
            ref.ExpectSame(*s, "rigid frame");
        }
        owner.dead = true;
        ColMeshManager::Prune();
    }
}

TEST_F(ColMeshTest, SkinInfluenceEdgeCases)
{
    ColBlockSpec spec;
    AddColTriangle(spec, {1, 0, 0}, {0, 1, 0}, {0, 0, 1});
    spec.skinned = true;
    spec.weights.resize(3);
    // Two whole weights on one vertex: the first wins. Vertex (1,0,0) moves by bone 1 to (11,0,0),
    // and bone 2's offset of 10 along y does not appear.
    spec.weights[0].bone[0] = 1, spec.weights[0].weight[0] = 100, spec.weights[0].bone[1] = 2,
    spec.weights[0].weight[1] = 100;
    // Vertex (0,1,0) goes to (10,1,0) by bone 1 and to (0,11,0) by bone 2; 0.6 and 0.4 of these
    // add up to (6,5,0).
    spec.weights[1].bone[0] = 1, spec.weights[1].weight[0] = 60, spec.weights[1].bone[1] = 2,
    spec.weights[1].weight[1] = 40;
    // Vertex 2 starts with bone 255: it stays at the origin.
    spec.groups = {{1, {0}, 0.0f}};
    const Bytes block = BuildColBlock(spec);
    cFakeMeshOwner owner;
    // The bones are placed before binding because no UpdateAll follows: the positions read below
    // come from the skinning done at the bind.
    D3DXMatrixTranslation(&owner.bones[1], 10, 0, 0);
    D3DXMatrixTranslation(&owner.bones[2], 0, 10, 0);
    cHitScr* s = ColMeshManager::BindBlock(block.data(), block.size(), &owner, -1, 1);
    ASSERT_NE(s, nullptr);
    D3DXVECTOR3 v[3];
    ASSERT_TRUE(s->GetFaceVertices(0, v));
    ExpectNear(v[0], {11, 0, 0}, "weight 100 decides alone");
    ExpectNear(v[1], {6, 5, 0}, "60 and 40 add up");
    ExpectNear(v[2], {0, 0, 0}, "no influence");
}

// A chain of 70 nodes (each with a leaf beside it, the chain's end a leaf
// too) holds more pending nodes than the walk keeps inline: the point's leaf
// is the first one pushed, met only after every other is popped again.
TEST_F(ColMeshTest, TreeWalkDeeperThanItsInlineStack)
{
    ColBlockLayout layout;
    Bytes block = BuildColBlock(ColLargeRoom(), &layout);
    // Nodes 0 to 69 form the chain, 70 to 139 are the leaves beside it and 140 is the leaf at its
    // end, hence the need for more than 140 nodes in the block being overwritten.
    constexpr std::uint32_t kChain = 70, kEnd = 2 * kChain;
    ASSERT_GT(layout.nodeCount, kEnd);
    const D3DXVECTOR3 point(50.5f, 0.0f, 50.5f);
    // The chain's boxes reach 1 from the point, the first leaf's 0.5, the
    // other leaves' lie apart.
    const auto node = [&](std::uint32_t i, std::int32_t first, std::int32_t second, float reach) {
        const std::size_t at = layout.nodes + ColMesh::kNodeSize * i;
        SetLE32(block, at + 0x08, static_cast<std::uint32_t>(first));
        SetLE32(block, at + 0x0C, static_cast<std::uint32_t>(second));
        for (int side = 0; side < ColMesh::kNodeSides; ++side)
            SetLE32(block, at + 0x10 + 4 * static_cast<std::size_t>(side), static_cast<std::uint32_t>(ColMesh::kNoNode));
        SetLE32(block, at + 0x28, 0);
        SetLE32(block, at + 0x2C, 0);
        const D3DXVECTOR3 r(reach, reach, reach);
        // A reach of zero stands for a box that misses the point: it runs from 5 to 6 beyond it on
        // each axis.
        const D3DXVECTOR3 lo = reach > 0 ? point - r : point + D3DXVECTOR3(5, 5, 5);
        const D3DXVECTOR3 hi = reach > 0 ? point + r : lo + D3DXVECTOR3(1, 1, 1);
        for (int k = 0; k < 3; ++k) {
            SetF32(block, at + 0xA8 + 4 * static_cast<std::size_t>(k), (&lo.x)[k]);
            SetF32(block, at + 0xB4 + 4 * static_cast<std::size_t>(k), (&hi.x)[k]);
        }
    };
    for (std::uint32_t i = 0; i < kChain; ++i) {
        // Node 0 has children 1 and 70, node 1 has 2 and 71, and node 69 has 140 and 139.
        const auto next = static_cast<std::int32_t>(i + 1 < kChain ? i + 1 : kEnd);
        node(i, next, static_cast<std::int32_t>(kChain + i), 1.0f);
        node(kChain + i, ColMesh::kNoNode, ColMesh::kNoNode, i == 0 ? 0.5f : 0.0f);
    }
    node(kEnd, ColMesh::kNoNode, ColMesh::kNoNode, 0.0f);
    cHitScr* s = ColMeshManager::Register(block.data(), block.size(), nullptr, 0);
    ASSERT_NE(s, nullptr);
    ColLeafList list;
    list.Clear();
    ASSERT_EQ(s->FindLeafAtPoint(point, &list), 1);
    ASSERT_EQ(list.count, 1);
    EXPECT_EQ(list.entries[0].leaf, kChain);
    list.Clear();
    // An offset of 0.8 is inside the chain's boxes, which reach 1, but outside the first leaf's
    // 0.5. The walk visits the whole chain and still returns 0.
    EXPECT_EQ(s->FindLeafAtPoint(point + D3DXVECTOR3(0.8f, 0, 0), &list), 0) << "in the chain, in no leaf";
}

TEST_F(ColMeshTest, TreeWalksAndLeafExits)
{
    const Bytes block = BuildColBlock(ColLargeRoom());
    cHitScr* s = ColMeshManager::Register(block.data(), block.size(), nullptr, 0);
    ASSERT_NE(s, nullptr);
    ColLeafList list;
    EXPECT_EQ(s->FindLeafAtPoint({50.5f, 0, 50.5f}, &list), 1);
    ASSERT_EQ(list.count, 1);
    EXPECT_EQ(list.entries[0].instance, s);
    EXPECT_EQ(list.entries[0].number, s->GetNumber());
    list.Clear();
    EXPECT_EQ(s->FindLeafAtPoint({50, 0.05f, 50}, &list), 0) << "near the bounds, outside every leaf";
    EXPECT_EQ(s->FindLeafAtPoint({50, 0.5f, 50}, &list), 0);
    EXPECT_EQ(s->FindLeafAtPoint({-1, 0, 50}, &list), 0);
    list.Clear();
    EXPECT_EQ(s->FindLeavesAlongCapsule({0, 0, 0}, {100, 0, 100}, 1.0f, &list), 1);
    // The call still reports success when the list is full; leaves beyond its size are dropped.
    EXPECT_EQ(list.count, ColLeafList::kEntries) << "a long capsule fills the list";

    // From the leaf at a point: a segment staying inside crosses nothing; one
    // leaving along +x crosses side 1 at the leaf's edge.
    list.Clear();
    ASSERT_EQ(s->FindLeafAtPoint({50.5f, 0, 50.5f}, &list), 1);
    const std::uint32_t leaf = list.entries[0].leaf;
    const ColMesh::ColNode n = s->GetBlock().Node(leaf);
    D3DXVECTOR3 at;
    const D3DXVECTOR3 mid = (n.min + n.max) * 0.5f;
    // kNoNode here means that the segment ends inside the leaf, so there is no side to report.
    EXPECT_EQ(s->FindLeafExit(mid, mid + D3DXVECTOR3(0.001f, 0, 0), leaf, &at), ColMesh::kNoNode);
    // The exit through side 1 is tested against a real neighbour, so the leaf must not lie at the
    // block's edge there.
    ASSERT_NE(n.neighbour[1], ColMesh::kNoNode);
    EXPECT_EQ(s->FindLeafExit(mid, {n.max.x + 1, mid.y, mid.z}, leaf, &at), 1);
    EXPECT_NEAR(at.x, n.max.x, 1e-4f);
}

TEST_F(ColMeshTest, LeafExitOfAnOwnedRigidCopyUsesWorldPlanes)
{
    // A post in the corner gives the leaf boxes a height.
    ColBlockSpec spec = ColFloor(4);
    AddColTriangle(spec, {0, 0, 0}, {0, 1, 0}, {0, 0, 0.1f});
    const Bytes block = BuildColBlock(spec);
    cFakeMeshOwner owner;
    D3DXMatrixTranslation(&owner.bones[1], 100, 0, 0);
    cHitScr* s = ColMeshManager::BindBlock(block.data(), block.size(), &owner, 1, 1);
    ASSERT_NE(s, nullptr);
    ColLeafList list;
    // The query is in world space: x = 101.5 less the bone's 100 is 1.5 inside the block.
    ASSERT_EQ(s->FindLeafAtPoint({101.5f, 0, 1.5f}, &list), 1) << "the point is moved into the block";
    const std::uint32_t leaf = list.entries[0].leaf;
    const ColMesh::ColNode n = s->GetBlock().Node(leaf);
    // Node boxes stay in the block's own space, so the owner's offset has to be added to get a
    // world point in the middle of the leaf.
    const D3DXVECTOR3 mid = (n.min + n.max) * 0.5f + D3DXVECTOR3(100, 0, 0);
    D3DXVECTOR3 at;
    int tested = 0;
    for (int side = 0; side < 6; ++side) {
        if (n.neighbour[side] == ColMesh::kNoNode)
            continue;
        D3DXVECTOR3 dir(0, 0, 0);
        // Side / 2 picks the axis and an odd side the positive direction: side 3 gives axis 1 and
        // +10 along y. Ten units go well past a leaf of a floor four units wide.
        if (side / 2 == 0) {
            dir.x = side % 2 == 0 ? -10.0f : 10.0f;
        } else if (side / 2 == 1) {
            dir.y = side % 2 == 0 ? -10.0f : 10.0f;
        } else {
            dir.z = side % 2 == 0 ? -10.0f : 10.0f;
        }
        EXPECT_EQ(s->FindLeafExit(mid, mid + dir, leaf, &at), side);
        ++tested;
    }
    // Keeps the loop from passing without testing anything if the leaf had no neighbours.
    EXPECT_GE(tested, 2);
}

TEST_F(ColMeshTest, LeafListsRevalidate)
{
    const Bytes block = Floor(1);
    cHitScr* a = ColMeshManager::Register(block.data(), block.size(), nullptr, 0);
    cHitScr* b = ColMeshManager::Register(block.data(), block.size(), nullptr, 0);
    ColLeafList list;
    list.Push(0, a);
    list.Push(0, b);
    EXPECT_TRUE(list.HasInstance(b));
    b->SetFlags(cHitScrBase::kMarked);
    ColMeshManager::Prune();
    // The entry for b still holds a pointer to an instance that Prune has removed, so a leaf list
    // kept across a prune has to be revalidated before its instances are used.
    list.Revalidate();
    ASSERT_EQ(list.count, 1);
    EXPECT_EQ(list.entries[0].instance, a);
    a->SetFlags(cHitScrBase::kMarked);
    ColMeshManager::Prune();
    list.Revalidate();
    EXPECT_EQ(list.count, 0);
    ColLeafList other;
    for (int i = 0; i < 40; ++i)
        other.Push(0, nullptr);
    // Pushing onto a full list drops the entry without an overrun; a null instance takes a place
    // like any other.
    EXPECT_EQ(other.count, ColLeafList::kEntries);
    list.Append(other);
    EXPECT_EQ(list.count, ColLeafList::kDefaultCapacity);
}

TEST_F(ColMeshTest, VisitSetsArePerSlot)
{
    const Bytes block = Floor(8);
    cHitScr* s = ColMeshManager::Register(block.data(), block.size(), nullptr, 0);
    ASSERT_NE(s, nullptr);
    s->SetVisited(2, 100);
    EXPECT_TRUE(s->IsVisited(2, 100));
    // The same face in another slot stays unvisited, so queries running in different slots do not
    // hide faces from each other.
    EXPECT_FALSE(s->IsVisited(3, 100));
    s->SetVisited(cHitScrBase::kRequestedSlot, 127);
    EXPECT_TRUE(s->IsVisited(cHitScrBase::kRequestedSlot, 127));
    s->SetVisited(6, 1);
    // Floor(8) has 128 faces, the last being 127. Face 128 is out of range, so setting it has no
    // effect and asking for it gives false.
    s->SetVisited(0, 128);
    EXPECT_FALSE(s->IsVisited(0, 128));
    s->ClearVisitSet(2);
    EXPECT_FALSE(s->IsVisited(2, 100));
}

// Queries on five workers each write their slot's set: no two sets may share
// a cache line, nor a set share one with other data, whatever the face count
// (2 faces to 1,058; room meshes and working copies alike).
TEST_F(ColMeshTest, EachSlotsVisitSetSitsOnCacheLinesOfItsOwn)
{
    // Gives 2, 32, 128 and 1,058 faces: less than a 32-bit word of flags, exactly one, exactly
    // four, and a count that does not fill its last word.
    for (const int n : {1, 4, 8, 23}) {
        const Bytes block = Floor(n);
        const std::uint32_t faces = static_cast<std::uint32_t>(2 * n * n);
        for (const int copy : {0, 1}) {
            SCOPED_TRACE(testing::Message() << faces << " faces, copy " << copy);
            cHitScr* s = ColMeshManager::Register(block.data(), block.size(), nullptr, copy);
            ASSERT_NE(s, nullptr);
            ASSERT_EQ(s->GetBlock().faceCount, faces);
            // VisitStride counts 32-bit words, so it is turned into bytes here to compare it with
            // the size of a line.
            const std::size_t stride = s->VisitStride() * sizeof(std::uint32_t);
            EXPECT_EQ(stride % cHitScrBase::kVisitLine, 0u);
            // With one bit a face, 1,058 faces need 133 bytes, which are then rounded up to whole
            // lines.
            EXPECT_GT(stride * 8, std::size_t{faces}) << "a set holds a bit a face";
            for (int slot = 0; slot < cHitScrBase::kVisitSets; ++slot) {
                const auto at = reinterpret_cast<std::uintptr_t>(s->VisitWords(slot));
                EXPECT_EQ(at % cHitScrBase::kVisitLine, 0u) << "slot " << slot;
                if (slot > 0) {
                    EXPECT_EQ(at - reinterpret_cast<std::uintptr_t>(s->VisitWords(slot - 1)), stride);
                }
            }
            // Every face of one slot visited leaves the other slots' sets clear.
            for (std::uint32_t f = 0; f < faces; ++f)
                EXPECT_TRUE(s->TakeVisit(1, f));
            for (std::uint32_t f = 0; f < faces; ++f) {
                // TakeVisit tests and sets in one call: true for the first visit, false from then
                // on. A query can thus use it to handle a face once.
                EXPECT_FALSE(s->TakeVisit(1, f));
                EXPECT_FALSE(s->IsVisited(0, f));
                EXPECT_FALSE(s->IsVisited(2, f));
            }
            s->ClearVisitSet(1);
            EXPECT_FALSE(s->IsVisited(1, faces - 1));
            EXPECT_EQ(s->VisitWords(cHitScrBase::kVisitSets), nullptr);
        }
    }
}

TEST_F(ColMeshTest, CorruptMembersRegisterNothing)
{
    ColBlockSpec skinned = ColFloor(2);
    skinned.skinned = true;
    skinned.weights.resize(skinned.vertices.size());
    for (ColSkinWeightSpec& w : skinned.weights)
        w.bone[0] = 1, w.weight[0] = 100;
    skinned.groups = {{1, {0, 1, 2, 3}, 0.0f}};
    const Bytes member = BuildColContainer({Floor(), BuildColBlock(skinned)});
    cFakeMeshOwner owner;
    ForEachBitFlip(member, 7, 300, [&](const Bytes& copy) {
        const int before = ColMeshManager::GetCount();
        // Null from LoadRoom has to mean an unchanged count. A damaged copy may also load in part,
        // and then the result is not null.
        if (ColMeshManager::LoadRoom(copy.data(), copy.size(), nullptr, 1, 5) == nullptr) {
            EXPECT_EQ(ColMeshManager::GetCount(), before);
        }
        const int rooms = ColMeshManager::GetCount();
        if (ColMeshManager::LoadObject(copy.data(), copy.size(), &owner, 1) == nullptr) {
            for (int i = rooms; i < ColMeshManager::GetCount(); ++i)
                EXPECT_EQ(ColMeshManager::GetAt(i)->GetOwner(), &owner) << "what stays is the owner's";
        }
        // Copies that were accepted in spite of a changed bit go through a full update as well, so
        // tables that are wrong but passed the checks are really used.
        ColMeshManager::UpdateAll();
        ColMeshManager::RemoveRoom(5);
        // Clears everything this copy left behind, including parts of a failed object load, which
        // go only with their owner. The flag is reset because the same owner serves the next copy.
        owner.retired = true;
        ColMeshManager::Prune();
        owner.retired = false;
        EXPECT_EQ(ColMeshManager::GetCount(), 0);
    });
    // A cut member loses its last block; the floor before it may stay.
    ForEachTruncation(member, 7, [&](const Bytes& cut) {
        cHitScr* last = ColMeshManager::LoadRoom(cut.data(), cut.size(), nullptr, 1, 5);
        EXPECT_LE(ColMeshManager::GetCount(), 1) << cut.size();
        // Also covers a cut that leaves no block: both sides are then null.
        EXPECT_EQ(last, ColMeshManager::GetAt(0)) << cut.size();
        const int rooms = ColMeshManager::GetCount();
        EXPECT_EQ(ColMeshManager::LoadObject(cut.data(), cut.size(), &owner, 1), nullptr) << cut.size();
        // The object load keeps the first block exactly when the room load did, although it
        // returns null either way: the total is 0 or 2.
        EXPECT_EQ(ColMeshManager::GetCount(), 2 * rooms) << cut.size();
        ColMeshManager::RemoveRoom(5);
        owner.retired = true;
        ColMeshManager::Prune();
        owner.retired = false;
        EXPECT_EQ(ColMeshManager::GetCount(), 0);
    });
}

TEST_F(ColMeshTest, CollisionMembersFromAPack)
{
    const Bytes pack = BuildDat({{"a.wmb", "wmb", {1, 2, 3}},
                                 {"b.col", "col", BuildColContainer({Floor(), Floor()})},
                                 {"c.col", "col", Floor()}});
    const cDatPack view(pack.data(), static_cast<std::uint32_t>(pack.size()));
    cFakeMeshOwner owner;
    // The index counts the pack's col entries, not all of its files: 0 is b.col although a.wmb
    // comes first, and 2 is past the end. In this mode the whole container is loaded as an object
    // member, so the head has a next part.
    cHitScr* head = CreateCollisionFromPack(view, 0, &owner, kCollisionAsMember, 1);
    ASSERT_NE(head, nullptr);
    EXPECT_NE(head->GetNext(), nullptr);
    // A bone number in place of the member mode binds the block to that bone.
    cHitScr* single = CreateCollisionFromPack(view, 1, &owner, 2, 1);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->GetBindBone(), 2);
    EXPECT_EQ(CreateCollisionFromPack(view, 2, &owner, 2, 1), nullptr);
    EXPECT_EQ(ColMeshManager::GetCount(), 3);
}

TEST_F(ColMeshTest, GroupSetDefaultsAndSwitches)
{
    ColGroupSet set;
    set.Init();
    // A fresh set has every group on except the 32 switch groups, 100 to 131.
    for (int g = 0; g < 256; ++g)
        EXPECT_EQ(set.OwnEnabled(g), g < 100 || g > 131) << g;
    EXPECT_EQ(SwitchGroup(0), 100);
    EXPECT_EQ(SwitchGroup(31), 131);
    // A switch's group is 100 plus its number, modulo 256: 200 gives 300 - 256 = 44.
    EXPECT_EQ(SwitchGroup(200), 44);
    EXPECT_TRUE(set.OwnEnabled(256 + 5)) << "groups are taken modulo 256";
}

TEST_F(ColMeshTest, GroupSetRegistry)
{
    const Bytes block = Floor(1);
    EXPECT_EQ(ColGroupSets::IsCurrentGroupEnabled(3), 0) << "no current set yet";
    const Bytes room = BuildColContainer({block, block});
    cHitScr* last = ColMeshManager::LoadRoom(room.data(), room.size(), nullptr, 0, 0x310);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(ColGroupSets::GetCount(), 1) << "one set per effective room";
    ColGroupSet* roomSet = ColGroupSets::FindByRoom(0x310);
    ASSERT_NE(roomSet, nullptr);
    EXPECT_EQ(ColGroupSets::GetCurrent(), roomSet);
    EXPECT_EQ(ColGroupSets::IsCurrentGroupEnabled(3), 1);
    ColGroupSets::SetRoomSwitch(0x310, 2);
    EXPECT_EQ(ColGroupSets::IsRoomSwitchOn(0x310, 2), 1);
    // The switch is set in the room's own set, but the general query needs an area room in the
    // scene and answers 0 without one.
    EXPECT_EQ(ColGroupSets::IsSwitchOn(2), 0) << "no area room in the scene";
    ColGroupSets::ClearRoomGroupBit(0x310, 7);
    EXPECT_EQ(last->IsGroupEnabled(7), 0);

    // Object sets: the head's set is keyed; a later part counts a group
    // that is off in the head but on in its own set.
    cFakeMeshOwner owner;
    const Bytes two = BuildColContainer({block, block});
    cHitScr* head = ColMeshManager::LoadObject(two.data(), two.size(), &owner, 1);
    ASSERT_NE(head, nullptr);
    ColGroupSets::ClearGroupBit(&owner, 9);
    EXPECT_EQ(ColGroupSets::IsGroupEnabled(&owner, 9), 0);
    // Group 9 went off in the head's set alone. A part counts a group as on when its own set or
    // its parent's has it on, so both have to be off before it is off here.
    EXPECT_TRUE(head->GetNext()->GroupSet().IsEnabled(9));
    head->GetNext()->GroupSet().Set(9, false);
    EXPECT_FALSE(head->GetNext()->GroupSet().IsEnabled(9));
    head->GroupSet().Set(9, true);
    EXPECT_TRUE(head->GetNext()->GroupSet().IsEnabled(9)) << "through the parent";
    // A null key is ignored when setting and answers 0 when asked.
    ColGroupSets::SetGroupBit(nullptr, 9);
    EXPECT_EQ(ColGroupSets::IsGroupEnabled(nullptr, 9), 0);
    ColGroupSets::DisableAllGroups(&owner);
    EXPECT_FALSE(head->GroupSet().IsEnabled(1));
    // The instance's query takes in the later parts, while the set's own query one line up does
    // not. DisableAllGroups cleared the head's set, so the later part still keeps group 1 on.
    EXPECT_EQ(head->IsGroupEnabled(1), 1) << "on in the later part's own set";
    head->GetNext()->GroupSet().SetAll(false);
    EXPECT_EQ(head->IsGroupEnabled(1), 0);
    // Takes a switch number, so group 105 goes on in every set: both the owner's and the room's
    // show it.
    ColGroupSets::SetGroupBitAll(5);
    EXPECT_EQ(ColGroupSets::IsGroupEnabled(&owner, SwitchGroup(5)), 1);
    EXPECT_EQ(roomSet->OwnEnabled(SwitchGroup(5)), true);

    // Sets leave with their instances; the current set is cleared.
    const int sets = ColGroupSets::GetCount();
    owner.retired = true;
    ColMeshManager::Prune();
    // Two parts leave but the count falls by one: the later part's set is not counted in the
    // registry.
    EXPECT_EQ(ColGroupSets::GetCount(), sets - 1);
    ColMeshManager::RemoveRoom(0x310);
    EXPECT_EQ(ColGroupSets::GetCount(), 0);
    EXPECT_EQ(ColGroupSets::GetCurrent(), nullptr);
}
