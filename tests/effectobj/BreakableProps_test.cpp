// The paired moves' breakable props (et0024, et0025, et0026, et0029,
// et002c) on fixture packs of the test's own writer: the damage intake
// (the keep-alive of the main motion, the hit cues by attack type, hits
// ignored), the fade-in, the silent break after a player reset, the break
// on the world's time, et0025's size and mash, et0026's outcome meshes and
// break effect, et0029's enemy tie and cues, et002c's phases.

#include "EffectFixture.h"
#include "SoundLog.h"
#include "../enemy/PlainObjects.h"

#include "effectobj/et0024Family.h"
#include "fixtures/motion/MotWriter.h"
#include "hit/cDmgWk.h"
#include "model/MotFile.h"
#include "model/cModelMesh.h"
#include "obj/ObjEffectPort.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/ObjectSoundTable.h"
#include "obj/PairedPropWords.h"
#include "obj/Player.h"
#include "state/TimeScale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace breakable_test {

using fixtures::Bytes;

// One recorded effect call. The pointers are kept only to be compared, not to be read through.
struct cEffect {
    std::uint32_t owner;
    int effect;
    const EspHandle* handle;
    const TimeScaleHandle* scale;
};
// RecordEffect is a free function with no argument for a context, so it writes to a global, which
// SetUp empties.
inline std::vector<cEffect> gEffects;

// Stands in for the game's effect call: it starts nothing and keeps four of the arguments.
int RecordEffect(EspHandle* handle, std::uint32_t owner, int effect, TimeScaleHandle* scale, cObj*,
                 const D3DXVECTOR3*, const D3DXVECTOR3*, int, const void*, std::uint32_t, int, int, cObj*, int, float)
{
    gEffects.push_back({owner, effect, handle, scale});
    return 1;
}

// Matches the owner's id as well as the effect number, because different props use the same
// number, such as 1 for the break.
int Count(std::uint32_t owner, int effect)
{
    int n = 0;
    for (const cEffect& e : gEffects)
        n += e.owner == owner && e.effect == effect ? 1 : 0;
    return n;
}

// Each prop's motions and their lengths (frames).
constexpr int kMain = 30;

// Gives each prop class a pack built in memory and drives single props frame by frame. The effect
// port, the sound table switch, the player pointer and the paired words are shared by the process,
// so TearDown puts them back.
struct BreakablePropTest : effectobj_test::cCoreFixture {
    enemytest::cPlainObjects packless{std::initializer_list<std::uint32_t>{},
                                      {et0024::kId, et0025::kId, et0026::kId, et0029::kId, et002c::kId}};
    effectobj_test::cSoundLog sounds;
    // The registry is handed bare pointers into these buffers, so they are kept for as long as the
    // fixture.
    std::vector<Bytes> ownPacks;
    // Stands for the player's side of the paired move: the tests write the phase, the hold, the
    // mash and the reset here, and the props read them.
    cPairedPropWords words;
    cGameObj* player = nullptr;

