// The breakable object over its parts: the muted part, the effects and cues
// of each stage, the break meshes, broken on every part, the drop counters
// and their caps, the duration-0 shake, and the counters raised from five
// workers at once.

#include "BreakFixture.h"

#include "hit/ColMeshManager.h"
#include "hit/cHitScr.h"
#include "hw/memory/HwHeapOs.h"
#include "model/node/cModelNode.h"

#include <thread>

namespace {

using namespace break_test;
using Recorder = cRecorder<cBreakOnePart>;
constexpr std::uint32_t kBm003e = 0xc003e; // two parts


struct BreakObject : BreakFixture {
    // Registers the recorder for bm0001 before making the object. Each call returns a new object
    // with empty counts, so cases can be compared without clearing.
    Recorder* MakeRecorder()
    {
        MakeClassAs<Recorder>(ObjClasses::bm0001);
        return MakeReady<Recorder>(kBm0001);
    }
};

TEST_F(BreakObject, AMutedPartPlaysNoCueEffectOrHitStopButTakesTheHit)
{
    Recorder* b = MakeRecorder();
    ASSERT_NE(b, nullptr);
    // Set up so that the hit has a shake to start: muting must stop the sound, effect and hit stop
    // but not this.
    b->SetHitShakeUniform(0.1f, 10.0f, 0.9f, 0);
    b->MutePart(-1);
    Hit(*b, PlainType(), 10);
    b->PreUpdate();
    EXPECT_TRUE(b->calls.cues.empty());
    EXPECT_EQ(b->calls.hitEffects, 0);
    EXPECT_EQ(b->calls.hits, 1);
    EXPECT_EQ(b->GetPart(0)->hp, 140);
    // The object's hp follows its single part, so both fall by the 10 points of the hit although
    // the part is muted.
    EXPECT_EQ(b->hp, 140);
    EXPECT_NE(b->shakeTimer, cBreakObj::kShakeIdle);

    // Heard again: the hit cue of the default group and the hit effect.
    b->UnmutePart(-1);
    // Lets the interval after the first hit pass, so that the second one is counted.
    Frames(*b, 3);
    Hit(*b, PlainType(), 10);
    b->PreUpdate();
    EXPECT_EQ(b->calls.cues, std::vector<int>{cBreakObj::kCueHit});
    EXPECT_EQ(b->calls.hitEffects, 1);
}

TEST_F(BreakObject, EachStageHasItsEffectAndCue)
{
    struct cCase {
        int stages;
        std::vector<int> effects; // per break
        std::vector<int> cues;
    };
    // With one stage both effect and cue are 0. With three, the effect rises from 10 by one a
    // stage, while the cue stays 20 for each of them.
    const cCase cases[] = {{1, {0}, {0}}, {3, {10, 11, 12}, {20, 20, 20}}};
    for (const cCase& c : cases) {
        Recorder* b = MakeRecorder();
        ASSERT_NE(b, nullptr);
        b->SetPartStageCount(c.stages, -1);
        // Ten points a stage, so each hit of 10 in the loop below breaks exactly one stage.
        b->SetPartHp(10, -1);
        std::vector<int> cues;
        for (int stage = 1; stage <= c.stages; ++stage) {
            Hit(*b, PlainType(), 10);
            b->PreUpdate();
            b->Update();
            // Read right after the break, while the part still stands at the stage just reached.
            cues.push_back(cBreakObj::BreakCue(*b->GetPart(0)));
            // Gives the break time to run out before the next hit, so the next stage starts from a
            // settled part.
            Frames(*b, 40);
        }
        EXPECT_EQ(b->calls.effects, c.effects) << c.stages;
        EXPECT_EQ(cues, c.cues) << c.stages;
        EXPECT_EQ(b->calls.broken, c.stages);
        EXPECT_EQ(b->calls.drops, c.stages);
    }
    // Stages past 11 take stage + 9.
    BreakObjData p;
    // The stage count only needs to be more than one and above the stage. Stage 12 then gives 12 +
    // 9 = 21, where the three-stage case gave 20.
    p.stageCount = 20;
    p.stage = 12;
    EXPECT_EQ(cBreakObj::BreakCue(p), 21);
}

TEST_F(BreakObject, BreakMeshesAreChosenByName)
{
    cBreakObj* b = MakeReady(kBm0001);
    ASSERT_NE(b, nullptr);
    using Names = std::vector<std::string>;
    EXPECT_EQ(Shown(*b), (Names{"bm_NOTBREAK_base", "bm_BREAK00_body"}));
    b->SetBreakStage(-1, -1);
    EXPECT_EQ(Shown(*b), (Names{"bm_NOTBREAK_base", "bm_BREAK01_shards"}));
    b->ResetPart(-1);
    EXPECT_EQ(Shown(*b), (Names{"bm_NOTBREAK_base", "bm_BREAK00_body"}));

    // "_NOTBREAK_" is no "_BREAK" mesh: a model of it alone has no stage
    // meshes, shows everything intact and only it once broken.
    cBreakObj* plain = Make<cBreakObj>(kBm0001);
    ASSERT_NE(plain, nullptr);
    // The trailing underscore makes the name hold the whole "_NOTBREAK_" pattern, and "lid"
    // matches no pattern at all, so the two show how each kind is treated.
    GiveNamedModel(*plain, {"a_NOTBREAK_", "lid"});
    plain->spawnFlags = 1;
    ASSERT_EQ(plain->Init(), 1);
    EXPECT_EQ(Shown(*plain), (Names{"a_NOTBREAK_", "lid"}));
    plain->ShowStageMeshes();
    EXPECT_EQ(Shown(*plain), (Names{"a_NOTBREAK_"}));
}

TEST_F(BreakObject, EveryPartMustBreakForTheObjectToBeBroken)
{
    cBreakObj* b = MakeReady(kBm003e);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->partCount, 2);
    EXPECT_EQ(b->GetPart(1)->number, 1);
    EXPECT_EQ(b->IsBroken(-1), 0);
    // The first argument is the stage and the second the part, so this breaks part 0 alone and
    // leaves the object unbroken.
    b->SetBreakStage(1, 0);
    EXPECT_EQ(b->IsBroken(0), 1);
    EXPECT_EQ(b->IsBroken(-1), 0);
    b->SetBreakStage(1, 1);
    EXPECT_EQ(b->IsBroken(-1), 1);
    EXPECT_TRUE(ObjAllPiecesBroken(b));
    b->ResetPart(-1);
    EXPECT_EQ(b->IsBroken(-1), 0);
    // GetPart takes real indices only. The -1 that means all parts in IsBroken and ResetPart gives
    // null here, as does an index equal to partCount.
    EXPECT_EQ(b->GetPart(2), nullptr);
    EXPECT_EQ(b->GetPart(-1), nullptr);
}

