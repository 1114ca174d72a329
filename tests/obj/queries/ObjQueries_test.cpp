// The object queries over objects placed straight into the manager's lists:
// by id and index, by distance, the kind switches, the class tests through
// the query face, and the searches around the player.

#include "obj/room/RoomFixture.h"

#include "hw/app/GameFlags.h"
#include "hw/thread/HwCriticalSection.h"
#include "obj/ObjFlags.h"
#include "obj/ObjHeap.h"
#include "obj/ObjQueryTarget.h"
#include "obj/Player.h"
#include "obj/PlayerCore.h"
#include "obj/TargetManager.h"
#include "obj/cGameObj.h"
#include "obj/cObjList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace {

using fixtures::Bytes;

// Both flags are needed to count as a target; the closer-targets test places an object with just
// the first and expects it to be left out.
constexpr std::uint32_t kTargetFlags = cObj::kFlagTargetable | cObj::kFlagAlwaysLockable;

// A game object with a query face whose answers the test sets.
class cQueryObj : public cGameObj, public cObjQueryTarget {
public:
    int IsWeaponReady() override { return ready; }
    int IsWeaponThrown() override { return thrown; }
    std::int32_t GetGimmickMode() override { return mode; }
    void SetGimmickMode(std::int32_t m) override { mode = m; }
    void MarkSelected() override { selected = 1; }
    // The index must be 0 or 1. The bounce search and a hang search without an asker mark slot 0,
    // a hang search with an asker marks slot 1.
    void MarkInUse(int which) override { inUse[which] = 1; }
    int IsBusy() override { return busy; }
    // Both kinds of notice raise the same counter, so a count does not tell which of the two
    // arrived.
    void OnNearbyNotice() override { ++notices; }
    void OnPlatformNotice() override { ++notices; }
    int TestHangTarget(float, float* best, D3DXVECTOR4* point) override
    {
        // Answers only when strictly nearer than the best so far and then lowers that best. In a
        // walk of several objects, the last one to answer is therefore the nearest, and of two
        // equal ones the first walked keeps the place.
        if (hangDistance >= *best)
            return 0;
        *best = hangDistance;
        *point = Position();
        return 1;
    }
    int IsItemReady() override { return itemReady; }
    void SetFreeze(float frames) override { frozen = frames; }
    int IsTargetable() override { return targetable; }
    int CanBeFlung() override { return flingable; }

    int ready = 0, thrown = 0, mode = 0, selected = 0, inUse[2] = {0, 0}, busy = 0, notices = 0, itemReady = 0;
    // Large enough that an object whose distance no test has set never beats a search's reach.
    float hangDistance = 1e9f;
    float frozen = 0.0f;
    int targetable = 0, flingable = 0;
};

// A model with bones 0, 2 and 3, each one unit above the one before.
fixtures::WmbModel BonedModel()
{
    fixtures::WmbModel m = roomtest::PieceModel();
    const int ids[] = {0, 2, 3};
    for (int i = 0; i < 3; ++i) {
        fixtures::WmbBone b;
        b.id = ids[i];
        // Parents are positions in the bone array, not ids: the bone with id 3 has parent 1, the
        // entry that holds id 2. The root gets -1.
        b.parent = i - 1;
        b.relative[1] = 1.0f;
        b.absolute[1] = static_cast<float>(i + 1);
        m.bones.push_back(b);
    }
    for (fixtures::WmbMesh& mesh : m.meshes)
        for (fixtures::WmbBatch& batch : mesh.batches) {
            batch.hasBones = true;
            // These too are positions in the array, so entry 2 means the bone with id 3.
            batch.bones = {0, 1, 2};
        }
    return m;
}

struct QueriesTest : ::testing::Test {
    roomtest::cRoomEnv env;
    // A member rather than a local, so that the bytes handed to ownPack.Set by pointer outlast the
    // test body.
    Bytes bonedPack = fixtures::BuildDat({{"obj", "wmb", fixtures::WriteWmb(BonedModel()).bytes},
                                          {"obj", "wtb", roomtest::PieceWtb()}});
    // Held apart because the player is never inserted into a list; TearDown has to destroy it by
    // hand.
    cQueryObj* player = nullptr;

    void SetUp() override { ASSERT_TRUE(env.ready); }
    void TearDown() override
    {
        // The global is cleared before the object behind it is destroyed, so nothing can reach a
        // dead player through it.
        gPlayer = nullptr;
        PlayerCore() = cPlayerCore{};
        if (player != nullptr)
            player->Destroy(true);
        // The debug bit that one test sets in this word would otherwise change the list searches
        // of the tests that follow.
        GameFlags::Store(15, 0);
    }

    // Builds an object on the manager's heap without listing it, so searches that walk the lists
    // do not meet it. It starts with hp 1 because some counts leave out objects with no hp. The
    // class test builds its plain object by hand, as this one always has the query face.
    static cQueryObj* Make(std::uint32_t id, const D3DXVECTOR4& at)
    {
        cQueryObj* o = ObjNew<cQueryObj>(ObjManager::Heap().GetHeap());
        o->objId = id;
        o->buildContext = &ObjManager::BuildContext();
        o->Position() = at;
        o->centre = at;
        o->hp = 1;
        return o;
    }
    // Into a list, newest first within its category.
    static cQueryObj* Place(std::uint32_t id, const D3DXVECTOR4& at, eObjList list = kObjListMain)
    {
        cQueryObj* o = Make(id, at);
        // Insertion changes a list that the manager guards with this lock, so callers must not
        // already hold it when they call Place.
        HwLockGuard hold(ObjManager::Lock());
        ObjManager::List(list).Insert(o, false);
        return o;
    }
    cQueryObj* PlaceBoned(std::uint32_t id, const D3DXVECTOR4& at)
    {
        cQueryObj* o = Place(id, at);
        o->ownPack.Set(bonedPack.data(), static_cast<std::uint32_t>(bonedPack.size()));
        EXPECT_EQ(o->LoadOwnModel(), 1);
        // Runs after the model is loaded, so that the new bones get world matrices; the bounce
        // tests read their heights from there.
        o->UpdateMatrices();
        return o;
    }
    void MakePlayer(const D3DXVECTOR4& at, bool grounded)
    {
        // The player gets id 0x10000 and stays unlisted, which keeps it out of the results of the
        // searches around it.
        player = Make(0x10000, at);
        player->UpdateMatrices();
        gPlayer = player;
        PlayerCore().grounded = grounded ? 1 : 0;
    }
};