    void SetUp() override
    {
        effectobj_test::cCoreFixture::SetUp();
        gEffects.clear();
        ObjEffectPort port;
        port.callEffect = RecordEffect;
        SetObjEffectPort(port);
        TimeScaleManager::ResetAllValues();
        UseOwnerSoundTables(true);
        // Pairs of motion number and length in frames. The lengths are kept short, and some differ
        // on purpose so that a test can tell by FrameCount which motion plays.
        Pack("et0024", {{0, kMain}, {1, 5}, {2, 5}, {3, 5}, {4, 5}});
        Pack("et0025", {{0, 10}, {1, 8}, {2, 8}, {3, 10}, {4, 12}, {5, 8}, {6, 8}, {7, 10}});
        Pack("et0026", {{0, 200}, {1, 40}});
        // Motion 3 is long enough that the cue test, which watches 61 frames, does not run off its
        // end.
        Pack("et0029", {{0, 5}, {1, 8}, {2, 5}, {3, 1000}});
        Pack("et002c", {{0, 10}, {1, 8}, {2, 8}, {3, 6}, {4, 8}, {5, 8}, {6, 10}});
    }
    void TearDown() override
    {
        // Cleared before the player is destroyed, so that nothing reaches a dead object through
        // it.
        gPlayer = nullptr;
        UseOwnerSoundTables(false);
        // The player was made with ObjNew and not by ObjManager::Create, so it is destroyed by
        // hand while the manager's heap still exists.
        if (player != nullptr)
            player->Destroy(true);
        player = nullptr;
        // The props go while the words and the effect port are still set, since ending a prop may
        // still use them.
        ObjManager::Shutdown();
        gPlayer = nullptr;
        // The words are a member of this fixture, so the global pointer must not outlive it.
        SetPairedPropWords(nullptr);
        SetObjEffectPort(ObjEffectPort{});
        effectobj_test::cCoreFixture::TearDown();
    }
    void Pack(const std::string& tag, std::vector<std::pair<int, int>> motions)
    {
        std::vector<fixtures::DatMember> members = {{tag + ".wmb", "wmb", wmb.bytes, false},
                                                    {tag + ".wtb", "wtb", bank.bytes, false}};
        for (const auto& [number, frames] : motions) {
            fixtures::MotSpec spec;
            spec.frameCount = static_cast<std::uint16_t>(frames);
            // A curve that stays at 0: the motion moves nothing, and only its length matters to
            // the tests.
            spec.curves = {fixtures::MotConstCurve(0, 0, 0.0f)};
            char name[32];
            // The number becomes part of the member's name: motion 1 of et0024 is et0024_001.mot.
            std::snprintf(name, sizeof name, "%s_%03d.mot", tag.c_str(), number);
            members.push_back({name, "mot", fixtures::WriteMot(spec), false});
        }
        ownPacks.push_back(fixtures::BuildDat(members));
        Bytes& p = ownPacks.back();
        ASSERT_EQ(FileRegistry::Add(p.data(), static_cast<std::uint32_t>(p.size()), (tag + ".dat").c_str()), 1);
    }
    // Only tests that call this have a player and an active paired move. The others run their
    // props with gPlayer null and no words set.
    void MakePlayer()
    {
        player = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
        player->timeScale = 1.0f;
        gPlayer = player;
        words.PairedActionActive = 1;
        SetPairedPropWords(&words);
    }
    template <class T>
    T* Prop(std::uint32_t id, float scaleX = 1.0f)
    {
        ObjSpawnInfo spawn;
        spawn.Init();
        // The x scale alone varies; et0025 picks its normal or large motions by it.
        spawn.scale[0] = scaleX;
        spawn.scale[1] = spawn.scale[2] = 1.0f;
        return dynamic_cast<T*>(ObjManager::Create(id, &spawn, -1));
    }
    // One frame of one prop in a fixed order, the fade coming last. The manager's own update is
    // not run, so other props stand still meanwhile.
    static void Frame(cBreakableProp& p)
    {
        p.PreUpdate();
        p.Update();
        p.PostUpdate();
        p.UpdateFade();
    }
    static void Frames(cBreakableProp& p, int n)
    {
        for (int i = 0; i < n; ++i)
            Frame(p);
    }
    // Frames until the step is reached (limit + 1 when it is not).
    static int Until(cBreakableProp& p, int step, int limit = 300)
    {
        // Counts from 1 and looks at the step after each frame, so even a step already reached
        // costs one frame. With a limit of 20 a miss returns 21, which fails the callers' upper
        // bound.
        for (int f = 1; f <= limit; ++f) {
            Frame(p);
            if (p.step == step)
                return f;
        }
        return limit + 1;
    }
    // Goes straight to TakeHit, past the checks that PreUpdate makes before it accepts a hit from
    // the damage volume.
    static void Hit(cBreakableProp& p, int type, int power)
    {
        cDmgWk v;
        v.SetHit(type, power, D3DXVECTOR4(0, 0, 1, 0), p.Position());
        p.TakeHit(v);
    }
    static int Cues(const char* bank, int cue)
    {
        int n = 0;
        for (const auto& c : effectobj_test::cSoundLog::plays)
            n += c.bank == bank && c.cue == cue ? 1 : 0;
        return n;
    }
};

TEST_F(BreakablePropTest, EachMemberIsItsOwnClassAndNeedsItsModel)
{
    // Created with a null spawn record, which the manager must accept for each of the five ids.
    for (std::uint32_t id : {et0024::kId, et0025::kId, et0026::kId, et0029::kId, et002c::kId}) {
        SCOPED_TRACE(id);
        cBreakableProp* p = AsBreakableProp(ObjManager::Create(id, nullptr, -1));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->hp, cBreakableProp::kHitPoints);
        EXPECT_EQ(p->action, 0);
        EXPECT_EQ(p->fadeAlpha, 0.0f);
        EXPECT_EQ(p->firstCarry, 1);
        EXPECT_NE(p->flags.load() & 0x800u, 0u);
    }
    // A pack without its model makes no prop.
    FileRegistry::Destroy();
    // The new registry holds no packs, so the same call that worked above now has no model to
    // build from.
    ASSERT_EQ(FileRegistry::Create(FileRegistry::kStartupEntries), 1);
    EXPECT_EQ(ObjManager::Create(et0026::kId, nullptr, -1), nullptr);
}