// With the collision mesh manager on a heap of its own.
struct BreakCollision : BreakObject {
    void SetUp() override
    {
        BreakObject::SetUp();
        // A heap of 4 MiB, created before the manager that is started on it. If either fails the
        // assertion ends the set-up.
        ASSERT_EQ(colHeap.Create(4u << 20), 1);
        ASSERT_EQ(ColMeshManager::Startup(&colHeap), 1);
    }
    // The reverse of SetUp: the base clears up while the manager is still running, and only then
    // is the manager shut down. The heap is a member and goes last, with the fixture.
    void TearDown() override
    {
        BreakObject::TearDown();
        ColMeshManager::Shutdown();
    }
    Hw::cHeapSystem colHeap;
};

TEST_F(BreakCollision, APartsBreakTurnsOffItsCollisionFacesAndAOnePartBreakTheWholeMesh)
{
    // The last argument gives the object a collision mesh, without which GetHitMesh would have
    // nothing to test.
    cBreakObj* two = MakeReady(kBm003e, 0, true);
    ASSERT_NE(two, nullptr);
    cHitScr* mesh = two->GetHitMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(mesh->GroupSet().OwnEnabled(0));
    EXPECT_TRUE(mesh->GroupSet().OwnEnabled(1));
    // Breaking part 1 turns off group 1 only. Flag 0x2 stands for the whole mesh being off and
    // must stay clear while part 0 is intact.
    two->SetBreakStage(1, 1);
    EXPECT_TRUE(mesh->GroupSet().OwnEnabled(0));
    EXPECT_FALSE(mesh->GroupSet().OwnEnabled(1));
    EXPECT_FALSE(mesh->TestFlags(0x2));
    two->ResetPart(-1);
    EXPECT_TRUE(mesh->GroupSet().OwnEnabled(1));

    cBreakObj* one = MakeReady(kBm0001, 0, true);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(one->GetHitMesh(), nullptr);
    // With a single part the break turns off the whole mesh as well as its group, so both signs
    // are checked. ResetPart must clear the flag again.
    one->SetBreakStage(-1, -1);
    EXPECT_TRUE(one->GetHitMesh()->TestFlags(0x2));
    EXPECT_FALSE(one->GetHitMesh()->GroupSet().OwnEnabled(0));
    one->ResetPart(-1);
    EXPECT_FALSE(one->GetHitMesh()->TestFlags(0x2));
}