D3DXVECTOR4 At(float x, float y = 0.0f, float z = 0.0f)
{
    return D3DXVECTOR4(x, y, z, 1.0f);
}

TEST_F(QueriesTest, IdQueriesWalkTheMainListThenTheOverflowList)
{
    // Placed before all others and still found last: the order of the lists comes before the age
    // of the objects.
    cQueryObj* spare = Place(0x20001, At(0), kObjListOverflow);
    cQueryObj* older = Place(0x20001, At(1));
    cQueryObj* newer = Place(0x20001, At(2));
    cQueryObj* alone = Place(0x20002, At(3), kObjListOverflow);
    EXPECT_EQ(ObjManager::FindByIdIndex(0x20001, 0), newer) << "newest first in the main list";
    EXPECT_EQ(ObjManager::FindByIdIndex(0x20001, 1), older);
    EXPECT_EQ(ObjManager::FindByIdIndex(0x20001, 2), spare) << "then the overflow list";
    EXPECT_EQ(ObjManager::FindByIdIndex(0x20001, 3), nullptr);
    EXPECT_EQ(ObjManager::FindByIdIndex(0x20002, 0), alone);
    newer->Retire();
    EXPECT_EQ(ObjManager::FindByIdIndex(0x20001, 0), newer) << "retired but still listed";
    older->hp = 0;
    // The second argument 0 counts all three listed objects. With 1 the one without hp drops out,
    // which leaves the retired one and the spare.
    EXPECT_EQ(ObjManager::CountById(0x20001, 0), 3);
    EXPECT_EQ(ObjManager::CountById(0x20001, 1), 2);
    older->Deactivate();
    // Being retired does not make an object inactive: the newer one still answers here, and drops
    // out only after its own Deactivate.
    EXPECT_EQ(ObjManager::FindActiveById(0x20001), newer);
    newer->Deactivate();
    EXPECT_EQ(ObjManager::FindActiveById(0x20001), spare);
    EXPECT_EQ(ObjManager::FindByIdNear(0x20001, At(0), 5.0f), nullptr) << "main list only, active only";
    older->Activate();
    // The object stands at x = 1, so from 1.5 it is exactly 0.5 away and the radius includes it;
    // from 1.6 it is 0.6 away and does not count.
    EXPECT_EQ(ObjManager::ExistsByIdNear(0x20001, At(1.5f), 0.5f), 1);
    EXPECT_EQ(ObjManager::ExistsByIdNear(0x20001, At(1.6f), 0.5f), 0);
}

TEST_F(QueriesTest, NearestInIdRangeTiesGoToTheLaterAndTheThirdListComesLast)
{
    // Three objects of the range end up 2 units from the origin, at -2, at +2 and above it. The
    // one at distance 1 would win if its id 0x20010 were not past the upper bound 0x2000F.
    cQueryObj* first = Place(0x20005, At(-2));
    Place(0x20006, At(2));
    Place(0x20010, At(1)); // outside the range
    Place(0x20007, At(0, 2));
    EXPECT_EQ(ObjManager::FindNearestInIdRange(At(0), 5.0f, 0x20000, 0x2000F), first)
        << "at equal distances the one walked last (placed first) wins";
    cQueryObj* nearer = Place(0x20006, At(1.5f));
    EXPECT_EQ(ObjManager::FindNearestInIdRange(At(0), 5.0f, 0x20000, 0x2000F), nearer);
    nearer->Deactivate();
    EXPECT_EQ(ObjManager::FindNearestInIdRange(At(0), 5.0f, 0x20000, 0x2000F), first) << "active ones only";
    // The reach of 1.9 stops short of the three at distance 2, and the one at 1.5 is inactive by
    // now.
    EXPECT_EQ(ObjManager::FindNearestInIdRange(At(0), 1.9f, 0x20000, 0x2000F), nullptr);
    cQueryObj* third = Place(0x20005, At(3), kObjListThird);
    EXPECT_EQ(ObjManager::FindNearestInIdRange(At(0), 5.0f, 0x20000, 0x2000F), first);
    GameFlags::SetBits(15, 0x80000000u);
    EXPECT_EQ(ObjManager::FindNearestInIdRange(At(0), 5.0f, 0x20000, 0x2000F), third)
        << "debug bit 32 skips the main and overflow lists";
}

