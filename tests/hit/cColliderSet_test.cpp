/*
 * Exercises the collider set through its static interface: each test moves bones of a fake owner,
 * creates colliders on them, and passes a probe point and a contact to ResolveContact. That call
 * returns 1 or 0 and fills the contact with point, normal, push direction and surface values. The
 * set is global state shared by the tests, so the fixture starts it on a fresh heap and shuts it
 * down around each one. Bone movement reaches a collider's position at Update, and removed
 * colliders or those of retired owners leave the list at PruneColliders.
 */
#include "hit/cColliderSet.h"

#include "FakeOwner.h"
#include "hit/cColliderContact.h"
#include "hw/math/HwGeometry.h"
#include "hw/memory/HwHeapOs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace {

using hit_test::cFakeOwner;
using V3 = D3DXVECTOR3;
using V4 = D3DXVECTOR4;

// Compares x, y and z only; w is not checked, so tests that care about it compare whole vectors
// with EXPECT_EQ.
void ExpectNear(const V4& got, const V3& want, float tol = 1e-5f)
{
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

class ColliderSet : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The heap must exist before Startup, which takes its address. A contact ignores every
        // probe until it is enabled, so that is done here for all tests.
        ASSERT_EQ(root.Create(16 << 20), 1);
        ASSERT_EQ(cColliderSet::Startup(&root), 1);
        contact.Enable();
    }
    void TearDown() override
    {
        // Hooks are static too. Tests install some that report a player and leave them in place,
        // so without this a later test would start with a player present.
        cColliderSet::SetPlayerHooks({});
        cColliderSet::Shutdown();
    }
    // Places bone i at p.
    void Place(int bone, const V3& p) { D3DXMatrixTranslation(&owner.bones[bone], p.x, p.y, p.z); }

    // TearDown runs before the members are destroyed, so the heap and the owner still exist when
    // Shutdown is called.
    Hw::cHeapSystem root;
    cFakeOwner owner;
    cColliderContact contact;
};

TEST_F(ColliderSet, ContactThatIsNotEnabledIsLeftAlone)
{
    // The probe is well inside this sphere, so the 0 below comes from the contact being disabled
    // and not from a miss. The stale touching flag is cleared all the same.
    ASSERT_NE(cColliderSet::CreateBoneSphere(&owner, 0, 5, 0, 0), nullptr);
    cColliderContact idle;
    idle.SetTouching();
    EXPECT_EQ(cColliderSet::ResolveContact(V3(0, 0, 0), &idle), 0);
    EXPECT_FALSE(idle.IsTouching());
    EXPECT_EQ(idle.GetNormal(), V4(0, 1, 0, 1));
}

TEST_F(ColliderSet, NearestWinsUnlessAPriorityIsHigher)
{
    Place(0, V3(2, 0, 0)); // squared distance 4
    Place(1, V3(1, 0, 0)); // 1
    Place(2, V3(5, 0, 0)); // 25
    // Created first on purpose. The result depends on creation order: a candidate replaces the
    // best so far if it is nearer or has a higher priority.
    cCollider* far = cColliderSet::CreateBoneSphere(&owner, 0, 3, 0, 0);
    cCollider* near = cColliderSet::CreateBoneSphere(&owner, 1, 3, 0, 0);
    ASSERT_NE(far, nullptr);
    ASSERT_NE(near, nullptr);
    const V3 p(0, 0, 0);
    ASSERT_EQ(cColliderSet::ResolveContact(p, &contact), 1);
    ExpectNear(contact.GetContactPoint(), V3(1, 0, 0));
    EXPECT_TRUE(contact.IsTouching());
    // The nearer one still wins over a farther one of higher priority.
    far->SetPriority(5);
    // The far sphere is the first best (distance 4, priority 5); the near one then replaces it on
    // distance, 1 against 4, although its priority is lower.
    near->SetPriority(1);
    ASSERT_EQ(cColliderSet::ResolveContact(p, &contact), 1);
    ExpectNear(contact.GetContactPoint(), V3(1, 0, 0));
    // The push runs from the probe toward the contact point, and the normal is its opposite.
    ExpectNear(contact.GetPushDirection(), V3(1, 0, 0));
    ExpectNear(contact.GetNormal(), V3(-1, 0, 0));
    // A later, farther one of higher priority than the best takes over.
    ASSERT_NE(cColliderSet::CreateBoneSphere(&owner, 2, 6, 0, 9), nullptr);
    ASSERT_EQ(cColliderSet::ResolveContact(p, &contact), 1);
    ExpectNear(contact.GetContactPoint(), V3(5, 0, 0));
    EXPECT_EQ(contact.GetSurfaceA(), kDefaultAlignRate);
    EXPECT_EQ(contact.GetSurfaceB(), kDefaultAlignAngle);
}

