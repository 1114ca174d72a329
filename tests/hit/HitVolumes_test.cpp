/*
 * Checks the attack and damage volume records and the two lists they register in. A setter lists
 * its record, destroying or unlinking a record empties its slot, and a later compaction closes the
 * gap. UpdateWorld turns the setter's local points into the world points compared here, so those
 * checks come after that call. Both lists are global state that the fixture starts and shuts down
 * around a test. The last test adds, unlinks and reads from several threads and compacts once they
 * have joined.
 */
#include "FakeOwner.h"

#include "hit/HitPhases.h"
#include "hit/HitVolumeLists.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

using hit_test::cFakeVolumeOwner;
using V4 = D3DXVECTOR4;

// Bone 3 stands at x = 10, so a point bound to it gives itself away by an offset of 10 on x.
class HitVolumes : public ::testing::Test {
protected:
    void SetUp() override
    {
        AtHitList::Startup();
        DmgWkList::Startup();
        D3DXMatrixTranslation(&owner.bones[3], 10.0f, 0.0f, 0.0f);
    }
    // Volumes declared in a test body are destroyed before this runs, while the lists are still
    // up.
    void TearDown() override
    {
        AtHitList::Shutdown();
        DmgWkList::Shutdown();
    }

    cFakeVolumeOwner owner;
};

void ExpectPoint(const V4& p, float x, float y, float z)
{
    EXPECT_FLOAT_EQ(p.x, x);
    EXPECT_FLOAT_EQ(p.y, y);
    EXPECT_FLOAT_EQ(p.z, z);
}

TEST_F(HitVolumes, AttackListRefusesThe513thAndKeepsOrder)
{
    std::vector<std::unique_ptr<cAtHit>> volumes;
    // One more than fits: indices 0 to 511 are listed and 512 is refused.
    for (int i = 0; i < AtHitList::kCapacity + 1; ++i) {
        volumes.push_back(std::make_unique<cAtHit>());
        volumes.back()->SetSphere(0, &owner, V4(0, 0, 0, 1), 1.0f);
    }
    EXPECT_EQ(AtHitList::Count(), AtHitList::kCapacity);
    EXPECT_EQ(AtHitList::At(0), volumes[0].get());
    EXPECT_EQ(AtHitList::At(511), volumes[511].get());
    // The refused volume stays active but is never listed.
    EXPECT_EQ(volumes[512]->active, 1);

    // A destroyed record leaves a tombstone that iteration skips and the
    // next serial point compacts, keeping the order.
    volumes[1].reset();
    EXPECT_EQ(AtHitList::At(1), nullptr);
    EXPECT_EQ(AtHitList::First(), volumes[0].get());
    // Next goes on from where First stopped, so the order of the two calls matters: slot 0, then
    // slot 2 past the empty slot 1.
    EXPECT_EQ(AtHitList::Next(), volumes[2].get());
    AtHitList::Compact();
    EXPECT_EQ(AtHitList::Count(), AtHitList::kCapacity - 1);
    EXPECT_EQ(AtHitList::At(1), volumes[2].get());

    HitPhaseMain();
    EXPECT_EQ(AtHitList::Count(), 0);
    EXPECT_EQ(AtHitList::First(), nullptr);
}