TEST_F(BreakCollision, Bm0032SwitchesItsStagesAttributeOrElseItsWholeMesh)
{
    auto* b = MakeReady<bm0032>(0xc0032, 0, true);
    ASSERT_NE(b, nullptr);
    cHitScr* mesh = b->GetHitMesh();
    ASSERT_NE(mesh, nullptr);
    ASSERT_TRUE(mesh->HasAttribute(bm0032::kStageAttribute));
    // A mesh of attribute 10 keeps attribute 10 + stage alone, switched by neither.
    b->GetPart(0)->stage = 1;
    // Stage 1 moves the mesh from attribute 10 to 10 + 1 = 11. The whole-mesh flag stays clear, as
    // collision goes on with the new attribute.
    b->CollisionOff();
    EXPECT_FALSE(mesh->HasAttribute(10));
    EXPECT_TRUE(mesh->HasAttribute(11));
    EXPECT_FALSE(mesh->HasAttribute(0));
    EXPECT_FALSE(mesh->TestFlags(0x2));
    b->GetPart(0)->stage = 0;
    // Put back by hand because the call above removed it, and attribute 10 is what selects the
    // switching by attribute. The mesh now has both 10 and 11, and CollisionOn at stage 0 must
    // leave only 10.
    mesh->SetAttrBitChain(10);
    b->CollisionOn();
    EXPECT_TRUE(mesh->HasAttribute(10));
    EXPECT_FALSE(mesh->HasAttribute(11));
    // Without it the whole mesh goes off and on.
    mesh->ClearAttrBitChain(10);
    // Attribute 3 only stands for some other attribute. It must still be there after CollisionOff,
    // which shows that this way uses the flag and leaves attributes alone.
    mesh->SetAttrBitChain(3);
    b->CollisionOff();
    EXPECT_TRUE(mesh->TestFlags(0x2));
    EXPECT_TRUE(mesh->HasAttribute(3));
    b->CollisionOn();
    EXPECT_FALSE(mesh->TestFlags(0x2));
}