TEST_F(QueriesTest, CountCloserTargetsCountsTiesAndSkipsTheTwo)
{
    // B is the point measured from and A gives the limit: a target counts when it is no farther
    // from B than A is. With both at the origin that limit is 0.
    cQueryObj* a = Place(0x20001, At(0));
    cQueryObj* b = Place(0x20001, At(0));
    const struct {
        D3DXVECTOR4 at;
        std::uint32_t flags;
        int hp;
    } others[] = {{At(0), kTargetFlags, 1}, {At(0), kTargetFlags, 0}, {At(0), cObj::kFlagTargetable, 1}};
    // One living target, one without hp and one with only half of the flags. All stand at distance
    // 0, so the expected count of 1 tests the filter and not the distance.
    for (const auto& o : others) {
        cQueryObj* q = Place(0x20002, o.at);
        q->flags.fetch_or(o.flags);
        q->hp = o.hp;
    }
    a->flags.fetch_or(kTargetFlags);
    b->flags.fetch_or(kTargetFlags);
    ObjManager::SnapshotTargets();
    EXPECT_EQ(ObjManager::CountCloserTargets(a, b), 1) << "A and B together: the living target at 0 counts";
    // A now stands 4 away. One of the two new targets is also 4 away, a tie that counts, and the
    // other at 4.01 is just beyond.
    a->Position() = At(4);
    Place(0x20002, At(0, 4))->flags.fetch_or(kTargetFlags);
    cQueryObj* later = Place(0x20002, At(0, 0, 4.01f));
    later->flags.fetch_or(kTargetFlags);
    EXPECT_EQ(ObjManager::CountCloserTargets(a, b), 1) << "counted on the snapshot: the new objects are not in it";
    ObjManager::SnapshotTargets();
    EXPECT_EQ(ObjManager::CountCloserTargets(a, b), 2) << "exactly as far as A counts; farther does not";
    EXPECT_EQ(ObjManager::CountCloserTargets(nullptr, b), 0);
    // At its new place the target would be 1 away and raise the count to 3, but until the next
    // snapshot it counts as 4.01 away.
    later->Position() = At(0, 0, 1);
    EXPECT_EQ(ObjManager::CountCloserTargets(a, b), 2) << "a target that moves counts where the snapshot saw it";

    // Five workers count on the snapshot and race for the wait in one frame.
    ASSERT_LE(ObjManager::WaitA(), 0.0f);
    std::atomic<int> go{0}, wrong{0}, claims{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < 5; ++w)
        workers.emplace_back([&] {
            // The workers spin here until all have been created, so that their claims really
            // overlap instead of running one thread after another.
            while (go.load() == 0) {
            }
            for (int n = 0; n < 100; ++n) {
                wrong += TargetManager::CountCloserTargets(a, b) != 2 ? 1 : 0;
                // Each call adds its result, 1 for the winner and 0 otherwise. Nothing in the loop
                // runs the 600 down, so the 500 attempts add up to exactly 1.
                claims += TargetManager::ClaimWaitA(600.0f);
            }
        });
    go = 1;
    for (std::thread& t : workers)
        t.join();
    // Read after the joins, when no worker can still add to the sums.
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(claims.load(), 1) << "one worker takes the wait";
}

// The asker need not be a target: only the two themselves are left out,
// wherever the snapshot holds them.
TEST_F(QueriesTest, CountCloserTargetsOfAnAskerOutsideTheSnapshot)
{
    cQueryObj* b = Place(0x20001, At(0));
    cQueryObj* near = Place(0x20002, At(1));
    cQueryObj* far = Place(0x20002, At(3));
    for (cQueryObj* t : {b, near, far})
        t->flags.fetch_or(kTargetFlags);
    cQueryObj* asker = Place(0x20002, At(2)); // no target flags
    ObjManager::SnapshotTargets();
    // The asker is 2 from B. The target at 1 is nearer and counts, the one at 3 does not.
    EXPECT_EQ(TargetManager::CountCloserTargets(asker, b), 1) << "the near one only";
    EXPECT_EQ(TargetManager::CountCloserTargets(near, b), 0) << "the asker itself does not count";
    EXPECT_EQ(TargetManager::CountCloserTargets(far, b), 1);
    // Asker and reference are the same object here, so the limit is 0 and no other target stands
    // that close.
    EXPECT_EQ(TargetManager::CountCloserTargets(b, b), 0);
}

TEST_F(QueriesTest, KindAndIdSwitchesReachEveryListedObject)
{
    cQueryObj* kind2a = Place(0x20001, At(0));
    cQueryObj* kind2b = Place(0x20123, At(0), kObjListOverflow);
    cQueryObj* kind3 = Place(0x30001, At(0));
    kind3->flags.fetch_or(0x840);
    const auto disabled = [](cObj* o) { return (o->flags.load() & cObj::kFlagDisabled) != 0; };
    // Only the part above the low 16 bits selects: 0x2FFFF reaches 0x20001 and 0x20123, which is
    // in the overflow list, but not 0x30001.
    ObjManager::SetKindDisabled(0x2FFFF, 1);
    EXPECT_TRUE(disabled(kind2a));
    EXPECT_TRUE(disabled(kind2b));
    EXPECT_FALSE(disabled(kind3));
    // Clears the flag for one id alone, so the other object of the same kind stays disabled.
    ObjManager::SetIdDisabled(0x20123, 0);
    EXPECT_TRUE(disabled(kind2a));
    EXPECT_FALSE(disabled(kind2b));
    ObjManager::DisableEnemyWeapons();
    EXPECT_TRUE(disabled(kind3));
    ObjManager::EnableEnemyWeapons();
    EXPECT_FALSE(disabled(kind3));
}