TEST_F(HitVolumes, DropDeadKeepsOnlyLiveOwners)
{
    struct Case {
        const char* name;
        bool hasOwner;
        bool retired;
        std::uint32_t flags;
        bool kept;
    };
    const Case cases[] = {
        {"alive", true, false, 0, true},
        {"lockable flag only", true, false, cHitVolumeOwner::kFlagLockable, true},
        {"dead flag", true, false, cHitVolumeOwner::kFlagDead, false},
        {"retired", true, true, 0, false},
        {"no owner", false, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DmgWkList::Clear();
        cFakeVolumeOwner o;
        o.retired = c.retired;
        o.flags = c.flags;
        cDmgWk keep, v;
        // Listed first, so it must be found at index 0 whether or not v is dropped.
        keep.SetSphere(0, &owner, -1, V4(0, 0, 0, 1), 1.0f);
        v.SetSphere(0, c.hasOwner ? &o : nullptr, -1, V4(0, 0, 0, 1), 1.0f);
        DmgWkList::DropDead();
        HitPhasePre();
        ASSERT_EQ(DmgWkList::Count(), c.kept ? 2 : 1);
        EXPECT_EQ(DmgWkList::At(0), &keep);
    }
}

TEST_F(HitVolumes, AttackBoneBinding)
{
    cAtHit a;
    // Bone 240 binds nothing, so the local point comes out unchanged as the world point.
    a.SetSphereOnBone(0, &owner, 240, V4(1, 2, 3, 1), 1.0f);
    a.UpdateWorld();
    EXPECT_EQ(a.bones[0], nullptr);
    ExpectPoint(a.worldA, 1, 2, 3);

    // A binding survives a later setter that takes no bone.
    a.SetSphereOnBone(0, &owner, 3, V4(1, 2, 3, 1), 1.0f);
    // Bone 3 from the call before applies to both ends: x = 1 + 10 = 11 for the first and 0 + 10 =
    // 10 for the second.
    a.SetCapsule(0, &owner, V4(1, 0, 0, 1), V4(0, 1, 0, 1), 0.5f);
    a.UpdateWorld();
    ExpectPoint(a.worldA, 11, 0, 0);
    ExpectPoint(a.worldB, 10, 1, 0);
    EXPECT_EQ(a.kind, kAtHitCapsule);
    EXPECT_EQ(a.hasDirection, 0);

    a.Reset();
    EXPECT_EQ(a.bones[0], nullptr);
    EXPECT_EQ(a.priorityClass, 1);
    EXPECT_EQ(a.active, 0);
}

TEST_F(HitVolumes, SetBoneRules)
{
    owner.present[5] = false;
    struct Case {
        const char* name;
        bool hasOwner;
        int bone;
        int slot;
        int result;
        int boundSlot; // -1: nothing bound
    };
    // Result and binding are separate. A null owner or bone 240 binds nothing and still returns 1,
    // while a missing bone or slot 2 returns 0. Slot 257 acts as 257 - 256 = 1.
    const Case cases[] = {
        {"null owner", false, 3, 0, 1, -1},      {"bone 240", true, 240, 0, 1, -1},
        {"missing bone", true, 5, 0, 0, -1},     {"slot 0", true, 3, 0, 1, 0},
        {"slot 257 is slot 1", true, 3, 257, 1, 1}, {"slot 2 binds nothing", true, 3, 2, 0, -1},
        {"root", true, -1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int kind = 0; kind < 2; ++kind) {
            cAtHit a;
            cDmgWk d;
            cFakeVolumeOwner* o = c.hasOwner ? &owner : nullptr;
            const int r = kind == 0 ? a.SetBone(c.bone, o, c.slot) : d.SetBone(c.bone, o, c.slot);
            const D3DXMATRIX* const* bones = kind == 0 ? a.bones : d.bones;
            EXPECT_EQ(r, c.result);
            // The owner is stored even when the call returns 0 or binds no bone.
            EXPECT_EQ(kind == 0 ? a.owner : d.owner, o);
            for (int s = 0; s < 2; ++s)
                EXPECT_EQ(bones[s] != nullptr, s == c.boundSlot) << "slot " << s;
        }
    }
}

TEST_F(HitVolumes, AttackSettersAndBox)
{
    cAtHit a;
    // From (0, 0, 0) to (1, 0, 1) x and z grow equally, which gives a yaw of 45 degrees, 0.785
    // radians.
    a.SetSegment(2, &owner, V4(0, 0, 0, 1), V4(1, 0, 1, 1));
    EXPECT_EQ(AtHitList::Count(), 1);
    EXPECT_EQ(a.hasDirection, 1);
    EXPECT_FLOAT_EQ(a.yaw, 0.785398163f);
    EXPECT_EQ(a.secondOwner, &owner);
    EXPECT_EQ(a.targetFilter, 2);

    D3DXMATRIX m;
    D3DXMatrixTranslation(&m, 0.0f, 5.0f, 0.0f);
    a.SetBoxOnBone(0, &owner, 3, m, V4(1, 2, 3, 1));
    a.UpdateWorld();
    // The bone does not move a box; it measures from its centre.
    ExpectPoint(a.worldA, 0, 5, 0);
    // Face 1 is the top (y = 5 + 2), facing up.
    EXPECT_FLOAT_EQ(a.planes[1].d * a.planes[1].n.y, 7.0f);
}

TEST_F(HitVolumes, DamageWorldUpdates)
{
    cDmgWk capsule;
    // Takes a base and a height: (1, 0, 3) raised by 2 gives the upper end (1, 2, 3).
    capsule.SetCapsule(0, &owner, 240, V4(1, 0, 3, 1), 0.5f, 2.0f);
    capsule.UpdateWorld();
    ExpectPoint(capsule.worldB, 1, 2, 3);

    cFakeVolumeOwner big;
    big.scale = 2.0f;
    cDmgWk sphere;
    sphere.SetSphere(0, &big, -1, V4(0, 0, 0, 1), 0.5f);
    // The owner's scale counts with this flag set, and UpdateWorld applies it: 0.5 * 2 = 1.
    sphere.flags = cDmgWk::kFlagScaled;
    sphere.UpdateWorld();
    EXPECT_FLOAT_EQ(sphere.radius, 1.0f);

    // Last frame's point moves with the owner's carry transform.
    D3DXMATRIX carry;
    D3DXMatrixTranslation(&carry, 0.0f, 0.0f, 4.0f);
    owner.carry = &carry;
    cDmgWk onBone;
    onBone.SetSphere(0, &owner, 3, V4(1, 0, 0, 1), 1.0f);
    onBone.UpdateWorld();
    ExpectPoint(onBone.worldA, 11, 0, 0);
    // It takes a second update to see the carry: the point of the first, (11, 0, 0), is moved by z
    // + 4.
    onBone.UpdateWorld();
    ExpectPoint(onBone.carriedA, 11, 0, 4);

    // A box without a bone starts from the identity.
    cDmgWk box;
    box.SetBox(0, &owner, 240, V4(0, 1, 0, 1), V4(2, 2, 2, 1));
    EXPECT_FLOAT_EQ(box.boxMatrix._42, 1.0f);
    EXPECT_FLOAT_EQ(box.planes[1].d * box.planes[1].n.y, 2.0f);
    EXPECT_EQ(box.reference, &box.boxMatrix);
    EXPECT_EQ(DmgWkList::Count(), 4);
}

TEST_F(HitVolumes, TypeSetsAndSpecialRule)
{
    cDmgWk d;
    // Types are stored 32 to a word from the top bit down: 33 is the second bit of word 1,
    // 0x80000000 >> 1, and 415 the lowest bit of word 12.
    d.AddRejectType(33);
    EXPECT_EQ(d.rejectSet[1], 0x40000000u);
    EXPECT_EQ(d.IsRejectType(33), 1);
    EXPECT_EQ(d.HasAcceptTypes(), 0);
    // Words 0 to 12 hold types 0 to 415, so these numbers fall outside: adding them changes
    // nothing and asking for them gives 0.
    for (int n : {-1, 416, 1000}) {
        SCOPED_TRACE(n);
        d.AddAcceptType(n);
        EXPECT_EQ(d.HasAcceptTypes(), 0);
        EXPECT_EQ(d.IsAcceptType(n), 0);
        EXPECT_EQ(d.IsRejectType(n), 0);
    }
    d.AddAcceptTypeBit(415);
    EXPECT_EQ(d.acceptSet[12], 1u);
    d.ClearAcceptTypes();
    EXPECT_EQ(d.HasAcceptTypes(), 0);

    EXPECT_EQ(d.RefusesBySpecialRule(10), 0);
    d.specialTypesOnly = 1;
    const struct {
        int type;
        int refused;
    } cases[] = {{220, 1}, {221, 0}, {224, 0}, {225, 1}, {229, 0}, {255, 0}, {256, 1},
                 {268, 0}, {270, 0}, {271, 1}, {273, 0}, {276, 0}, {277, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(d.RefusesBySpecialRule(c.type), c.refused) << c.type;
}

TEST_F(HitVolumes, HitFrame)
{
    cDmgWk d;
    D3DXMATRIX m;
    // With no orientation recorded the call returns 0 but still fills the matrix.
    EXPECT_EQ(d.GetHitFrame(&m), 0);
    EXPECT_TRUE(D3DXMatrixIsIdentity(&m));

    // The lengths 2 and 3 must drop out, as the expected axes have length 1.
    d.hitOrientation[0] = V4(2, 0, 0, 0);
    d.hitOrientation[1] = V4(0, 0, 3, 0);
    d.hitOrientationValid = 1;
    ASSERT_EQ(d.GetHitFrame(&m), 1);
    // X = (1, 0, 0); Y = -(0, 0, 1) x X = (0, -1, 0); Z = X x Y = (0, 0, -1).
    EXPECT_FLOAT_EQ(m._11, 1.0f);
    EXPECT_FLOAT_EQ(m._22, -1.0f);
    EXPECT_FLOAT_EQ(m._33, -1.0f);
    EXPECT_FLOAT_EQ(m._44, 1.0f);
}

// Workers register and drop volumes while readers walk the list up to the
// published count.
TEST_F(HitVolumes, ConcurrentAddsAndReads)
{
    constexpr int kWorkers = 4;
    constexpr int kEach = 100;
    std::vector<std::unique_ptr<cDmgWk>> volumes(kWorkers * kEach);
    for (auto& v : volumes)
        v = std::make_unique<cDmgWk>();
    std::atomic<bool> done{false};
    std::thread reader([&] {
        while (!done.load()) {
            const int n = DmgWkList::Count();
            // A slot below n can be emptied during the walk, so At may return null here.
            for (int i = 0; i < n; ++i) {
                if (cDmgWk* v = DmgWkList::At(i)) {
                    ASSERT_EQ(v->active, 1);
                }
            }
        }
    });
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w)
        workers.emplace_back([&, w] {
            for (int i = 0; i < kEach; ++i) {
                cDmgWk& v = *volumes[w * kEach + i];
                // Set before Add, because the reader may meet the record as soon as it is listed
                // and expects active to be 1.
                v.active = 1;
                DmgWkList::Add(&v);
                if (i % 10 == 0)
                    DmgWkList::Unlink(&v);
            }
        });
    for (std::thread& t : workers)
        t.join();
    done.store(true);
    reader.join();
    // Unlinking 10 of each worker's 100 leaves the count at 400; Compact then removes the 40 empty
    // slots, leaving 360.
    EXPECT_EQ(DmgWkList::Count(), kWorkers * kEach);
    DmgWkList::Compact();
    EXPECT_EQ(DmgWkList::Count(), kWorkers * kEach * 9 / 10);
}

} // namespace