TEST_F(BreakablePropTest, StruckInItsMainMotionItKeepsOnePointAfterItBreaks)
{
    MakePlayer();
    et0024* p = Prop<et0024>(et0024::kId);
    ASSERT_NE(p, nullptr);
    Frame(*p);
    Hit(*p, 3, 10000);
    EXPECT_EQ(p->hp, 1) << "the keep-alive of the main motion";
    EXPECT_EQ(p->action, 0);
    EXPECT_EQ(p->shakeFrames, cBreakableProp::kShakeFrames);
    // 34 frames: the 30 of the main motion and a few more for the tail that ends in the break.
    Frames(*p, kMain + 4);
    ASSERT_EQ(p->action, cBreakableProp::kBreakAction) << "the tail after the motion breaks it";
    // A prop at 0 or in hit stop takes no hit.
    et0024* q = Prop<et0024>(et0024::kId);
    // Step 3 comes after the main motion, so the keep-alive no longer holds.
    ASSERT_LE(Until(*q, 3), kMain + 2);
    q->noDamageTimer = 3.0f;
    q->PreUpdate();
    EXPECT_EQ(q->hitsTaken, 0);
    // The no-damage timer is still set, but this path does not ask it. With the main motion over,
    // the same blow that left 1 point before now takes the prop to 0 and breaks it at once.
    Hit(*q, 3, 10000);
    EXPECT_EQ(q->hp, 0);
    EXPECT_EQ(q->action, cBreakableProp::kBreakAction);
}