// Tests of particular classes answer through the query face; an object
// without one never matches.
TEST_F(QueriesTest, ClassTestsAskTheQueryFace)
{
    struct cPlain : cGameObj {};
    cPlain* plain = ObjNew<cPlain>(ObjManager::Heap().GetHeap());
    plain->objId = 0x30010;
    // This serial is above both weapons' serials. If the plain object were counted as a dropped
    // weapon, the check with argument 10 below would find two newer ones and fail.
    plain->serial = 100;
    plain->flags.fetch_or(0x840);
    {
        // The inner braces release the lock before the Place calls that follow, which take it
        // themselves.
        HwLockGuard hold(ObjManager::Lock());
        ObjManager::WorkerList(kObjListMain).Insert(plain, false);
    }
    cQueryObj* w1 = Place(0x30010, At(0));
    cQueryObj* w2 = Place(0x30010, At(0));
    for (cQueryObj* w : {w1, w2})
        w->flags.fetch_or(0x840);
    w1->ready = 1;
    EXPECT_EQ(ObjManager::CountReadyById(0x30010), 1);
    ObjManager::SnapshotTargets();
    EXPECT_EQ(TargetManager::CountReadyById(0x30010), 1) << "the snapshot counts as the lock walk";
    // The argument is the kind, the id without its low 16 bits: 0x30010 belongs to kind 3.
    EXPECT_EQ(ObjManager::CountReady(3), 1) << "the kind's ready weapons: w1";
    EXPECT_EQ(ObjManager::CountReady(9), 0);
    w1->thrown = w2->thrown = 1;
    w1->serial = 10;
    w2->serial = 11;
    // Serials 10 and 11 are both above 9. Against 10 only the 11 is newer, and one is not enough.
    EXPECT_EQ(ObjManager::HasTwoNewerDroppedWeapons(9), 1);
    EXPECT_EQ(ObjManager::HasTwoNewerDroppedWeapons(10), 0) << "newer: serial above the argument";
    w2->attachParent = w1;
    EXPECT_EQ(ObjManager::FindFreeEnemyWeapon(), w1) << "newest first, w2 is held";

    cQueryObj* item[5];
    for (int i = 0; i < 5; ++i) {
        // Gives 0x90129 for the first item and then 0x90130 to 0x90133, the five ids that must all
        // be ready and active.
        item[i] = Place(i == 0 ? 0x90129 : 0x90130 + i - 1, At(0));
        item[i]->itemReady = 1;
    }
    EXPECT_EQ(ObjManager::HasFiveItemsReady(), 1);
    item[2]->Deactivate();
    EXPECT_EQ(ObjManager::HasFiveItemsReady(), 0);

    cQueryObj* free = Place(0x50370, At(0, 0, 5));
    cQueryObj* aside = Place(0x50371, At(5));
    cQueryObj* busy = Place(0x50370, At(0, 0, 6));
    busy->busy = 1;
    // A heading of 0 points along +z and a quarter turn points along +x, where the other platform
    // stands. The busy platform also lies along +z, but is not chosen.
    EXPECT_EQ(ObjManager::FindPlatformByHeading(At(0), 0.0f), free);
    EXPECT_EQ(ObjManager::FindPlatformByHeading(At(0), 1.5707964f), aside);
    // The argument is the one platform left out; a busy one gets the notice like the others.
    ObjManager::NotifyPlatforms(free);
    EXPECT_EQ(free->notices, 0);
    EXPECT_EQ(aside->notices, 1);
    EXPECT_EQ(busy->notices, 1);

    cQueryObj* near = Place(0x50114, At(4.5f));
    cQueryObj* far = Place(0x50111, At(9.5f));
    ObjManager::NotifyNearbyGm0111(At(0), 0.0f, nullptr, 1);
    EXPECT_EQ(near->notices, 1);
    EXPECT_EQ(far->notices, 0) << "mode 1: 0x50114 only";
    // Mode 0 also reaches 0x50111, here 9.5 away. The third argument is left out, so the near
    // object keeps its single notice.
    ObjManager::NotifyNearbyGm0111(At(0), 0.0f, near, 0);
    EXPECT_EQ(near->notices, 1);
    EXPECT_EQ(far->notices, 1);

    cQueryObj* e1 = Place(0x60062, At(0));
    cQueryObj* e2 = Place(0x60063, At(0));
    cQueryObj* twin = Place(0x60074, At(0));
    cQueryObj* idle = Place(0x60064, At(0));
    e1->variant = 3;
    e2->variant = 2;
    twin->variant = 1;
    ObjManager::FreezeEt0062(5.0f);
    ObjManager::FreezePairedProps(7.0f);
    // Still 5 after both calls, so the paired freeze did not touch variant 3.
    EXPECT_EQ(e1->frozen, 5.0f);
    EXPECT_EQ(e2->frozen, 7.0f);
    EXPECT_EQ(twin->frozen, 7.0f) << "the second group's ids freeze as the first's";
    EXPECT_EQ(idle->frozen, 0.0f) << "a pooled et0064 of variant 0 keeps its time";
}