TEST_F(ColliderSet, ShortCapsulesAreSpheresAndCylindersHaveCaps)
{
    Place(1, V3(0.6f, 0, 0)); // 0.36 apart: a sphere about bone 0
    ASSERT_NE(cColliderSet::CreateBoneCapsule(&owner, 0, 1, 1, 0, 0), nullptr);
    // The probe is 0.9 from bone 1, so a true capsule of radius 1 would hold it. It is 1.5 from
    // bone 0, so the sphere does not.
    EXPECT_EQ(cColliderSet::ResolveContact(V3(1.5f, 0, 0), &contact), 0);
    EXPECT_EQ(cColliderSet::ResolveContact(V3(-0.9f, 0, 0), &contact), 1);
    ExpectNear(contact.GetContactPoint(), V3(0, 0, 0));
    // Restarting empties the list, so the sphere above cannot answer the cylinder's probes.
    cColliderSet::Shutdown();
    ASSERT_EQ(cColliderSet::Startup(&root), 1);
    Place(2, V3(0, 4, 0));
    ASSERT_NE(cColliderSet::CreateBoneCylinder(&owner, 0, 2, 1, 0, 0), nullptr);
    EXPECT_EQ(cColliderSet::ResolveContact(V3(0.5f, 2, 0), &contact), 1);
    // The contact point is the foot of the probe on the axis between the bones, not a point on the
    // surface.
    ExpectNear(contact.GetContactPoint(), V3(0, 2, 0));
    EXPECT_EQ(cColliderSet::ResolveContact(V3(0.5f, -0.5f, 0), &contact), 0); // a capsule would hold it
    ASSERT_NE(cColliderSet::CreateBoneCapsule(&owner, 0, 2, 1, 0, 0), nullptr);
    // The cylinder is still listed but has just missed this probe, so the hit is the capsule's:
    // 0.707 from bone 0, within radius 1.
    EXPECT_EQ(cColliderSet::ResolveContact(V3(0.5f, -0.5f, 0), &contact), 1);
}

TEST_F(ColliderSet, FlipFixedDirectionAndSurfaceOverride)
{
    Place(0, V3(1, 0, 0));
    cCollider* c = cColliderSet::CreateBoneSphere(&owner, 0, 3, 1, 0);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(cColliderSet::ResolveContact(V3(0, 0, 0), &contact), 1);
    ExpectNear(contact.GetNormal(), V3(1, 0, 0)); // flipped
    ExpectNear(contact.GetPushDirection(), V3(-1, 0, 0));
    // A fixed push direction is turned by bone A.
    D3DXMATRIX turn;
    D3DXMatrixRotationZ(&turn, 1.5707964f);
    // Keeps the bone at x = 1, so the probe stays inside the sphere and only the direction
    // changes. The quarter turn takes +x to +y.
    turn._41 = 1;
    owner.bones[0] = turn;
    c->flip = 0;
    c->SetPushDirection(V3(1, 0, 0));
    ASSERT_EQ(cColliderSet::ResolveContact(V3(0, 0, 0), &contact), 1);
    ExpectNear(contact.GetPushDirection(), V3(0, 1, 0));
    ExpectNear(contact.GetNormal(), V3(0, -1, 0));
    // The override needs a player character.
    c->SetSurface(0.5f, 0.25f);
    // No hooks are installed yet, so the call is dropped without a trace instead of being stored
    // for later.
    EXPECT_EQ(c->surfaceOverride, 0u);
    cColliderPlayerHooks hooks;
    hooks.exists = [] { return true; };
    cColliderSet::SetPlayerHooks(hooks);
    c->SetSurface(0.5f, 0.25f);
    ASSERT_EQ(cColliderSet::ResolveContact(V3(0, 0, 0), &contact), 1);
    EXPECT_EQ(contact.GetSurfaceA(), 0.5f);
    EXPECT_EQ(contact.GetSurfaceB(), 0.25f);
    c->ClearSurface();
    EXPECT_EQ(c->alignRate, -1.0f);
}