TEST_F(BreakObject, TheBreakCounterGivesItsItemsAndTheLimitedItemsStopAtSix)
{
    struct cCount {
        int counter;
        std::uint32_t item;
    };
    // A multiple of 20 gives 0x90014, but a multiple of 200 is one of 20 as well and gives 0x90015
    // instead, so the larger step has to win. 19 is neither and gives 0, and the counter value 0
    // counts as a multiple of 200.
    const cCount counts[] = {{19, 0}, {20, 0x90014}, {40, 0x90014}, {200, 0x90015}, {400, 0x90015}, {0, 0x90015}};
    for (const cCount& c : counts)
        EXPECT_EQ(cBreakObj::CountedDropItem(c.counter), c.item) << c.counter;
    // The counter wraps from 9999 to 0, which is a 200th.
    EXPECT_EQ(cGameProgress::AddBreakCount(9999), 9999);
    // 9999 + 1 wraps to 0 and not to 10000, and the new value is what the call returns.
    EXPECT_EQ(cGameProgress::AddBreakCount(1), 0);
    EXPECT_EQ(cBreakObj::CountedDropItem(cGameProgress::GetWrapCounter()), 0x90015u);
    for (int room : {0x1A0, 0x1B0, 0x1C0, 0x1D0})
        EXPECT_EQ(cBreakObj::IsNoItemRoom(room), 1) << std::hex << room;
    EXPECT_EQ(cBreakObj::IsNoItemRoom(0x1E0), 0);

    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(cGameProgress::CountItemDrop(0x90010), 1) << i;
    EXPECT_EQ(cGameProgress::GetPickupCount(0x90010), 5);
    // The sixth of the four is counted and refused.
    EXPECT_EQ(cGameProgress::CountItemDrop(0x90011), 0);
    EXPECT_EQ(cGameProgress::CountItemDrop(0x90012), 0);
    EXPECT_EQ(cGameProgress::CountItemDrop(0x90010), 0);
    EXPECT_EQ(cGameProgress::CountItemDrop(0x90020), 1); // not one of the four
}

TEST_F(BreakObject, AShakeOfDurationZeroRunsUntilItsAmplitudeHasDecayed)
{
    cBreakObj* b = MakeReady(kBm0001);
    ASSERT_NE(b, nullptr);
    cModelNode* bone = b->GetBoneAt(0);
    ASSERT_NE(bone, nullptr);
    const D3DXVECTOR4 rest = bone->translation;
    b->SetHitShakeUniform(0.1f, 0.0f, 0.5f, 0);
    // A duration of 0 sets kShakeNoDuration, so the end of the shake is decided by its amplitude
    // and not by a timer.
    EXPECT_EQ(b->shakeFlags, cBreakObj::kShakeConfigured | cBreakObj::kShakeNoDuration);
    EXPECT_NE(b->GetPart(0)->flags & BreakObjData::kShakes, 0u);
    // This first update starts the shake and already halves the amplitude, from 0.1 to 0.05.
    b->UpdateShake(1);
    EXPECT_NE(bone->translation.x, rest.x);
    // 0.1 halves each frame: below 0.005 after five frames.
    for (int i = 0; i < 3; ++i)
        b->UpdateShake(0);
    // After four updates the amplitude is 0.00625, still above 0.005. The fifth brings it to
    // 0.003125 and the shake goes idle.
    EXPECT_NE(b->shakeTimer, cBreakObj::kShakeIdle);
    b->UpdateShake(0);
    EXPECT_EQ(b->shakeTimer, cBreakObj::kShakeIdle);
    // Exactly equal, because the end of a shake must put the bone back at rest and leave no
    // remainder that would add up over many shakes.
    EXPECT_EQ(bone->translation.x, rest.x);
    EXPECT_EQ(bone->translation.y, rest.y);
}

TEST_F(BreakObject, FortyBreakablesBrokenOnFiveWorkersCountExactly)
{
    constexpr int kWorkers = 5;
    constexpr int kEach = 8;
    std::vector<cBreakObj*> all;
    for (int i = 0; i < kWorkers * kEach; ++i) {
        cBreakObj* b = MakeReady(kBm0001);
        ASSERT_NE(b, nullptr);
        // Requested on the main thread, so that the breaks themselves all happen inside the
        // workers.
        b->RequestBreak(-1);
        all.push_back(b);
    }
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w)
        workers.emplace_back([&all, w] {
            // Each worker has its own eight objects, for example 16 to 23 for worker 2, so the
            // counters are the only thing they share. The index w is captured by value because the
            // loop goes on changing it.
            for (int i = w * kEach; i < (w + 1) * kEach; ++i) {
                cObj::SetCurrentObject(all[i]);
                all[i]->PreUpdate();
                all[i]->Update();
                cObj::SetCurrentObject(nullptr);
            }
        });
    // The counters are read only after every worker has ended. A lost increment would leave the
    // total below 40.
    for (std::thread& t : workers)
        t.join();
    EXPECT_EQ(cGameProgress::GetWrapCounter(), kWorkers * kEach);
    // Kept in the saved record's counter word.
    EXPECT_EQ(gGameProgress.wrapCounter, kWorkers * kEach);
    for (cBreakObj* b : all)
        EXPECT_EQ(b->IsBroken(-1), 1);
}