TEST_F(QueriesTest, SearchesAroundThePlayer)
{
    Place(0x10102, At(3));
    EXPECT_EQ(ObjManager::FindNearestPartner(), nullptr) << "no player";
    EXPECT_EQ(ObjManager::FindTargetNearPlayer(), nullptr);
    EXPECT_EQ(ObjManager::FindAimTarget(0, 0.0f, nullptr), nullptr);
    MakePlayer(At(0), true);
    cQueryObj* partnerA = Place(0x10103, At(-3));
    Place(0x10105, At(1));
    // Both partners are 3 away, and the walk meets the newest first. Unlike FindNearestInIdRange,
    // where a tie goes to the last one walked, this search keeps the first.
    EXPECT_EQ(ObjManager::FindNearestPartner(), partnerA) << "ties keep the first; 0x10105 is apart";
    EXPECT_NE(ObjManager::FindNearestPl0105(), nullptr);

    cQueryObj* gimmick = Place(0x50112, At(0));
    EXPECT_EQ(ObjManager::FindGimmickUnderPlayer(), nullptr);
    // The collision owner is mapped back to the object that contains it. The platform query does
    // not use this field, as the null below shows.
    PlayerCore().groundOwner = &gimmick->colOwner;
    EXPECT_EQ(ObjManager::FindGimmickUnderPlayer(), gimmick);
    EXPECT_EQ(ObjManager::FindPlatformUnderPlayer(), nullptr);

    // The player character's own ground record names what it stands on,
    // grounded (the ground flag) and only while that object is listed.
    PlayerCore().groundOwner = nullptr;
    cQueryObj* ring = Place(0x50370, At(0));
    player->groundObject = ring;
    player->groundFlag = 0;
    EXPECT_EQ(ObjManager::FindPlatformUnderPlayer(), nullptr) << "in the air";
    player->groundFlag = 1;
    EXPECT_EQ(ObjManager::FindPlatformUnderPlayer(), ring);
    EXPECT_EQ(ObjManager::FindGimmickUnderPlayer(), nullptr);
    // Made but never placed, so the pointer is valid and yet names no listed object.
    player->groundObject = Make(0x50371, At(0));
    EXPECT_EQ(ObjManager::FindPlatformUnderPlayer(), nullptr) << "an object not listed";
    player->groundObject = nullptr;
    player->groundFlag = 0;
    PlayerCore().groundOwner = &gimmick->colOwner;

    // Straight ahead (+z) and to the side: the facing decides.
    cQueryObj* ahead = Place(0x50135, At(0, 0, 3));
    cQueryObj* side = Place(0x5055B, At(2));
    // Facing 0 is +z. The object to the side is a quarter turn away, about 1.57, which is more
    // than the limit of 0.5, so its smaller distance does not help it.
    EXPECT_EQ(ObjManager::FindGrabTarget(nullptr, 0.5f, 5.0f), ahead);
    EXPECT_EQ(ahead->selected, 1);
    EXPECT_EQ(side->selected, 0);
    PlayerCore().facingOverride = 90000.0f;
    PlayerCore().alternativeFacing = 1.5707964f;
    EXPECT_EQ(ObjManager::FindGrabTarget(nullptr, 0.5f, 5.0f), side) << "the alternative facing";
    // The asker itself is left out, and the object ahead is now a quarter turn off the facing.
    EXPECT_EQ(ObjManager::FindGrabTarget(side, 0.5f, 5.0f), nullptr);
    PlayerCore().grounded = 0;
    // An angle of 3.2 is more than half a turn, so no heading is excluded. Only the missing ground
    // can make this null.
    EXPECT_EQ(ObjManager::FindGrabTarget(nullptr, 3.2f, 5.0f), nullptr) << "only on the ground";
    PlayerCore().grounded = 1;

    cQueryObj* target = Place(0x20003, At(0, 0, 5));
    target->flags.fetch_or(kTargetFlags);
    EXPECT_EQ(ObjManager::FindAimTarget(0, 0.0f, nullptr), nullptr) << "not targetable by its class";

    // The aiming frame's eye is one unit above the player; z is forward.
    target->targetable = 1;
    cQueryObj* high = Place(0x20004, At(0, 5, 1));
    high->flags.fetch_or(kTargetFlags);
    high->targetable = 1;
    cQueryObj* far = Place(0x20004, At(0, 0, 15));
    far->flags.fetch_or(kTargetFlags);
    far->targetable = 1;
    // The far one was placed last and is walked first. Without a preferred target the search does
    // not compare distances, so it wins although another is three times closer.
    EXPECT_EQ(ObjManager::FindAimTarget(0, 0.0f, nullptr), far) << "without a preference: the first accepted";
    EXPECT_EQ(ObjManager::FindAimTarget(0, 0.0f, target), target);
    // Seen from the eye at height 1, the preferred one is 4 up and 1 forward, about 76 degrees
    // above the line of sight. After it fails, the search does rank by distance.
    EXPECT_EQ(ObjManager::FindAimTarget(0, 0.0f, high), target) << "the preferred fails: the nearest to the eye";
    EXPECT_EQ(ObjManager::FindAimTarget(1, 0.0f, nullptr), high) << "mode 1 looks up, close by";
    // A negative pitch turns the aim upwards, and a quarter turn leaves every target far below it.
    EXPECT_EQ(ObjManager::FindAimTarget(0, -1.5707964f, nullptr), nullptr) << "pitched to the sky";
    EXPECT_EQ(ObjManager::FindFlingTarget(0.0f), nullptr) << "none can be flung";
    target->flingable = 1;
    EXPECT_EQ(ObjManager::FindFlingTarget(0.0f), target);
    EXPECT_EQ(ObjManager::FindFlingTarget(1.5707964f), nullptr) << "turned away";
}