TEST_F(ColliderSet, FieldsComeBeforeCollidersAtOrBelowTheLimit)
{
    ASSERT_NE(cColliderSet::CreateBoneSphere(&owner, 0, 3, 0, 0), nullptr);
    cColliderSet::SetDirection(V3(0, -1, 0));
    const V3 p(1, 0, 0);
    ASSERT_EQ(cColliderSet::ResolveContact(p, &contact), 1);
    // A direction field puts its contact 10 units from the probe along the direction: (1, 0, 0)
    // gives (1, -10, 0). The sphere also holds the probe, but its priority 0 does not exceed the
    // limit.
    ExpectNear(contact.GetContactPoint(), V3(1, -10, 0));
    ExpectNear(contact.GetNormal(), V3(0, 1, 0));
    ExpectNear(contact.GetPushDirection(), V3(0, -1, 0));
    // The centre field takes pass 0 when set after the direction field.
    cColliderSet::SetCentre(V3(0, 5, 0));
    ASSERT_EQ(cColliderSet::ResolveContact(V3(0, 0, 0), &contact), 1);
    // A centre field reports the centre itself, and the normal points from there back to the
    // probe.
    ExpectNear(contact.GetContactPoint(), V3(0, 5, 0));
    ExpectNear(contact.GetNormal(), V3(0, -1, 0));
    EXPECT_EQ(cColliderSet::GetFieldMode(), cColliderSet::kFieldCentre);
    // Above the limit the collider wins.
    cColliderSet::SetPriorityLimit(-1);
    ASSERT_EQ(cColliderSet::ResolveContact(p, &contact), 1);
    ExpectNear(contact.GetContactPoint(), V3(0, 0, 0));
    cColliderSet::SetPriorityLimit(0);
    // A field alone also gives a contact.
    cColliderSet::Reset();
    cColliderSet::SetDirection(V3(1, 0, 0));
    // The probe is far outside the sphere's radius of 3, so only the field can answer: 50 + 10 =
    // 60.
    ASSERT_EQ(cColliderSet::ResolveContact(V3(50, 0, 0), &contact), 1);
    ExpectNear(contact.GetContactPoint(), V3(60, 0, 0));
}

TEST_F(ColliderSet, NothingToTouchKeepsTheLastNormal)
{
    // A unit vector that differs from the default (0, 1, 0), so a reset to the default would show.
    contact.SetNormal(V4(0.6f, 0.8f, 0, 1));
    EXPECT_EQ(cColliderSet::ResolveContact(V3(0, 0, 0), &contact), 0);
    EXPECT_FALSE(contact.IsTouching());
    EXPECT_EQ(contact.GetNormal(), V4(0.6f, 0.8f, 0, 1));
}

TEST_F(ColliderSet, SetDirectionBuildsTheReversedDirection)
{
    cColliderSet::SetDirection(V3(0, -2, 0));
    ExpectNear(cColliderSet::GetFieldDirection(), V3(0, -1, 0));
    // The field normal is the negated input at its original length, while the direction and the
    // reversed direction are normalised.
    ExpectNear(cColliderSet::GetFieldNormal(), V3(0, 2, 0));
    ExpectNear(cColliderSet::GetReversedDirection(), V3(0, 1, 0));
    EXPECT_FALSE(cColliderSet::IsReversedStraightDown());
    EXPECT_EQ(cColliderSet::GetFieldMode(), cColliderSet::kFieldDirection);
    D3DXMATRIX rot;
    cColliderSet::GetRotation(&rot);
    EXPECT_TRUE(D3DXMatrixIsIdentity(&rot));
    cColliderSet::SetDirection(V3(0, 1, 0));
    EXPECT_EQ(cColliderSet::GetReversedDirection(), V4(0, -1, 0, 1));
    EXPECT_TRUE(cColliderSet::IsReversedStraightDown());
    cColliderSet::GetRotation(&rot);
    V3 up(0, 1, 0), turned;
    D3DXVec3TransformNormal(&turned, &up, &rot);
    // Up and its exact opposite have no unique rotation axis, so only y is checked: any half turn
    // about a horizontal axis is acceptable.
    EXPECT_NEAR(turned.y, -1.0f, 1e-5f);
    cColliderSet::SetCentre(V3(0, 0, 0));
    // With a centre field, up turns to the direction from the centre to the given point, here +x.
    cColliderSet::GetRotationToward(&rot, V3(3, 0, 0));
    D3DXVec3TransformNormal(&turned, &up, &rot);
    EXPECT_NEAR(turned.x, 1.0f, 1e-5f);
}