TEST_F(BreakablePropTest, TheHitCueFollowsTheAttackType)
{
    // The cue changes between attack types 7 and 8: et0024 plays 8 up to type 7 and 9 from type 8
    // on, even for 300. et0025 and et0026 split in the same way with their own pairs of cues, 9
    // and 10, 3 and 4.
    struct Case {
        std::uint32_t id;
        const char* bank;
        int type, cue;
    } cases[] = {
        {et0024::kId, "et0024", 0, 8},  {et0024::kId, "et0024", 7, 8},   {et0024::kId, "et0024", 8, 9},
        {et0024::kId, "et0024", 300, 9}, {et0025::kId, "et0025", 2, 9},  {et0025::kId, "et0025", 8, 10},
        {et0026::kId, "et0026", 7, 3},  {et0026::kId, "et0026", 20, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        effectobj_test::cSoundLog::plays.clear();
        cBreakableProp* p = AsBreakableProp(ObjManager::Create(c.id, nullptr, -1));
        ASSERT_NE(p, nullptr);
        Hit(*p, c.type, 1);
        EXPECT_EQ(Cues(c.bank, c.cue), 1);
        EXPECT_EQ(effectobj_test::cSoundLog::plays.size(), 1u);
    }
    // et0029 has no hit cue; et002c takes no hit at all.
    effectobj_test::cSoundLog::plays.clear();
    cBreakableProp* p = AsBreakableProp(ObjManager::Create(et0029::kId, nullptr, -1));
    Hit(*p, 8, 1);
    EXPECT_TRUE(effectobj_test::cSoundLog::plays.empty());
    et002c* c = Prop<et002c>(et002c::kId);
    // Put into the damage volume and left for PreUpdate to collect, because it is that intake
    // which must ignore the hit. Calling TakeHit directly would pass it by.
    c->damageVolume->SetHit(8, 1000, D3DXVECTOR4(0, 0, 1, 0), c->Position());
    c->PreUpdate();
    EXPECT_EQ(c->hitsTaken, 0);
}

TEST_F(BreakablePropTest, ItShowsAfterFortySevenFramesFullFifteenLaterAndTimeScaleZeroHoldsIt)
{
    FileRegistry::Destroy();
    ASSERT_EQ(FileRegistry::Create(FileRegistry::kStartupEntries), 1);
    // A main motion of 200 frames, since with the usual 30 the prop would break before its fade is
    // done at frame 62.
    Pack("et0024", {{0, 200}});
    et0024* p = Prop<et0024>(et0024::kId);
    ASSERT_NE(p, nullptr);
    Frames(*p, 47);
    EXPECT_EQ(p->fadeAlpha, 0.0f);
    Frame(*p);
    EXPECT_GT(p->fadeAlpha, 0.0f);
    // Frame 48 was the first with a visible prop. These 13 bring it to frame 61, still below 1,
    // and the next one, the fifteenth of the fade, reaches it.
    Frames(*p, 13);
    EXPECT_LT(p->fadeAlpha, 1.0f);
    Frame(*p);
    EXPECT_FLOAT_EQ(p->fadeAlpha, 1.0f);
    // Frozen, it stays unseen.
    et0024* q = Prop<et0024>(et0024::kId);
    TimeScaleManager::SetChannelValue(1, 0.0f);
    // The channel's new value reaches the props' own time scale only once the groups are worked
    // out again.
    TimeScaleManager::RecomputeGroups();
    // 100 frames would be more than enough for a running prop, which is full at 62.
    Frames(*q, 100);
    EXPECT_EQ(q->timeScale, 0.0f);
    EXPECT_EQ(q->fadeAlpha, 0.0f);
    TimeScaleManager::ResetAllValues();
}

TEST_F(BreakablePropTest, APlayerResetBreaksItSilentlyAndTheBreakRunsOnTheWorldsTime)
{
    MakePlayer();
    struct Case {
        std::uint32_t id;
        // et002c has fewer actions: its break is action 1 where the other four use 3.
        int breakAction;
    } cases[] = {{et0024::kId, 3}, {et0025::kId, 3}, {et0026::kId, 3}, {et0029::kId, 3}, {et002c::kId, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        gEffects.clear();
        effectobj_test::cSoundLog::plays.clear();
        cBreakableProp* p = AsBreakableProp(ObjManager::Create(c.id, nullptr, -1));
        ASSERT_NE(p, nullptr);
        Frames(*p, 3);
        // Nonzero for a single frame, which is enough to break the prop. It goes back to 0 so that
        // the next prop in the loop starts without a reset.
        words.resetCountdown = 10;
        Frame(*p);
        words.resetCountdown = 0;
        EXPECT_EQ(p->hp, 0);
        EXPECT_EQ(p->action, c.breakAction);
        EXPECT_EQ(p->IsActive(), 0);
        // One more frame, in which a normal break would play its effect and cue.
        Frame(*p);
        EXPECT_EQ(Count(c.id, 1), 0) << "no break effect";
        EXPECT_TRUE(effectobj_test::cSoundLog::plays.empty()) << "no break cue";
    }
    // A normal break: effect 1 and cue 10 on the world's handle; the prop
    // frozen on its own still retires 180 frames on.
    gEffects.clear();
    et0024* p = Prop<et0024>(et0024::kId);
    Frame(*p);
    et0024::Break(p);
    // Frozen far longer than the break lasts, so only the world's time can carry it to its end.
    p->SetFreeze(1000.0f);
    Frame(*p);
    ASSERT_EQ(Count(et0024::kId, 1), 1);
    EXPECT_EQ(gEffects.back().scale, &GlobalTimeScaleHandles[5]);
    EXPECT_EQ(Cues("et0024", 10), 1);
    et0024::Break(p);
    EXPECT_EQ(p->step, 1) << "a second break does not restart it";
    // With the frame after Break this makes 179 frames, one short of the 180 after which the prop
    // retires.
    Frames(*p, 178);
    EXPECT_FALSE(p->IsRetired());
    Frame(*p);
    EXPECT_TRUE(p->IsRetired());
}

TEST_F(BreakablePropTest, ACarriedPropBreaksWhenLetGoAndAThrownOneFliesUntilItsTimeRunsOut)
{
    MakePlayer();
    words.carryHold = 1;
    et0024* p = Prop<et0024>(et0024::kId);
    ASSERT_NE(p, nullptr);
    Frame(*p);
    et0024::Pickup(p);
    // Picking up takes the hit points to 0 without breaking the prop: it goes to its carry action
    // on the next frame.
    EXPECT_EQ(p->hp, 0);
    EXPECT_EQ(p->flags.load() & cBreakableProp::kFlagBodyPush, 0u);
    Frame(*p);
    EXPECT_EQ(p->action, et0024::kCarryAction);
    et0024::CarryRaise(p);
    Frames(*p, 3);
    EXPECT_EQ(p->step, 3);
    EXPECT_EQ(p->firstCarry, 0);
    // The hold is read every frame of the carry, so dropping it breaks the prop on the very next
    // one.
    words.carryHold = 0;
    Frame(*p);
    EXPECT_EQ(p->action, cBreakableProp::kBreakAction) << "let go, it breaks";
    // Thrown: its motion, then 150 frames of flight along its forward axis.
    words.carryHold = 1;
    et0024* q = Prop<et0024>(et0024::kId);
    Frame(*q);
    et0024::Throw(q);
    // Step 3 is the flight; the throw motion before it is over within 20 frames.
    ASSERT_LE(Until(*q, 3, 20), 20);
    const D3DXVECTOR4 from = q->Position();
    // 149 frames cover about 149 units, so the prop flies 1 unit a frame. The 150th frame ends the
    // flight in a break.
    Frames(*q, 149);
    EXPECT_EQ(q->action, et0024::kThrowAction);
    const D3DXVECTOR4 d = q->Position() - from;
    EXPECT_NEAR(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), 149.0f, 1.0f);
    Frame(*q);
    EXPECT_EQ(q->action, cBreakableProp::kBreakAction);
}

TEST_F(BreakablePropTest, Et0025TakesItsLargeMotionsAboveScaleOneAndFollowsTheMash)
{
    MakePlayer();
    et0025* normal = Prop<et0025>(et0025::kId, 1.0f);
    // Just above 1, to show that the limit is strict: a scale of exactly 1 keeps the normal
    // motions.
    et0025* large = Prop<et0025>(et0025::kId, 1.01f);
    ASSERT_TRUE(normal != nullptr && large != nullptr);
    Frame(*normal);
    Frame(*large);
    EXPECT_EQ(normal->parameter, 0);
    EXPECT_EQ(large->parameter, 1);
    EXPECT_EQ(normal->motion.GetMotion().FrameCount(), 10);
    // Motion 4 is the only one of this pack with 12 frames, so the length shows which one plays.
    EXPECT_EQ(large->motion.GetMotion().FrameCount(), 12);
    // Into the struggle: the mash weight and speed come from the player.
    ASSERT_LE(Until(*normal, 3), 12);
    words.mashLayerWeight = 0.6f;
    words.MotionSpeedFactor = 2.0f;
    // The motion speed is the player's factor times the player's own time scale: 2.0 x 0.5 gives
    // the 1.0 expected below.
    player->timeScale = 0.5f;
    Frame(*normal);
    ASSERT_NE(normal->motionLayer, nullptr);
    EXPECT_FLOAT_EQ(normal->motionLayer->weight, 0.6f);
    EXPECT_FLOAT_EQ(normal->motion.GetSpeed(), 1.0f);
    // Phase 2 does not end it; phase 1 or the mash over does.
    words.PairedActionEnd = 2;
    Frames(*normal, 30);
    EXPECT_EQ(normal->step, 3);
    words.PairedActionEnd = 1;
    Frame(*normal);
    EXPECT_GE(normal->step, 5);
    // Without a player the struggle never ends.
    gPlayer = nullptr;
    // The words still say phase 1, which ended the struggle above, so it is the null player alone
    // that keeps this prop in step 3.
    et0025* alone = Prop<et0025>(et0025::kId);
    Frames(*alone, 200);
    EXPECT_EQ(alone->step, 3);
    EXPECT_EQ(alone->struggleWatch.noted, 0);
    // Takes the prop from 200 to 800 frames, well past the 600 after which the struggle is noted.
    Frames(*alone, 600);
    EXPECT_EQ(alone->step, 3);
    EXPECT_EQ(alone->struggleWatch.noted, 1) << "noted once past 600 frames in the struggle";
}

TEST_F(BreakablePropTest, Et0026ShowsTheOutcomeMeshAndBreaksWithItsEffect)
{
    MakePlayer();
    et0026* p = Prop<et0026>(et0026::kId);
    ASSERT_NE(p, nullptr);
    // Bit 0 of the mesh flags is its visibility; a mesh the model lacks counts as hidden.
    auto shown = [p](int m) {
        const cModelMesh* mesh = p->GetMesh(m);
        return mesh != nullptr && (mesh->GetFlags() & 1u) != 0;
    };
    Frame(*p);
    EXPECT_TRUE(shown(0));
    words.PairedActionEnd = 1;
    words.pairedMoveDamage = 20000;
    Frame(*p);
    EXPECT_EQ(p->variant, 1);
    EXPECT_FALSE(shown(0)) << "mesh 1 alone";
    // The restore on the frame the 120-frame timer runs out shows mesh 0;
    // the phase byte shows mesh 1 again on the next frame.
    words.PairedActionEnd = 0;
    Frames(*p, 117);
    EXPECT_FALSE(shown(0));
    Frame(*p);
    EXPECT_TRUE(shown(0));
    // The restore changes only what is shown; the outcome itself stays in variant.
    EXPECT_EQ(p->variant, 1);
    words.PairedActionEnd = 1;
    Frame(*p);
    EXPECT_FALSE(shown(0));
    // Only a request: the prop takes it up in its next frame, and parameter is back at 0 by then.
    et0026::RequestSecondMotion(p);
    Frame(*p);
    EXPECT_EQ(p->parameter, 0);
    EXPECT_EQ(p->motion.GetMotion().FrameCount(), 40) << "the second motion";
    gEffects.clear();
    et0026::Break(p);
    Frame(*p);
    EXPECT_EQ(Count(et0026::kId, 1), 1) << "the break effect of the mesh shown last";
    EXPECT_EQ(Cues("et0026", 5), 1);
}

TEST_F(BreakablePropTest, Et0029CuesEveryTwentyFramesWhileItsEnemyIsHeldAndBreaksWithout)
{
    MakePlayer();
    et0029* p = Prop<et0029>(et0029::kId);
    ASSERT_NE(p, nullptr);
    cGameObj* enemy = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
    // While this is set the enemy counts as held in the move, and the prop lives on. Without it
    // the prop would break before it reached its cues.
    enemy->pairHeld = 1;
    p->sourceEnemy.Set(enemy);
    ASSERT_LE(Until(*p, 3), 10) << "the wait for outcome 2";
    // 50 frames are far more than any motion up to here lasts, so time alone cannot have been what
    // the wait was for.
    Frames(*p, 50);
    EXPECT_EQ(p->step, 3) << "only the phase moves it on";
    words.PairedActionEnd = 2;
    Frame(*p);
    EXPECT_EQ(p->step, 4);
    ASSERT_LE(Until(*p, 6), 8);
    // Drops the cues of the earlier steps, so that frame 0 of the loop is the first frame after
    // step 6 is reached.
    effectobj_test::cSoundLog::plays.clear();
    std::vector<int> cues;
    for (int f = 0; f <= 60; ++f) {
        const std::size_t before = effectobj_test::cSoundLog::plays.size();
        Frame(*p);
        if (effectobj_test::cSoundLog::plays.size() > before)
            cues.push_back(f * 100 + effectobj_test::cSoundLog::plays.back().cue);
    }
    EXPECT_EQ(cues, (std::vector<int>{8, 2009, 4010, 6008}));
    // Released from the move, it breaks at once.
    enemy->pairHeld = 0;
    Frame(*p);
    EXPECT_EQ(p->action, cBreakableProp::kBreakAction);
    // The link is cleared before the enemy goes, so the prop is not left pointing at it.
    p->sourceEnemy.Set(nullptr);
    enemy->Destroy(true);
}

TEST_F(BreakablePropTest, Et002cLeavesItsStrugglesByThePhasesAndEndsByItsEnemy)
{
    MakePlayer();
    et002c* p = Prop<et002c>(et002c::kId);
    ASSERT_NE(p, nullptr);
    ASSERT_LE(Until(*p, 3), 13);
    // The first struggle is step 3 and the second step 7. Phase 1 ends the first and phase 2 the
    // second, so a phase 2 that comes too early must change nothing.
    words.PairedActionEnd = 2;
    Frames(*p, 5);
    EXPECT_EQ(p->step, 3) << "phase 2 ends only the second struggle";
    words.PairedActionEnd = 1;
    ASSERT_LE(Until(*p, 7), 9);
    words.PairedActionEnd = 2;
    Frame(*p);
    EXPECT_GE(p->step, 9);
    // Forgets earlier calls, so the count of 1 below belongs to the ending alone.
    gEffects.clear();
    et002c::End(p);
    Frame(*p);
    EXPECT_EQ(p->action, 1);
    EXPECT_EQ(Count(et002c::kId, 1), 1);
    EXPECT_EQ(Cues("et002c", 6), 1);
    // Ending a prop that is already breaking leaves it at step 1 and does not start the break
    // over.
    et002c::End(p);
    EXPECT_EQ(p->step, 1);
}

} // namespace breakable_test