TEST_F(QueriesTest, BouncesTakeTheNearestBonePointAndMarkTheObject)
{
    MakePlayer(At(0), true);
    cQueryObj* pole = PlaceBoned(0x50241, At(0, 0, 12));
    cQueryObj* frame = PlaceBoned(0x50244, At(0, 0, 6));
    cQueryObj* blocked = PlaceBoned(0x50242, At(0, 0, 11));
    // This mode makes the search pass over the object, although it is nearer than the pole and
    // within the reach.
    blocked->mode = 17;
    cObj* chosen = ObjManager::RequestBounceTarget(0.5f, 20.0f);
    EXPECT_EQ(chosen, frame);
    EXPECT_EQ(frame->inUse[0], 1);
    // The request stores the id of the chosen bone as the object's mode.
    EXPECT_EQ(frame->mode, 2) << "bone 2 (2.3 up) lies nearer than bone 3 (3.1 up)";
    // The point lies 1.3 above the bone's world position and is left in PlayerCore for the caller.
    EXPECT_NEAR(PlayerCore().bouncePoint.y, frame->GetBone(2)->world._42 + 1.3f, 1e-5f);
    EXPECT_EQ(PlayerCore().bounceRequests, 1);
    frame->Position() = At(0, 0, 2);
    // Without this the bones would still have their old world positions and the frame would be
    // judged at z = 6.
    frame->UpdateMatrices();
    EXPECT_EQ(ObjManager::RequestBounceTarget(0.5f, 20.0f), pole) << "the frame is nearer than 5, the pole 10 away";
    EXPECT_EQ(pole->inUse[0], 1);
    EXPECT_EQ(ObjManager::RequestBounceTarget(0.5f, 9.0f), nullptr);

    // Anchors: the frame by its second parameter word (the word a
    // placement's parameter fills), the poles by mode.
    const struct {
        int selector;
        std::uint32_t word;
        int bone;
    } anchors[] = {{1, 5, 3}, {4, 6, 2}, {5, 19, 3}, {2, 4, 2}, {0, 17, 2}, {-3, 2, 2}, {9, 8, 2}, {4, 2, -1}};
    // Whether an anchor exists depends on selector and word together: selector 4 finds bone 2 with
    // word 6 but nothing with word 2. A bone of -1 marks the refused pair.
    for (const auto& a : anchors) {
        frame->spawnWordA = a.word;
        // Filled with fives so that the check of w on a refusal shows that the point is written
        // even then.
        D3DXVECTOR4 out(5, 5, 5, 5);
        const int found = ObjManager::GetBounceAnchor(&out, a.selector);
        EXPECT_EQ(found, a.bone >= 0 ? 1 : 0) << a.selector << " " << a.word;
        if (a.bone >= 0)
            EXPECT_FLOAT_EQ(out.y, frame->GetBone(a.bone)->world._42) << a.selector;
        else
            EXPECT_EQ(out.w, 1.0f);
    }
    pole->mode = 52;
    D3DXVECTOR4 out;
    EXPECT_EQ(ObjManager::GetBounceAnchor(&out, 6), 1);
    // The z of 12 tells the pole from the frame, which has been moved to z = 2.
    EXPECT_FLOAT_EQ(out.z, 12.0f);

    cQueryObj* hangA = Place(0x5055E, At(1));
    cQueryObj* hangB = Place(0x5056C, At(2));
    hangA->hangDistance = 2.0f;
    hangB->hangDistance = 3.0f;
    EXPECT_EQ(ObjManager::RequestHangTarget(nullptr, 1.0f, 10.0f), hangA)
        << "hangB answers first, then hangA lowers the best again: the last to answer";
    EXPECT_FLOAT_EQ(PlayerCore().bouncePoint.x, 1.0f);
    EXPECT_EQ(hangA->inUse[0], 1);
    // With the first answer passed as the asker, the walk leaves it out and the other one remains.
    EXPECT_EQ(ObjManager::RequestHangTarget(hangA, 1.0f, 10.0f), hangB);
    EXPECT_EQ(hangB->inUse[1], 1);

    ObjManager::RetireAllGm0244();
    EXPECT_TRUE(frame->IsRetired());
    EXPECT_FALSE(pole->IsRetired());
}

} // namespace

namespace {

// The next debris piece: the nearest of the class within the reach whose
// heading from the player and whose up axis each lie within the angle of
// the player's; never the asker; the chosen one marked, once, after the
// walk.
TEST_F(QueriesTest, TheNextDebrisIsTheNearestPieceAheadAndUprightButNeverTheAsker)
{
    MakePlayer(At(0), true);
    // At 3 ahead the asker would be the nearest valid piece, so leaving it out is what lets
    // another win. The object of the wrong class at 5 and the tilted one at 10 are nearer than the
    // expected answer too.
    cQueryObj* asker = Place(0x50135, At(0, 0, 3));
    cQueryObj* near = Place(0x5013c, At(1, 0, 20));
    cQueryObj* farther = Place(0x5056f, At(0, 0, 40));
    cQueryObj* behind = Place(0x5013d, At(0, 0, -10));
    cQueryObj* tilted = Place(0x5055a, At(0, 0, 10));
    cQueryObj* wrongClass = Place(0x50138, At(0, 0, 5));
    for (cQueryObj* o : {asker, near, farther, behind, tilted, wrongClass})
        o->UpdateMatrices();
    // The limit 1.0471976 is 60 degrees and 1.1 is about 63, so the piece is just too far over.
    // The angle counts only once UpdateMatrices has carried it into the world matrix.
    tilted->Angles().x = 1.1f;
    tilted->UpdateMatrices();
    EXPECT_EQ(ObjManager::FindNextDebris(asker, 1.0471976f, 80.0f), near);
    EXPECT_EQ(near->selected, 1);
    for (cQueryObj* o : {asker, farther, behind, tilted, wrongClass})
        EXPECT_EQ(o->selected, 0);
    tilted->Angles().x = 1.0f;
    tilted->UpdateMatrices();
    EXPECT_EQ(ObjManager::FindNextDebris(asker, 1.0471976f, 80.0f), tilted) << "within 60 degrees upright";
    EXPECT_EQ(ObjManager::FindNextDebris(near, 1.0471976f, 80.0f), asker) << "the asker answers another asker";
    near->Deactivate();
    tilted->Deactivate();
    asker->Deactivate();
    // The nearer pieces are inactive, the one behind has the wrong heading, and the last is beyond
    // 30.
    EXPECT_EQ(ObjManager::FindNextDebris(nullptr, 1.0471976f, 30.0f), nullptr) << "40 lies past the reach";
    EXPECT_EQ(ObjManager::FindNextDebris(nullptr, 1.0471976f, 80.0f), farther);
    gPlayer = nullptr;
    EXPECT_EQ(ObjManager::FindNextDebris(nullptr, 1.0471976f, 80.0f), nullptr);
    gPlayer = player;
}

} // namespace

