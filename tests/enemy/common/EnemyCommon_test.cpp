// The enemy kit on fixture classes made by the object manager: a part's hit
// lands on its body at the body's next Update; a spawned enemy retires once
// its owner is gone; a death tail drops once and retires 121 frames on.

#include "obj/ObjTestSupport.h"

#include "obj/cEnemyPart.h"
#include "enemy/common/cSpawnedEnemy.h"
#include "file/FileRegistry.h"
#include "fixtures/DatWriter.h"
#include "fixtures/motion/MotWriter.h"
#include "fixtures/motion/SeqWriter.h"
#include "fixtures/wmb/WmbWriter.h"
#include "hit/cAtHit.h"
#include "model/cMotion.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"

#include <gtest/gtest.h>

namespace {

// Its Update does nothing but drain the body's queued commands through ApplyToBody. A hit
// therefore stays pending until the body is updated, which is the delay the first test measures.
class cFixtureBody : public cEnemyObj {
public:
    int Init() override { return 1; }
    void Update() override { ObjCommandQueue::Drain(*this, cEnemyPart::ApplyToBody, nullptr); }
};

// Update only follows the link, so a part's position changes through the body's bone alone.
class cFixturePart : public cEnemyPart {
public:
    int Init() override { return 1; }
    void Update() override { link.Follow(*this); }
};

// Counts the drops instead of making items, so a test can see that the death tail drops exactly
// once.
class cFixtureSpawned : public cSpawnedEnemy {
public:
    int Init() override { return 1; }
    void DropItems() override { ++drops; }
    int drops = 0;
};

// Gives each fixture class a plain function taking the object heap, the form a factory row stores.
template <typename T>
cObj* Make(cObjHeap& heap)
{
    return ObjNew<T>(heap.GetHeap());
}

constexpr std::uint32_t kBody = 0x80100, kPart = 0x80101, kSpawned = 0x80102, kOwner = 0x80103;
// The body and the owner share a class under two ids. The table is static because the factory is
// handed a pointer to it.
ObjFactoryRow gRows[] = {{kBody, Make<cFixtureBody>, 1},
                         {kPart, Make<cFixturePart>, 2},
                         {kSpawned, Make<cFixtureSpawned>, 2},
                         {kOwner, Make<cFixtureBody>, 1}};

struct EnemyKitTest : ::testing::Test {
    objtest::cManagerEnv env;
    void SetUp() override
    {
        ASSERT_TRUE(env.ready);
        // The count is written by hand and must match gRows: a fifth row would not be found while
        // this says 4.
        ObjFactorySetExtraRows(gRows, 4);
    }
    template <typename T>
    T* Create(std::uint32_t id)
    {
        // The cast is unchecked, so T must be the class that the id's row makes. A null from the
        // manager stays null, which is what the callers' assertions test.
        return static_cast<T*>(ObjManager::Create(id, nullptr, -1));
    }
};

TEST_F(EnemyKitTest, AHitOnAPartHurtsTheBodyAtItsNextUpdate)
{
    auto* body = Create<cFixtureBody>(kBody);
    auto* part = Create<cFixturePart>(kPart);
    ASSERT_NE(body, nullptr);
    ASSERT_NE(part, nullptr);
    body->hp = 100;
    part->link.Attach(body, 0);
    // Only the 30 is queued: the body goes from 100 to 70 at its update. The later hit of 500 is
    // more than the 70 left, so hp stops at 0.
    part->RouteHitToBody(30);
    part->RouteHitToBody(-5); // no damage: nothing
    EXPECT_EQ(body->hp, 100) << "not before the body's Update";
    ObjManager::UpdateFrame();
    EXPECT_EQ(body->hp, 70);
    part->RouteHitToBody(500);
    ObjManager::UpdateFrame();
    EXPECT_EQ(body->hp, 0) << "never under 0";

    // The frame run after Retire lets the manager process the body's going before the part tries
    // to route another hit to it.
    body->Retire();
    ObjManager::UpdateFrame();
    part->RouteHitToBody(10);
    EXPECT_EQ(ObjCommandQueue::Pending(), 0) << "a part whose body went queues nothing";
    EXPECT_EQ(part->IsActive(), 0);
}

TEST_F(EnemyKitTest, ASpawnedEnemyRetiresWhenItsOwnerHasBeenGoneItsWait)
{
    auto* owner = Create<cFixtureBody>(kOwner);
    auto* spawned = Create<cFixtureSpawned>(kSpawned);
    ASSERT_NE(owner, nullptr);
    ASSERT_NE(spawned, nullptr);
    // The wait is 3.0 and each call below passes 1.0, so the third call after the owner's
    // retirement uses it up. While the owner lives the call gives 1 and the wait does not run.
    spawned->SetOwner(owner, 3.0f);
    EXPECT_EQ(spawned->UpdateOwnerLink(1.0f), 1);
    owner->Retire();
    int frames = 0;
    while (!spawned->IsRetired() && frames < 10) {
        EXPECT_EQ(spawned->UpdateOwnerLink(1.0f), 0);
        ++frames;
        ObjManager::UpdateFrame();
    }
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(spawned->Owner(), nullptr);
}

TEST_F(EnemyKitTest, TheDeathTailDropsOnceAtFullSpeedAndRetires121FramesOn)
{
    auto* spawned = Create<cFixtureSpawned>(kSpawned);
    ASSERT_NE(spawned, nullptr);
    // Starts away from 1.0 so that the check after the first tail step shows the speed was really
    // reset.
    spawned->timeScale = 0.25f;
    spawned->hardVariant = 1;
    EXPECT_EQ(spawned->SequenceIndex(), 1);
    // This first call starts the tail and is left out of the count below.
    EXPECT_EQ(spawned->StepDeathTail(1.0f), 0);
    EXPECT_EQ(spawned->timeScale, 1.0f);
    int frames = 0;
    // Counts only the calls that return 0. The call that ends the tail leaves the loop uncounted,
    // so 120 counted calls and that last one make 121.
    while (spawned->StepDeathTail(1.0f) == 0 && frames < 500)
        ++frames;
    EXPECT_EQ(frames + 1, 121) << "the tail's frames after its start";
    EXPECT_EQ(spawned->drops, 1);
    EXPECT_TRUE(spawned->IsRetired());
}

TEST_F(EnemyKitTest, ThePartSlotsCountTheirLivePartsAndReleaseThemInOrder)
{
    cPartSlots<3> parts;
    auto* a = Create<cFixturePart>(kPart);
    auto* c = Create<cFixturePart>(kPart);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(c, nullptr);
    // Slot 1 stays empty between two filled ones, so a count of 2 also shows that an empty slot is
    // passed over.
    parts[0].Set(a);
    parts[2].Set(c);
    EXPECT_EQ(parts.CountLive(), 2);
    a->Retire();
    EXPECT_EQ(parts.CountLive(), 1) << "a retired part is not counted";
    // Slot 0 still holds a part that has already retired. Release has to cope with that one,
    // retire the live part in slot 2 and leave the slots empty.
    parts.Release();
    EXPECT_TRUE(c->IsRetired());
    EXPECT_EQ(parts.CountLive(), 0);
    EXPECT_EQ(parts[0].Get(), nullptr);
}

TEST_F(EnemyKitTest, APartsMotionSwitchClearsItsEndWordAndKeepsTheLastCommand)
{
    ASSERT_EQ(FileRegistry::Create(FileRegistry::kStartupEntries), 1);
    fixtures::MotSpec spec;
    spec.frameCount = 2;
    spec.curves.push_back(fixtures::MotConstCurve(0, 0, 1.0f));
    // The file name ends in the motion's number in three digits, so number 3 is found and number 4
    // is missing.
    fixtures::Bytes pack = fixtures::BuildDat({{"em0600_003.mot", "mot", fixtures::WriteMot(spec)}});
    ASSERT_EQ(FileRegistry::Add(pack.data(), static_cast<std::uint32_t>(pack.size()), "em0600.dat"), 1);
    const MotionNames names{"em0600.dat", "em0600", "em0600"};
    auto* part = Create<cFixturePart>(kPart);
    ASSERT_NE(part, nullptr);
    // Set by hand so that both outcomes show: a failed switch must leave it at 1, and a successful
    // one must clear it.
    part->endWord = 1;
    EXPECT_EQ(part->SwitchMotion(names, 4, 0.0f), 0) << "a missing motion";
    EXPECT_EQ(part->endWord, 1);
    EXPECT_EQ(part->SwitchMotion(names, 3, 0.0f), 1);
    EXPECT_EQ(part->endWord, 0);
    EXPECT_EQ(part->motionNumber, 3);
    part->OnCommand(12);
    part->OnCommand(5);
    EXPECT_EQ(part->lastCommand, 5);
    // The registry was created by this test and was given the local pack's bytes, so it is
    // destroyed before they go out of scope.
    FileRegistry::Destroy();
}

TEST_F(EnemyKitTest, ASpawnedEnemyStrikesWithItsSequenceWindowsUntilItsDeathTail)
{
    // Two windows, frames 10-20 and 30-40.
    fixtures::SeqSpec spec;
    fixtures::SeqWindowSpec w;
    w.start = 10.0f;
    w.end = 20.0f;
    w.kind = 1;
    w.size[2] = 1.0f;
    spec.windows = {w};
    // The first window was copied into the spec, so `w` can be reused; the second differs only in
    // its frames and keeps the kind and size.
    w.start = 30.0f;
    w.end = 40.0f;
    spec.windows.push_back(w);
    const fixtures::Bytes seq = fixtures::WriteSeq(spec);
    static constexpr AttackKindRow kRows[] = {{330, false}, {351, true}};
    static constexpr AttackTypeTable kKinds{kRows};
    auto* spawned = Create<cFixtureSpawned>(kSpawned);
    ASSERT_NE(spawned, nullptr);
    // The sequence is bound by pointer to these bytes, so `seq` must stay alive as long as the
    // enemy is stepped.
    spawned->motion.seq.Bind(seq.data(), seq.size());
    ASSERT_EQ(spawned->motion.seq.IsBound(), 1);
    // One volume for each window the enemy can use at once. The callback hands them out by index
    // and counts the requests, which shows which volumes were visited even when no attack is
    // taken.
    cAtHit volumes[cSpawnedEnemy::kWindowAttacks];
    int asked = 0;
    const auto volume = [&](int i) -> cAtHit& {
        ++asked;
        return volumes[i];
    };
    const cSeqAttackFrame frame{1, 0.0f, 0x20000, false, false};
    spawned->timeScale = 1.0f;
    const struct {
        float previous, frame;
        int taken;
    } cases[] = {{9.0f, 10.0f, 1}, {25.0f, 26.0f, 0}, {35.0f, 36.0f, 1}};
    // Stepping from 9 to 10 reaches the first window's start, 25 to 26 falls in the gap between 20
    // and 30, and 35 to 36 lies inside the second window.
    for (const auto& c : cases) {
        spawned->motion.seq.SetFrames(c.previous, c.frame, 60.0f);
        EXPECT_EQ(spawned->UpdateWindowAttacks(kKinds, frame, volume), c.taken) << c.frame;
    }
    EXPECT_EQ(spawned->windows[0].kind, 1);
    // The death tail strikes no more; the volumes are still reset.
    spawned->deathLeft = 10.0f;
    // The frames are still 35 to 36, inside the second window, so a result of 0 can only come from
    // the death tail. The counter is cleared so that it covers this call alone.
    asked = 0;
    EXPECT_EQ(spawned->UpdateWindowAttacks(kKinds, frame, volume), 0);
    EXPECT_EQ(asked, cSpawnedEnemy::kWindowAttacks);
}

// A skeleton of bones with the given ids, all under the root.
fixtures::WmbImage Skeleton(std::initializer_list<int> ids)
{
    fixtures::WmbModel m;
    m.flags = fixtures::WmbFlagsFor(0, false, &m.uvSets);
    m.materials = {fixtures::WmbMaterial{0, {0}, {}}};
    m.meshes[0].boundsKind = 1;
    m.meshes[0].radius = 1.0f;
    // A bone's id is separate from its place in the list: {2, 5} puts id 5 at index 1. The tests
    // rely on bones being looked up by id.
    for (int id : ids) {
        fixtures::WmbBone b;
        b.id = id;
        m.bones.push_back(b);
    }
    return fixtures::WriteWmb(m);
}

D3DXMATRIX Moved(float x)
{
    // Only x varies, so a matrix can be told apart by x alone.
    D3DXMATRIX m;
    D3DXMatrixTranslation(&m, x, 2.0f, 3.0f);
    return m;
}

TEST_F(EnemyKitTest, APartCopiesItsChosenBonesBackIntoItsOwnBodyOnly)
{
    const fixtures::WmbImage bodyBones = Skeleton({0, 1, 2});
    const fixtures::WmbImage partBones = Skeleton({0, 1});
    auto* body = Create<cFixtureBody>(kBody);
    auto* other = Create<cFixtureBody>(kBody);
    auto* part = Create<cFixturePart>(kPart);
    ASSERT_NE(body, nullptr);
    ASSERT_NE(other, nullptr);
    ASSERT_NE(part, nullptr);
    for (cGameObj* o : {static_cast<cGameObj*>(body), static_cast<cGameObj*>(other)})
        ASSERT_EQ(o->SetupSkeleton(bodyBones.bytes.data(), bodyBones.bytes.size(), ObjManager::BuildContext()), 1);
    ASSERT_EQ(part->SetupSkeleton(partBones.bytes.data(), partBones.bytes.size(), ObjManager::BuildContext()), 1);
    // Part bone 1 onto body bone 2; the others name a bone one model lacks.
    static constexpr cPartBonePair kPairs[] = {{1, 2}, {0, 7}, {9, 0}, {-1, 1}};
    part->copyBack = kPairs;
    part->link.Attach(body, 0);
    // World and local get different values, so the checks would notice one being copied in place
    // of the other.
    part->GetBone(1)->world = Moved(5.0f);
    part->GetBone(1)->local = Moved(6.0f);
    // Copies taken before the call. Body bones 0 and 1 are the targets of the two pairs with no
    // part bone, so they must come out unchanged.
    const D3DXMATRIX before0 = body->GetBone(0)->world, before1 = body->GetBone(1)->world;

    cPartSlots<2> parts;
    parts[1].Set(part);
    EXPECT_EQ(parts.CopyBonesBack(*other), 0) << "not its body";
    // Both bodies were built from the same image and have not moved, so one body's untouched bone
    // can stand for the other's.
    EXPECT_EQ(other->GetBone(2)->world, before1) << "untouched";
    EXPECT_EQ(parts.CopyBonesBack(*body), 1);
    EXPECT_EQ(body->GetBone(2)->world, Moved(5.0f));
    EXPECT_EQ(body->GetBone(2)->local, Moved(6.0f));
    EXPECT_EQ(body->GetBone(0)->world, before0);
    EXPECT_EQ(body->GetBone(1)->world, before1);
    part->Retire();
    EXPECT_EQ(parts.CopyBonesBack(*body), 0) << "a retired part copies nothing";
    body->Retire();
    EXPECT_EQ(part->CopyBonesBack(*body), 0) << "a retired body is never written";
}

// A part keeps to the node of its bone while its body's bones stand, and
// finds the bone again (or none) once they are released or built anew.
TEST_F(EnemyKitTest, APartOnABoneFollowsTheBodysBonesAsTheyAreRebuilt)
{
    // Bone 5 is third in this skeleton and second in the next, so a part that kept an old index or
    // node after the rebuild would not end up on the right bone.
    const fixtures::WmbImage first = Skeleton({0, 1, 5});
    const fixtures::WmbImage second = Skeleton({2, 5});
    auto* body = Create<cFixtureBody>(kBody);
    auto* part = Create<cFixturePart>(kPart);
    ASSERT_NE(body, nullptr);
    ASSERT_NE(part, nullptr);
    ASSERT_EQ(body->SetupSkeleton(first.bytes.data(), first.bytes.size(), ObjManager::BuildContext()), 1);
    part->link.Attach(body, 5);
    body->GetBone(5)->world = Moved(1.0f);
    part->Update();
    EXPECT_EQ(part->Position().x, 1.0f);
    body->GetBone(5)->world = Moved(2.0f);
    part->Update();
    EXPECT_EQ(part->Position().x, 2.0f);

    body->ReleaseBones();
    // A marker value that no bone holds: finding it unchanged shows that the update wrote no
    // position at all.
    part->Position().x = 9.0f;
    part->Update();
    EXPECT_EQ(part->Position().x, 9.0f) << "no bone 5: the part stays";

    ASSERT_EQ(body->SetupSkeleton(second.bytes.data(), second.bytes.size(), ObjManager::BuildContext()), 1);
    // Bones 2 and 5 are placed at 7 and 3, so the part's x tells which one it followed.
    body->GetBone(2)->world = Moved(7.0f);
    body->GetBone(5)->world = Moved(3.0f);
    part->Update();
    EXPECT_EQ(part->Position().x, 3.0f) << "the new bone 5";
    // The skeleton stays the same here and only the bone asked for changes, so the part must look
    // it up again for that reason as well.
    part->link.Attach(body, 2);
    part->Update();
    EXPECT_EQ(part->Position().x, 7.0f) << "attached to another bone";
}

} // namespace