TEST_F(BreakObject, FortyBreaksOnFiveWorkersCountExactly)
{
    constexpr int kWorkers = 5;
    constexpr int kEach = 8;
    std::vector<std::thread> workers;
    std::atomic<int> allowed{0};
    for (int w = 0; w < kWorkers; ++w)
        workers.emplace_back([&allowed] {
            for (int i = 0; i < kEach; ++i) {
                cGameProgress::AddBreakCount(1);
                // The remainder spreads the drops over 0x90010 to 0x90013, ten calls for each item
                // and 40 in all. The sum is atomic because all five workers add to it.
                allowed += cGameProgress::CountItemDrop(0x90010 + static_cast<std::uint32_t>(i % 4));
            }
        });
    for (std::thread& t : workers)
        t.join();
    EXPECT_EQ(cGameProgress::GetWrapCounter(), kWorkers * kEach);
    // Five of the 40 calls may be allowed over the four items together. A limit kept for each item
    // would give 20.
    EXPECT_EQ(allowed.load(), 5);
    // The saved record's four counters, each at most 5.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(gGameProgress.pickups[i], 5) << i;
}

} // namespace

// The idle effect of key 100 fades out when the part breaks or takes a hit
// once broken: still alive right after, gone once its end has run; the
// same for bm0054's and bm003e's own break effects.
TEST_F(BreakObject, ABreakOrBrokenHitFadesTheIdleEffectOut)
{
    esp_test::cEffectSystem fx;
    ASSERT_TRUE(fx.Ready());
    using Stop = void (*)(cBreakObj&, BreakObjData*);
    struct Case {
        std::uint32_t id;
        const char* name;
        Stop stop;
    };
    // Lambdas without captures convert to the plain function pointer, so each case can name its
    // own way of stopping the effect.
    const Stop breaks = [](cBreakObj& o, BreakObjData* p) { o.PlayBreakEffect(p); };
    const Case cases[] = {{kBm0001, "bm0001", breaks},
                          {kBm0001, "bm0001", [](cBreakObj& o, BreakObjData* p) { o.PlayBrokenHitEffect(p); }},
                          {0xc0054, "bm0054", breaks},
                          {kBm003e, "bm003e", breaks}};
    for (const Case& c : cases) {
        RegisterLongEffects(fx, c.id, c.name, {0, 1, 10, 11, 20, 21});
        cBreakObj* b = MakeReady(c.id);
        ASSERT_NE(b, nullptr) << c.name;
        // Points the object at the bank just registered under its id, so that effects played by
        // number are found there.
        b->effectBank = c.id;
        BreakObjData* p = b->GetPart(0);
        // A handle of 0 would mean that no idle effect started, and the later check for its
        // absence would then pass for nothing.
        ASSERT_NE(b->PlayPartEffectUp(cBreakObj::kEffectIdleBase, cBreakObj::kIdleEffectKey, p), 0);
        esp_test::cEffectSystem::Frame();
        ASSERT_GT(LiveKeyed(b, cBreakObj::kIdleEffectKey), 0u) << c.name;
        c.stop(*b, p);
        // Checked before another frame runs: the effect must still be alive, since a fade needs
        // frames to finish. The 40 frames below are more than its end takes.
        EXPECT_GT(LiveKeyed(b, cBreakObj::kIdleEffectKey), 0u) << c.name << ": cut instead of faded";
        for (int f = 0; f < 40; ++f)
            esp_test::cEffectSystem::Frame();
        EXPECT_EQ(LiveKeyed(b, cBreakObj::kIdleEffectKey), 0u) << c.name;
        // Clears what the break left behind and releases the bank, since the next case may
        // register the same id again, as the first two do with bm0001.
        b->effects.KillAll(0);
        b->effectBank = 0;
    }
}