TEST_F(ColliderSet, ChainsOfFourBones)
{
    const int bones[4] = {0, 1, 2, 3};
    const V3 offsets[4] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    const float radii[4] = {1, 1, 1, 1};
    for (int i = 0; i < 4; ++i)
        Place(i, V3(2.0f * i, 0, 0));
    // Four bones at x = 0, 2, 4 and 6 give three links, one between each pair of neighbours.
    cCollider* first = cColliderSet::CreateBoneChain(&owner, 4, bones, offsets, radii, 0, 0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->next, nullptr);
    ASSERT_NE(first->next->next, nullptr);
    EXPECT_EQ(first->next->next->next, nullptr);
    EXPECT_EQ(cColliderSet::GetColliderCount(), 3);
    first->DisableChain();
    EXPECT_FALSE(first->next->next->IsEnabled());
    // Only the last link, from x = 4 to 6, can hold this probe; the end of the middle one is 1.118
    // away. It shows that the whole chain was switched off.
    EXPECT_EQ(cColliderSet::ResolveContact(V3(5, 0.5f, 0), &contact), 0);
    first->EnableChain();
    EXPECT_EQ(cColliderSet::ResolveContact(V3(5, 0.5f, 0), &contact), 1);
    // Removing the middle link disables it at once and unlinks it at the prune.
    cCollider* third = first->next->next;
    cColliderSet::RemoveCollider(first->next);
    EXPECT_EQ(cColliderSet::ResolveContact(V3(3, 0.5f, 0), &contact), 0);
    cColliderSet::PruneColliders();
    EXPECT_EQ(cColliderSet::GetColliderCount(), 2);
    EXPECT_EQ(first->next, third);
    // Lists that are missing, or a bone that is, give no chain at all.
    EXPECT_EQ(cColliderSet::CreateBoneChain(&owner, 1, bones, offsets, radii, 0, 0), nullptr);
    EXPECT_EQ(cColliderSet::CreateBoneChain(&owner, 4, bones, nullptr, radii, 0, 0), nullptr);
    owner.present[3] = false;
    // The missing bone is the last, so earlier links could have been built. The count after the
    // prune shows that none of them stay.
    EXPECT_EQ(cColliderSet::CreateBoneChain(&owner, 4, bones, offsets, radii, 0, 0), nullptr);
    cColliderSet::PruneColliders();
    EXPECT_EQ(cColliderSet::GetColliderCount(), 2);
}

TEST_F(ColliderSet, PoolLimitsNullOwnersAndRetiredOwners)
{
    EXPECT_EQ(cColliderSet::CreateBoneSphere(nullptr, 0, 1, 0, 0), nullptr);
    owner.present[6] = false;
    EXPECT_EQ(cColliderSet::CreateBoneSphere(&owner, 6, 1, 0, 0), nullptr);
    EXPECT_EQ(cColliderSet::CreateBoneCapsule(&owner, 0, 6, 1, 0, 0), nullptr);
    cFakeOwner doomed;
    // Even indices go to doomed and odd ones to owner, so retiring doomed frees half the pool.
    // Bone id -1 is accepted without a bone.
    for (int i = 0; i < cColliderSet::kMaxColliders; ++i)
        ASSERT_NE(cColliderSet::CreateBoneSphere(i % 2 ? &owner : &doomed, -1, 1, 0, 0), nullptr) << i;
    EXPECT_EQ(cColliderSet::CreateBoneSphere(&owner, -1, 1, 0, 0), nullptr);
    doomed.retired = true;
    // Also needed for lifetime: doomed is destroyed when the test body ends, before TearDown shuts
    // the set down.
    cColliderSet::PruneColliders();
    EXPECT_EQ(cColliderSet::GetColliderCount(), cColliderSet::kMaxColliders / 2);
    EXPECT_NE(cColliderSet::CreateBoneSphere(&owner, -1, 1, 0, 0), nullptr);
}