namespace {

// The search's rule as a plain walk of the main list, to hold the indexed
// search to: every debris game object but the asker, active, ahead and
// upright within the angle, the nearest within the reach, ties to the later.
cObj* WalkNextDebris(cObj* asker, float angleLimit, float reach)
{
    static constexpr std::uint32_t kIds[] = {0x50135, 0x5013c, 0x5013d, 0x5055a, 0x5055b,
                                             0x5055c, 0x5056d, 0x5056e, 0x5056f};
    const float facing = gPlayer->Angles().y;
    // Angles are compared by their cosines, so a smaller cosine means a larger angle. For a limit
    // of 60 degrees the bound is 0.5.
    const float fx = std::sin(facing), fz = std::cos(facing), least = std::cos(angleLimit);
    const D3DXMATRIX& own = gPlayer->Root().world;
    // The second matrix row is the up axis. Its squared length is kept because a scaled matrix
    // does not have unit rows.
    const float ownLength2 = own._21 * own._21 + own._22 * own._22 + own._23 * own._23;
    const D3DXVECTOR4 at = gPlayer->Position();
    cObj* best = nullptr;
    // Starting from the squared reach makes one comparison serve as both the range test and the
    // nearest test.
    float best2 = reach * reach;
    HwLockGuard hold(ObjManager::Lock());
    cObjListBase& list = ObjManager::List(kObjListMain);
    for (cObjListBase::cNode* n = list.Begin(); n != list.End(); n = n->next) {
        cObj* o = cObjListBase::ObjOf(n);
        // The game object flag is checked before the cast below, which does not check the type
        // itself.
        if (o == asker || std::find(std::begin(kIds), std::end(kIds), o->objId) == std::end(kIds) ||
            (o->flags.load() & cObj::kFlagGameObj) == 0)
            continue;
        auto& g = static_cast<cGameObj&>(*o);
        const float dx = g.Position().x - at.x, dy = g.Position().y - at.y, dz = g.Position().z - at.z;
        const float d2 = dx * dx + dy * dy + dz * dz;
        const D3DXMATRIX& m = g.Root().world;
        const float up = m._21 * own._21 + m._22 * own._22 + m._23 * own._23;
        const float length2 = m._21 * m._21 + m._22 * m._22 + m._23 * m._23;
        // Only a strictly larger distance is refused, so an equal one replaces the best and the
        // later wins. Both angle tests multiply the bound by the lengths instead of dividing,
        // which also lets a piece directly above or below the player pass the heading test. A
        // piece at (3, 0, 20) has 20 against 0.5 * 20.2 and passes.
        if (d2 > best2 || dx * fx + dz * fz < least * std::sqrt(dx * dx + dz * dz) ||
            up < least * std::sqrt(length2 * ownLength2) || g.IsActive() == 0)
            continue;
        best2 = d2;
        best = o;
    }
    return best;
}

// The pieces are indexed in list order: ties, the asker, inactive and
// retired pieces, pieces placed and erased between searches and moves
// between categories answer as the walk does.
TEST_F(QueriesTest, TheDebrisIndexAnswersAsTheWalkOfTheMainList)
{
    MakePlayer(At(0), true);
    // Both pieces have the squared distance 9 + 400 = 409, an exact tie that only the list order
    // can settle.
    cQueryObj* left = Place(0x50135, At(-3, 0, 20));
    cQueryObj* right = Place(0x5013c, At(3, 0, 20));
    left->UpdateMatrices();
    right->UpdateMatrices();
    EXPECT_EQ(ObjManager::FindNextDebris(nullptr, 1.0471976f, 80.0f), left)
        << "equal distances: the later in list order (the older insert)";
    EXPECT_EQ(ObjManager::DebrisIndexCount(), 2);
    EXPECT_EQ(right->selected, 0);
    EXPECT_EQ(ObjManager::FindNextDebris(left, 1.0471976f, 80.0f), right) << "never the asker";
    EXPECT_EQ(right->selected, 1) << "marked through the face the index holds";

    // A move to a later category puts right after left: it wins the tie.
    right->effectiveCategory = 3;
    // The flag only asks for the move; ApplyCategoryChanges carries it out, and the index has to
    // follow the new order.
    right->flags.fetch_or(ObjFlags::kFlagCategoryChange);
    ObjManager::WorkerList(kObjListMain).ApplyCategoryChanges();
    EXPECT_EQ(ObjManager::FindNextDebris(nullptr, 1.0471976f, 80.0f), right);
    EXPECT_EQ(ObjManager::FindNextDebris(nullptr, 1.0471976f, 80.0f), WalkNextDebris(nullptr, 1.0471976f, 80.0f));

    // Placed between searches, nearer: found; a piece of another class is not indexed.
    cQueryObj* nearer = Place(0x5056e, At(0, 0, 10));
    nearer->UpdateMatrices();
    Place(0x50138, At(0, 0, 5))->UpdateMatrices();
    EXPECT_EQ(ObjManager::FindNextDebris(nullptr, 1.0471976f, 80.0f), nearer);
    EXPECT_EQ(ObjManager::DebrisIndexCount(), 3);
    nearer->Retire();
    EXPECT_EQ(ObjManager::FindNextDebris(nullptr, 1.0471976f, 80.0f), nearer) << "retired but still listed";
    ObjManager::List(kObjListMain).Purge();
    ObjManager::List(kObjListMain).Purge();
    // The count falls from 3 to 2, so an erased piece leaves the index as well as the list.
    EXPECT_EQ(ObjManager::DebrisIndexCount(), 2) << "erased by the purge";
    EXPECT_EQ(ObjManager::FindNextDebris(nullptr, 1.0471976f, 80.0f), right);
    right->Deactivate();
    EXPECT_EQ(ObjManager::FindNextDebris(nullptr, 1.0471976f, 80.0f), left) << "inactive";

    // The nearest piece inactive: the second pass takes a piece the first
    // left as farther than its best, and still drops one that turns away.
    cQueryObj* farAhead = Place(0x5013d, At(0, 0, 30));
    cQueryObj* farTilted = Place(0x5055b, At(0, 0, 25));
    cQueryObj* nearInactive = Place(0x5056d, At(0, 0, 9));
    for (cQueryObj* o : {farAhead, farTilted, nearInactive})
        o->UpdateMatrices();
    farTilted->Angles().x = 1.2f;
    farTilted->UpdateMatrices();
    left->Deactivate();
    // The nearest active piece at 9 wins. Its deactivation next forces the search on to the
    // others.
    EXPECT_EQ(ObjManager::FindNextDebris(nullptr, 1.0471976f, 80.0f), nearInactive);
    nearInactive->Deactivate();
    EXPECT_EQ(ObjManager::FindNextDebris(nullptr, 1.0471976f, 80.0f), farAhead);
    EXPECT_EQ(ObjManager::FindNextDebris(nullptr, 1.0471976f, 80.0f), WalkNextDebris(nullptr, 1.0471976f, 80.0f));
    // With a reach of 28 only the tilted piece at 25 is both active and near enough; the upright
    // one is at 30.
    EXPECT_EQ(ObjManager::FindNextDebris(nullptr, 1.0471976f, 28.0f), nullptr)
        << "the tilted piece within the reach never answers";
    // Upright again it wins at 25 over 30, so the search reads the present matrix and not one
    // remembered from before.
    farTilted->Angles().x = 0.0f;
    farTilted->UpdateMatrices();
    EXPECT_EQ(ObjManager::FindNextDebris(nullptr, 1.0471976f, 80.0f), farTilted);
    left->Activate();

    // A seeded run of places, erasures, moves, switches and searches.
    std::uint32_t seed = 12345;
    const auto next = [&](std::uint32_t n) {
        // Unsigned arithmetic wraps at 32 bits, so a fixed seed drives a repeatable run. The
        // lowest 8 bits are dropped because they repeat with short periods in such a generator. n
        // must not be 0, hence the checks for an empty vector before each pick.
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    // Seven debris ids, and three others that the index must ignore.
    static constexpr std::uint32_t kPlaced[] = {0x50135, 0x5013c, 0x5013d, 0x5055a, 0x5055c,
                                                0x5056d, 0x5056f, 0x50138, 0x5055d, 0x50140};
    // Pieces left from the first part stay listed and can be found, but only these two and the
    // ones placed later are erased, moved or switched.
    std::vector<cQueryObj*> live = {left, right};
    for (int step = 0; step < 400; ++step) {
        const std::uint32_t what = next(10);
        // Three steps in ten place a piece, one each erases, moves or switches, and four search. A
        // step that cannot be done, because the list is full or nothing is live, searches instead.
        if (what < 3 && ObjManager::List(kObjListMain).HasRoom()) {
            // Whole coordinates so that equal distances come up.
            cQueryObj* o = Make(kPlaced[next(10)], At(float(next(9)) - 4.0f, 0.0f, float(next(9)) + 8.0f));
            // The category is set before the insertion, which sorts by it; that is why Make is
            // used here and not Place.
            o->category = static_cast<std::int32_t>(next(4));
            o->Angles().x = next(4) == 0 ? 1.2f : 0.0f;
            o->UpdateMatrices();
            HwLockGuard hold(ObjManager::Lock());
            ObjManager::List(kObjListMain).Insert(o, false);
            live.push_back(o);
        } else if (what == 3 && !live.empty()) {
            const std::size_t i = next(static_cast<std::uint32_t>(live.size()));
            HwLockGuard hold(ObjManager::Lock());
            cObjListBase& list = ObjManager::List(kObjListMain);
            for (cObjListBase::cNode* n = list.Begin(); n != list.End(); n = n->next)
                if (cObjListBase::ObjOf(n) == live[i]) {
                    list.Erase(n);
                    // The node is gone after Erase, so the loop must end before it would read
                    // n->next.
                    break;
                }
            live.erase(live.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (what == 4 && !live.empty()) {
            cQueryObj* o = live[next(static_cast<std::uint32_t>(live.size()))];
            o->effectiveCategory = static_cast<std::int32_t>(next(4));
            o->flags.fetch_or(ObjFlags::kFlagCategoryChange);
            ObjManager::WorkerList(kObjListMain).ApplyCategoryChanges();
        } else if (what == 5 && !live.empty()) {
            cQueryObj* o = live[next(static_cast<std::uint32_t>(live.size()))];
            if (o->IsActive() != 0)
                o->Deactivate();
            else
                o->Activate();
        } else {
            // The asker may be null, inactive or of a class that is no debris, and the two
            // searches must agree for each.
            cObj* asker = live.empty() || next(3) == 0 ? nullptr : live[next(static_cast<std::uint32_t>(live.size()))];
            // Pieces are placed between 8 and 16 ahead, so a reach of 12 cuts through them while
            // 80 takes in all.
            const float reach = next(2) == 0 ? 80.0f : 12.0f;
            // An ASSERT ends the run at the first difference, and the step number shows where in
            // the repeatable sequence it arose.
            ASSERT_EQ(ObjManager::FindNextDebris(asker, 1.0471976f, reach), WalkNextDebris(asker, 1.0471976f, reach))
                << "step " << step;
        }
    }
}

} // namespace