TEST_F(ColliderSet, UpdateFollowsTheBonesAndHandsTheOverrideToThePlayer)
{
    ASSERT_NE(cColliderSet::CreateBoneSphereOffset(&owner, 0, 1, V3(0, 1, 0), 0, 0), nullptr);
    EXPECT_EQ(cColliderSet::ResolveContact(V3(0, 1.5f, 0), &contact), 1);
    Place(0, V3(10, 0, 0));
    EXPECT_EQ(cColliderSet::ResolveContact(V3(10, 1.5f, 0), &contact), 0); // not yet updated
    // Static so that the lambda below can write to it without a capture.
    static float handed[2];
    cColliderPlayerHooks hooks;
    hooks.exists = [] { return true; };
    hooks.setSurface = [](float rate, float angle) {
        handed[0] = rate;
        handed[1] = angle;
    };
    cColliderSet::SetPlayerHooks(hooks);
    cColliderSet::SetSurface(0.7f, 0.2f);
    cColliderSet::Update();
    EXPECT_EQ(cColliderSet::ResolveContact(V3(10, 1.5f, 0), &contact), 1);
    // Bone position plus offset: (10, 0, 0) + (0, 1, 0).
    ExpectNear(contact.GetContactPoint(), V3(10, 1, 0));
    EXPECT_EQ(handed[0], 0.7f);
    EXPECT_EQ(handed[1], 0.2f);
}

TEST_F(ColliderSet, AlignMatrixTurnsUpTowardTheNormal)
{
    Place(0, V3(0, -1, 0));
    ASSERT_NE(cColliderSet::CreateBoneSphere(&owner, 0, 2, 0, 0), nullptr);
    D3DXMATRIX m;
    D3DXMatrixIdentity(&m);
    // Probe right of the sphere's centre: up turns toward +x.
    cColliderSet::AlignMatrix(&m, V3(1, -1, 0), &contact);
    // The second row of the matrix is where up ends. The normal runs from the centre (0, -1, 0) to
    // the probe, which is +x.
    EXPECT_NEAR(m._21, 1.0f, 1e-5f);
    EXPECT_NEAR(m._22, 0.0f, 1e-5f);
    cColliderSet::AlignMatrix(&m, V3(50, 50, 50), &contact);
    // A miss overwrites the earlier turn with the identity; the normal kept in the contact is not
    // used for it.
    EXPECT_TRUE(D3DXMatrixIsIdentity(&m));
}

// Workers create colliders while others resolve against the list.
TEST_F(ColliderSet, CreationAndResolutionRunTogether)
{
    std::atomic<bool> stop{false};
    std::vector<std::thread> readers;
    for (int r = 0; r < 2; ++r)
        readers.emplace_back([&stop] {
            // Each reader needs its own contact, since ResolveContact writes its result there.
            cColliderContact mine;
            mine.Enable();
            while (!stop.load())
                cColliderSet::ResolveContact(V3(0, 0, 0), &mine);
        });
    std::vector<std::thread> writers;
    for (int w = 0; w < 2; ++w)
        writers.emplace_back([this] {
            for (int i = 0; i < 200; ++i)
                cColliderSet::CreateBoneSphere(&owner, -1, 1, 0, i);
        });
    for (std::thread& t : writers)
        t.join();
    // Set only after the writers are joined, so the readers keep resolving for as long as
    // colliders are being added.
    stop.store(true);
    for (std::thread& t : readers)
        t.join();
    // Two writers of 200 each; a lost insertion would lower the count. The pool must have room for
    // all 400.
    EXPECT_EQ(cColliderSet::GetColliderCount(), 400);
    EXPECT_EQ(cColliderSet::ResolveContact(V3(0, 0, 0), &contact), 1);
}

} // namespace
