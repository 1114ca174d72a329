// The linked actions on a soldier against a scripted partner: the haul
// (282) with its mash speed, finisher choice, linkState trace, end without
// a partner and a partner retired at every step; the finishers' (295-298)
// damage thresholds, 297's draw and the defeat report.

#include "FixturePlayerTest.h"

#include "effectobj/et0024Family.h"
#include "fixtures/ColWriter.h"
#include "hit/ColMeshManager.h"
#include "hit/ColQueryThread.h"
#include "hit/cColck.h"
#include "enemy/cScriptedPartner.h"
#include "player/CostumePartHooks.h"
#include "player/pl0021.h"
#include "file/FileRegistry.h"
#include "fixtures/motion/SeqWriter.h"
#include "obj/ObjHeap.h"
#include "obj/ObjManager.h"
#include "obj/cObjList.h"
#include "scene/ComboManager.h"
#include "obj/SlowMotionManager.h"
#include "scene/cButtonMash.h"
#include "hw/math/cRandom.h"
#include "hw/memory/HwHeapOs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr int kHaul = 282;
// Sequence flag B20 (counted from the top bit) over the closing motion's
// first frames: the choice is taken where it goes off.
constexpr std::uint32_t kFlagB20 = 0x80000000u >> 20;

// Each test gets a freshly built motion pack, one partner 2 units ahead of the player and the link
// entered by Start. Place can be called again for a new partner. Frame steps whatever e points at,
// so a test that links another partner assigns it to e first.
struct LinkedActionsTest : player_test::cFixturePlayerTest {
    // FileRegistry is given this buffer's address, and Remove finds the pack by the same address.
    // The bytes therefore stay in the fixture and are replaced only after Remove.
    fixtures::Bytes pack;
    // The companion's scene pack; the motion it plays points into it.
    fixtures::Bytes companionPack;
    cScriptedPartner* e = nullptr;

    void SetUp() override
    {
        cFixturePlayerTest::SetUp();
        // The mash and combo states are global, so they are put in a known state here and cleared
        // again in TearDown. Otherwise one test's presses and hits would count in the next.
        cButtonMash::Reset();
        ComboManager::Restore();
        std::vector<fixtures::DatMember> members;
        // Each number gives two members under one base name: 511 becomes pl0010_511.mot and
        // pl0010_511_0.seq. All share the same idle motion, so what tells the steps apart is the
        // action's own logic and the flag window below.
        for (const char* n : {"511", "512", "513", "514", "515", "593", "594", "595", "596", "610", "611", "612", "613", "614",
                              "616", "617", "618"}) {
            fixtures::SeqSpec seq;
            // Only 513 carries a flag. Its window runs from 0 to 10 with the second flag word set
            // to 0x80000000 >> 20 = 0x800, so a choice pressed in its first frame is made while
            // the flag is still on.
            if (std::strcmp(n, "513") == 0)
                seq.flagWindows.push_back({0.0f, 10.0f, 0u, kFlagB20});
            const std::string base = std::string("pl0010_") + n;
            members.push_back({base + ".mot", "mot", fixtures::WriteMot(player_test::IdleMotion())});
            members.push_back({base + "_0.seq", "seq", fixtures::WriteSeq(seq)});
        }
        pack = fixtures::BuildDat(members);
        ASSERT_EQ(FileRegistry::Add(pack.data(), static_cast<std::uint32_t>(pack.size()), "em000e.dat"), 1);
        e = Place();
        p->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    }
    void TearDown() override
    {
        cButtonMash::Reset();
        ComboManager::Shutdown();
    }
    // Makes a partner on the object manager's heap and lists it as a main object. Every call adds
    // another at the same spot; earlier ones stay until they are retired.
    cScriptedPartner* Place()
    {
        auto* o = ObjNew<cScriptedPartner>(ObjManager::Heap().GetHeap());
        o->objId = 0x20000;
        o->buildContext = &ObjManager::BuildContext();
        o->Position() = o->centre = D3DXVECTOR4(0.0f, 0.0f, 2.0f, 1.0f);
        // The matrices are built after the position is set, so that bones and world position agree
        // before the player reads them.
        o->UpdateMatrices();
        // The guard is held to the end of the function, because the main list is changed under the
        // manager's lock.
        HwLockGuard hold(ObjManager::Lock());
        ObjManager::List(kObjListMain).Insert(o, false);
        return o;
    }
    // One frame: the pad's presses (logical buttons), the player's check and
    // exec, the partner's side.
    void Frame(std::initializer_list<int> buttons = {})
    {
        // Presses last one frame: the word is cleared, then the buttons of this call are combined
        // into it. The order in the list carries no meaning, as {1, 0} and {0, 1} give the same
        // word.
        p->mPadInput.pressed = 0;
        for (int b : buttons)
            p->mPadInput.pressed |= cGameProgress::GetActionButtons(b);
        // The player goes first, so it sees the partner's answer for the current frame, while
        // anything the partner writes in Step reaches the player's logic in the next frame.
        p->DispatchAction();
        e->Step();
    }
    void Start()
    {
        p->EnterAction282(e);
        ASSERT_TRUE(p->IsAction(0, kHaul));
    }
};

TEST_F(LinkedActionsTest, TheEntryStartsTheSoldiersSideAndLinksIt)
{
    // No frame is run after the entry, so every value checked below was set by EnterAction282
    // itself.
    Start();
    EXPECT_EQ(p->linkPartner, e);
    EXPECT_EQ(p->autoTarget, e);
    EXPECT_EQ(p->pairedHold.linkedFrame, 1);
    EXPECT_EQ(p->linkSignal, 0);
    // The call list must hold something before its first element is read, hence the fatal check.
    ASSERT_FALSE(e->calls.empty());
    EXPECT_EQ(e->calls[0], "EnterLinkedAction");
}

TEST_F(LinkedActionsTest, MashingLiftsTheSpeedToThreeAtMostAndItDecaysToOne)
{
    Start();
    float top = 0.0f;
    for (int f = 0; f < 20; ++f) {
        Frame({0});
        // The highest value is kept as well as checked against the limit: the limit alone would
        // also pass if mashing never raised the speed.
        top = std::max(top, p->pairedHold.motionSpeedFactor);
        EXPECT_LE(p->pairedHold.motionSpeedFactor, 3.0f) << f;
    }
    EXPECT_FLOAT_EQ(top, 3.0f);
    // The decay belongs to the hauling steps, so the 20 mashed frames must not have carried the
    // action beyond step 3.
    ASSERT_LE(p->step, 3) << "still hauling";
    float last = p->pairedHold.motionSpeedFactor;
    for (int f = 0; f < 5; ++f) {
        Frame();
        EXPECT_NEAR(last - p->pairedHold.motionSpeedFactor, 0.01f, 1e-5f) << "one step of decay a frame";
        last = p->pairedHold.motionSpeedFactor;
    }
    // Left alone the speed settles at 1.0 and no lower.
    p->actionWork.actFloat[1] = 1.005f;
    // The haul keeps its speed in actFloat[1]. From 1.005 a full step of 0.01 would give 0.995, so
    // this frame has to stop at 1.0, and the next one shows that the speed stays there.
    Frame();
    EXPECT_FLOAT_EQ(p->pairedHold.motionSpeedFactor, 1.0f);
    Frame();
    EXPECT_FLOAT_EQ(p->pairedHold.motionSpeedFactor, 1.0f);
}

// The choice is kept in actInt[0], where 1 is button 1's finisher and 0 is the default. Button 0
// wins when both are pressed, button 4 changes nothing, and a blocked button 1 leaves the default.
TEST_F(LinkedActionsTest, TheFinisherChoiceTakesButtonZeroOverOne)
{
    struct cCase {
        const char* what;
        std::initializer_list<int> buttons;
        std::uint32_t blocked;
        int choice;
    };
    const cCase cases[] = {
        {"button 1", {1}, 0, 1},
        {"buttons 1 and 0 together", {1, 0}, 0, 0},
        {"button 1 while blocked", {1}, 0x2, 0},
        {"button 1 then 4", {1, 4}, 0, 1},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        // A frame without presses lets the start set its work values first; the choice cleared
        // below would otherwise be mixed up with that setup.
        Frame();
        p->inputBlockBits = c.blocked;
        p->actionWork.actInt[0] = 0;
        Frame(c.buttons);
        EXPECT_EQ(p->actionWork.actInt[0], c.choice);
        // The block is lifted here because the next case runs its entry and first frame before
        // setting its own value.
        p->inputBlockBits = 0;
    }
}

TEST_F(LinkedActionsTest, AScriptedPadGivesThePullInRepeatClosingAndFirstFinisher)
{
    // Work values poisoned before the start: the entry's step 0 sets its own.
    for (auto& v : p->actionWork.actInt)
        v = 0x7fffffff;
    for (auto& v : p->actionWork.actFloat)
        v = 99.0f;
    Start();
    std::vector<std::int32_t> states;
    // Only changes are kept, so a state held for many frames gives one entry and the trace does
    // not depend on motion length.
    const auto note = [&] {
        if (states.empty() || states.back() != p->pairedHold.linkState)
            states.push_back(p->pairedHold.linkState);
    };
    // Mash through the pull-in: the repeat follows.
    for (int f = 0; f < 200 && p->step <= 1; ++f) {
        Frame({4});
        note();
    }
    // Each loop is limited to 200 frames. If the expected step never comes, the loop runs out and
    // the check after it fails instead of the test hanging.
    ASSERT_EQ(p->step, 2) << "the repeat starts in the next frame";
    // No press in the repeat: the closing motion.
    for (int f = 0; f < 200 && p->step != 5; ++f) {
        Frame();
        note();
    }
    ASSERT_EQ(p->step, 5);
    // The first finisher chosen while flag B20 is on: taken where it goes off.
    for (int f = 0; f < 200 && p->step == 5; ++f) {
        // The press comes only in the first frame of step 5. The step changes later, when the flag
        // goes off, so the choice has to be remembered in between.
        Frame(f == 0 ? std::initializer_list<int>{1} : std::initializer_list<int>{});
        note();
    }
    EXPECT_EQ(p->step, 6);
    EXPECT_EQ(states, (std::vector<std::int32_t>{0, 1, 2, 3}));
    EXPECT_TRUE(p->IsAction(0, kHaul));
}

TEST_F(LinkedActionsTest, TheFirstFinisherCallsTheCostumePartAndNotesTheNearTarget)
{
    // The flag is set on the partner before the haul starts, so that the player can note it as a
    // near target when the finisher is taken.
    e->flags.fetch_or(cObj::kFlagAlwaysLockable);
    cScriptedPartner* part = Place();
    p->mCompanionPart = part;
    Start();
    Frame();
    // Button 1's choice is written directly and the step moved to 4, which skips the pull-in and
    // the repeat. The first frame before it is needed so that the start does not overwrite these
    // values.
    p->actionWork.actInt[0] = 1;
    p->step = 4;
    // The request count is kept outside the fixture and may not start at 0, so the test compares
    // it with its value before the finisher.
    const int before = LastCompanionFollow().requests;
    for (int f = 0; f < 200 && p->step != 7; ++f)
        Frame();
    // The pointer is cleared before the fatal check below, so that a failure there does not leave
    // the player holding the part.
    p->mCompanionPart = nullptr;
    ASSERT_EQ(p->step, 7);
    EXPECT_EQ(LastCompanionFollow().requests, before + 1);
    EXPECT_FLOAT_EQ(LastCompanionFollow().time, 60.0f);
    EXPECT_EQ(LastCompanionFollow().mode, 0);
    EXPECT_GT(p->nearTargetNote.frames, 0.0f);
}

TEST_F(LinkedActionsTest, APartnerGoneOrLeftTheLinkEndsTheHaul)
{
    // A null partner: the next check ends the action.
    Start();
    Frame();
    p->linkPartner = nullptr;
    Frame();
    EXPECT_FALSE(p->IsAction(0, kHaul));
    // A partner that stops following the link: the standard end after two
    // frames, none while it follows.
    cScriptedPartner::cScript script;
    // An answer holds from its frame until the next entry: linked in frames 0 to 2, unlinked from
    // frame 3. The fourth Frame call sees the first unlinked answer and waits, and the fifth sees
    // the second and ends the haul.
    script.answers = {{0, 1}, {3, 0}};
    // The script counts the partner's own frames, so each run takes a new partner that starts
    // again at frame 0.
    e = Place();
    e->SetScript(script);
    Start();
    for (int f = 0; f < 4; ++f)
        Frame();
    EXPECT_TRUE(p->IsAction(0, kHaul)) << "one unlinked frame is waited";
    Frame();
    EXPECT_FALSE(p->IsAction(0, kHaul));
    // With the wait off (a developer setting) it goes on.
    p->unlinkedWait = 0;
    e = Place();
    e->SetScript(script);
    Start();
    // Six frames include three unlinked ones, 3, 4 and 5, which is more than the two that ended
    // the haul above.
    for (int f = 0; f < 6; ++f)
        Frame();
    EXPECT_TRUE(p->IsAction(0, kHaul));
}

// The haul's forced word ends with the haul, on the frame it is left,
// whether by the standard end or by a jump out of its flag A5 window: the
// soldiers' waits test it before they come on, and a string of attacks
// straight after never gives the whole neutral frame that would clear it.
TEST_F(LinkedActionsTest, LeavingTheHaulEndsItsForcedWordOnTheSameFrame)
{
    // The partner stops following the link: the standard end.
    cScriptedPartner::cScript script;
    script.answers = {{0, 1}, {3, 0}};
    e->SetScript(script);
    Start();
    ASSERT_EQ(p->InForcedAction(), 1) << "the entry's forced word";
    // The loop stops on the very frame the haul is left. The forced word is read right after it,
    // with no neutral frame in between that could clear it.
    for (int f = 0; f < 5 && p->IsAction(0, kHaul); ++f)
        Frame();
    ASSERT_FALSE(p->IsAction(0, kHaul));
    EXPECT_EQ(p->InForcedAction(), 0) << "after the standard end, action " << p->action;

    // A jump pressed while the pull-in's flag A5 is on.
    std::vector<fixtures::DatMember> members;
    fixtures::SeqSpec seq;
    // The first flag word takes 0x80000000 >> 5 = 0x04000000. The window covers frames 0 to 100,
    // so the flag is on when the jump is pressed.
    seq.flagWindows.push_back({0.0f, 100.0f, 0x80000000u >> 5, 0u});
    members.push_back({"pl0010_511.mot", "mot", fixtures::WriteMot(player_test::IdleMotion())});
    members.push_back({"pl0010_511_0.seq", "seq", fixtures::WriteSeq(seq)});
    // The old pack is taken out by its address before the buffer is replaced; after the assignment
    // that address would no longer be known. The new pack needs only 511, as the haul is left
    // during the pull-in.
    FileRegistry::Remove(pack.data());
    pack = fixtures::BuildDat(members);
    ASSERT_EQ(FileRegistry::Add(pack.data(), static_cast<std::uint32_t>(pack.size()), "em000e.dat"), 1);
    e = Place();
    Start();
    // One frame without a press shows that the open window alone does not end the haul; the jump
    // button does.
    Frame();
    ASSERT_TRUE(p->IsAction(0, kHaul));
    ASSERT_EQ(p->InForcedAction(), 1);
    constexpr int kJumpButton = 3;
    Frame({kJumpButton});
    ASSERT_FALSE(p->IsAction(0, kHaul)) << "the jump leaves the haul";
    EXPECT_EQ(p->InForcedAction(), 0) << "after the jump, action " << p->action;
}

// The entry is held as a member pointer, so one loop can run all the actions. steps is a count: 10
// tests steps 0 to 9.
struct cRetiredCase {
    int action;
    void (pl0000::*enter)(cGameObj*);
    int steps;
};

// Puts the player in each step by hand, retires the partner there and runs three more frames. The
// action must end and no reference the player reports may still name the partner.
TEST_F(LinkedActionsTest, APartnerRetiredAtAnyStepLeavesNoReference)
{
    const cRetiredCase cases[] = {
        {282, &pl0000::EnterAction282, 10}, {295, &pl0000::EnterAction295, 2}, {296, &pl0000::EnterAction296, 6},
        {297, &pl0000::EnterAction297, 2},  {298, &pl0000::EnterAction298, 2},
    };
    for (const cRetiredCase& c : cases) {
        for (int atStep = 0; atStep < c.steps; ++atStep) {
            SCOPED_TRACE(testing::Message() << c.action << " step " << atStep);
            cScriptedPartner* other = Place();
            other->hp = 500;
            (p->*c.enter)(other);
            ASSERT_TRUE(p->IsAction(0, c.action));
            p->step = atStep;
            // A prop slot is filled too, so that the check covers references other than the link
            // itself.
            p->linkPropSlots[0] = other;
            other->Retire();
            // Retiring marks the object; this call is what makes the player drop its pointers. It
            // comes before the next dispatch, so no step runs with the old partner.
            PlayerForgetObject(other);
            // Buttons 0 and 1 are both held down, so steps that react to a press are run without a
            // partner as well.
            for (int f = 0; f < 3; ++f) {
                p->mPadInput.pressed = cGameProgress::GetActionButtons(0) | cGameProgress::GetActionButtons(1);
                p->DispatchAction();
            }
            int left = 0;
            // The visitor receives each pointer by reference and counts those equal to the retired
            // partner; it changes none of them.
            p->VisitObjectRefs([&](cObj*& o) { left += o == other ? 1 : 0; });
            EXPECT_EQ(left, 0);
            EXPECT_FALSE(p->IsAction(0, c.action));
        }
    }
}

// first and second are the press counts at which the damage goes up.
struct cFinisherCase {
    int action;
    void (pl0000::*enter)(cGameObj*);
    int first, second;
};
const cFinisherCase kFinishers[] = {
    {295, &pl0000::EnterAction295, 4, 8},
    {296, &pl0000::EnterAction296, 4, 8},
    {297, &pl0000::EnterAction297, 7, 14},
    {298, &pl0000::EnterAction298, 4, 8},
};

// With thresholds 4 and 8, presses 1 to 3 give 2000, 4 to 7 give 4000 and the eighth gives 6000.
// Action 297 moves these points to 7 and 14.
TEST_F(LinkedActionsTest, TheFinisherMashRaisesTheDamageAtItsThresholds)
{
    for (const cFinisherCase& c : kFinishers) {
        SCOPED_TRACE(c.action);
        e = Place();
        e->hp = 500;
        // Poisoned words: the start clears them.
        for (auto& v : p->actionWork.actInt)
            v = 50;
        (p->*c.enter)(e);
        ASSERT_TRUE(p->IsAction(0, c.action));
        // The damage as each press is counted.
        std::vector<std::int32_t> damage(c.second + 2, -1);
        int counted = 0;
        for (int f = 0; f < 150 && p->IsAction(0, c.action); ++f) {
            Frame({1});
            const int n = p->actionWork.actInt[0];
            // The damage is noted only when the count changes, so each entry is the value at that
            // press. The range test keeps out the poisoned 50 and counts past the table; an entry
            // left at -1 fails the comparison below.
            if (n != counted && n >= 0 && n < static_cast<int>(damage.size()))
                damage[n] = p->pairedHold.linkDamage;
            counted = n;
        }
        for (int n = 1; n <= c.second; ++n) {
            const std::int32_t expected = n < c.first ? 2000 : n < c.second ? 4000 : 6000;
            EXPECT_EQ(damage[n], expected) << n << " presses";
        }
    }
}

TEST_F(LinkedActionsTest, TheRandomFinishersSecondThresholdSendsTheSoldierAwayOneTimeInFive)
{
    // A fixed seed makes the draws the same in every run, so the result cannot vary by chance.
    gRandom.SetSeed(20261220);
    int away = 0;
    constexpr int kDraws = 1000;
    for (int i = 0; i < kDraws; ++i) {
        p->EnterAction297(e);
        // The start clears the work words, so it has to run before the count is set. From 13, one
        // press gives 14, the second threshold of 297, where the draw is made.
        Frame();
        p->actionWork.actInt[0] = 13;
        Frame({1});
        ASSERT_NE(p->pairedHold.linkState, 0) << "set at the second threshold";
        away += p->pairedHold.linkState == 2 ? 1 : 0;
        // Back to 0, so that the check in the next round proves a new draw and not the last one's
        // result.
        p->pairedHold.linkState = 0;
    }
    // One in five of 1000 draws is 200 on average; more than 150 and fewer than 250 are accepted.
    EXPECT_GT(away, kDraws * 15 / 100);
    EXPECT_LT(away, kDraws * 25 / 100);
}

// The report is made on entry, before any frame. 1000 hit points count as full health and give no
// report, while 999 is enough for one.
TEST_F(LinkedActionsTest, AFinisherReportsTheDefeatOnceAndNeverAtFullHealth)
{
    struct cCase {
        const char* what;
        int hp;
        int reported;
    };
    const cCase cases[] = {{"at full health", 1000, 0}, {"hurt", 999, 1}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        e = Place();
        e->hp = c.hp;
        p->EnterAction295(e);
        EXPECT_EQ(e->defeatReported, c.reported);
        EXPECT_EQ(e->ReportDefeat(0), 0) << "the second report counts nothing";
    }
}

TEST_F(LinkedActionsTest, TheDragRepeatsOnlyInSlowTimeAndPlacesTheSoldierItself)
{
    for (int slow : {0, 1}) {
        SCOPED_TRACE(slow);
        // This state is global and decides what follows the pull-in: slow time goes on to the
        // repeat at step 2, normal time straight to the closing at step 4. It is set back to 0 at
        // the end for later tests.
        SlowMotionManager::gimmickSlowState.store(slow);
        e = Place();
        // The player stands at x 1 and the partner at x 0, so an anchor at 1 can only have come
        // from the player.
        p->Position() = D3DXVECTOR4(1.0f, 0.0f, 0.0f, 1.0f);
        p->EnterAction283(e);
        ASSERT_TRUE(p->IsAction(0, 283));
        EXPECT_TRUE(e->calls.empty()) << "the soldier starts nothing of its own";
        Frame();
        // No pair offset in the motion: the soldier's blend target at the player.
        EXPECT_NEAR(e->anchorPosition.x, 1.0f, 1e-5f);
        for (int f = 0; f < 200 && p->step == 1; ++f)
            Frame({4});
        EXPECT_EQ(p->step, slow != 0 ? 2 : 4);
        EXPECT_EQ(p->pairedHold.linkState, slow != 0 ? 1 : 2);
    }
    SlowMotionManager::gimmickSlowState.store(0);
}

// The slam's placement on a floor with a narrow wall 7 ahead (the soldier
// stands ahead along +z): the small body (3, 5, reach 6) fits where the
// player stands, the big one (4, 7) meets the wall and searches on.
struct SlamPlacementTest : LinkedActionsTest {
    Hw::cHeapSystem colHeap;
    fixtures::Bytes mesh;

    void SetUp() override
    {
        LinkedActionsTest::SetUp();
        // The collision heap has 16 MiB and must exist before the mesh manager, which is started
        // on it. TearDown keeps the reverse order: the manager is shut down before the heap is
        // destroyed.
        ASSERT_EQ(colHeap.Create(16 << 20), 1);
        ASSERT_EQ(ColMeshManager::Startup(&colHeap), 1);
        ColckList::Startup();
        ColQueryThread::Startup();
        fixtures::ColBlockSpec spec;
        fixtures::AddColFloorQuad(spec, D3DXVECTOR3(-12.0f, 0.0f, -12.0f), 24.0f, 24.0f);
        // Two quads over the same strip, x -0.15 to 0.15 at z 7, run in opposite directions so
        // that the wall has a face on each side. The small body's reach of 6 ends before it; the
        // big body's does not.
        fixtures::AddColWallQuad(spec, D3DXVECTOR3(-0.15f, 0.0f, 7.0f), D3DXVECTOR3(0.3f, 0.0f, 0.0f), 4.0f);
        fixtures::AddColWallQuad(spec, D3DXVECTOR3(0.15f, 0.0f, 7.0f), D3DXVECTOR3(-0.3f, 0.0f, 0.0f), 4.0f);
        mesh = fixtures::BuildColBlock(spec);
        ASSERT_NE(ColMeshManager::Register(mesh.data(), mesh.size(), nullptr, 0), nullptr);
    }
    void TearDown() override
    {
        ColckList::Shutdown();
        ColMeshManager::Shutdown();
        colHeap.Destroy();
        LinkedActionsTest::TearDown();
    }
};

// Only the z scale decides. Up to and including 1.0 the small body is used, even when the object
// is twice as wide and tall; 1.0001 already takes the big one.
TEST_F(SlamPlacementTest, ADepthScaleOfExactlyOneTakesTheSmallBody)
{
    struct cCase {
        const char* what;
        D3DXVECTOR4 scale;
        bool small;
    };
    const cCase cases[] = {
        {"depth exactly 1.0", {1.0f, 1.0f, 1.0f, 1.0f}, true},
        {"depth exactly 1.0, wide and tall", {2.0f, 2.0f, 1.0f, 1.0f}, true},
        {"depth below 1.0", {1.0f, 1.0f, 0.8f, 1.0f}, true},
        {"depth just above 1.0", {1.0f, 1.0f, 1.0001f, 1.0f}, false},
        {"depth 1.5", {1.0f, 1.0f, 1.5f, 1.0f}, false},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        e = Place();
        e->hp = 500;
        e->Scale() = c.scale;
        // The previous case may have moved and turned the player, so action, position and angle
        // are all reset. The candidate search starts from where the player stands.
        p->SetAction(0, 0, 0, 0);
        p->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        p->Angles().y = 0.0f;
        p->UpdateMatrices();
        p->EnterAction295(e);
        // A frame is run only if the entry left the action at step 0, so that moved measures no
        // more than one frame of the blend.
        if (p->step == 0)
            Frame();
        ASSERT_TRUE(p->IsAction(0, 295));
        ASSERT_GE(p->step, 1) << "the placement is searched in the first frame";
        // The player blends over from where it stood: toward its own spot
        // for the small body, toward the searched one for the big.
        const float moved = std::fabs(p->Position().x) + std::fabs(p->Position().z);
        if (c.small) {
            EXPECT_EQ(p->placementCandidates, 1) << "the first candidate fits";
            EXPECT_EQ(p->placementQueries, 5);
            EXPECT_LT(moved, 1e-5f);
        } else {
            EXPECT_GT(p->placementCandidates, 1) << "the wall is within the big body's reach";
            EXPECT_GT(moved, 1e-3f);
            EXPECT_LT(moved, 0.5f) << "one frame of the blend";
        }
    }
}

// Types 0, 14 and -1 give the same path, so an unknown scene falls back to the default. Types 10
// and 11 share a pack but differ in the motion.
TEST(CompanionMotionTest, EachSceneTakesItsEnemyPackAndEveryOtherTheDefault)
{
    struct cCase {
        int type;
        const char* path;
    };
    const cCase cases[] = {
        {1, "em007e.dat\\pl0021_570.mot"}, {3, "em0090.dat\\pl0021_300.mot"}, {7, "em0300.dat\\pl0021_684.mot"},
        {13, "em0600.dat\\pl0021_7dd.mot"}, {0, "em002f.dat\\pl0021_660.mot"}, {10, "em0500.dat\\pl0021_130.mot"},
        {11, "em0500.dat\\pl0021_140.mot"}, {14, "em002f.dat\\pl0021_660.mot"}, {-1, "em002f.dat\\pl0021_660.mot"},
    };
    for (const cCase& c : cases)
        EXPECT_STREQ(pl0021::MotionPath(c.type), c.path) << c.type;
    // There is nothing to compare here: the call with no companion only has to return.
    pl0021::PlayScene(nullptr, 1);
}

TEST_F(LinkedActionsTest, TheCompanionPlaysItsSceneAtItsParentsTimeScale)
{
    // Scenes 0 and 14 both take the default path, so this single motion serves both calls below.
    companionPack = fixtures::BuildDat({{"pl0021_660.mot", "mot", fixtures::WriteMot(player_test::IdleMotion())}});
    ASSERT_EQ(FileRegistry::Add(companionPack.data(), static_cast<std::uint32_t>(companionPack.size()), "em002f.dat"),
              1);
    e->timeScale = 1.0f;
    p->timeScale = 0.25f;
    e->attachParent = p;
    pl0021::PlayScene(e, 0);
    EXPECT_FLOAT_EQ(e->motion.GetSpeed(), 0.25f);
    // Without a parent the companion's own time scale of 1.0 is used, not the 0.25 it had from the
    // player.
    e->attachParent = nullptr;
    pl0021::PlayScene(e, 14);
    EXPECT_FLOAT_EQ(e->motion.GetSpeed(), 1.0f);
}

TEST_F(LinkedActionsTest, TheSlamPropTakesItsCarryCommands)
{
    struct cCase {
        const char* what;
        void (*command)(cGameObj*);
        int action, step, hp;
        std::uint32_t flag2;
    };
    const cCase cases[] = {
        // Raise and lower are the pick-up's rule at their steps (hit points
        // 0, the body push off).
        {"pick up", &et0024::Pickup, 1, 0, 0, 0},
        {"carry raise", &et0024::CarryRaise, 1, 2, 0, 0},
        {"carry lower", &et0024::CarryLower, 1, 4, 0, 0},
        {"throw", &et0024::Throw, 2, 0, 7, 2},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        cScriptedPartner* prop = Place();
        // Hit points 7 and flag 0x2 are marks set before each command. The three carry commands
        // clear both, and the throw must leave both as they were.
        prop->hp = 7;
        prop->flags.fetch_or(0x2);
        c.command(prop);
        EXPECT_EQ(prop->action, c.action);
        EXPECT_EQ(prop->step, c.step);
        EXPECT_EQ(prop->hp, c.hp);
        EXPECT_EQ(prop->flags.load() & 0x2, c.flag2);
    }
    et0024::Pickup(nullptr);
}

// The scripted partner's side of the link: its writes land in the player's
// link fields on their frames, its answers follow the table, its calls are
// kept and it retires on its frame.
TEST_F(LinkedActionsTest, TheScriptedPartnerKeepsItsContract)
{
    gPlayer = p;
    cScriptedPartner::cScript script;
    script.writes = {{1, cScriptedPartner::eField::LinkState, 2}, {2, cScriptedPartner::eField::LinkSignal, 2}};
    script.answers = {{0, 1}, {2, 0}, {3, 1}};
    script.retireFrame = 3;
    e->SetScript(script);
    p->pairedHold.linkState = 0;
    p->linkSignal = 0;
    struct cFrame {
        int linked;
        std::int32_t state, signal;
        bool retired;
    };
    // One row per frame: the answer is asked before Step, the fields are read after it. The write
    // of frame 1 shows in row 1, the unlinked answer holds for frame 2 alone, and the partner
    // retires in the Step of frame 3.
    const cFrame expected[] = {{1, 0, 0, false}, {1, 2, 0, false}, {0, 2, 2, false}, {1, 2, 2, true}};
    for (int f = 0; f < 4; ++f) {
        SCOPED_TRACE(f);
        EXPECT_EQ(e->IsLinkedWith(p), expected[f].linked);
        e->Step();
        EXPECT_EQ(p->pairedHold.linkState, expected[f].state);
        EXPECT_EQ(p->linkSignal, expected[f].signal);
        EXPECT_EQ(e->IsRetired(), expected[f].retired);
    }
    // One entry per Step. The second is already 2, so the trace takes the state after that frame's
    // write.
    EXPECT_EQ(e->linkStateTrace, (std::vector<std::int32_t>{0, 2, 2, 2}));
    e->EnterLinkedAction();
    e->EnterPairedAction(79, 6);
    EXPECT_EQ(e->calls, (std::vector<std::string>{"EnterLinkedAction", "EnterPairedAction 79 6"}));
}

TEST_F(LinkedActionsTest, TheGroundFinishersMashLayerRisesFromTheFourthPress)
{
    e->hp = 500;
    p->EnterAction296(e);
    // The mash counts in step 3, so the earlier steps are run without presses and the six below
    // are the first.
    for (int f = 0; f < 200 && p->step < 3; ++f)
        Frame();
    ASSERT_EQ(p->step, 3);
    ASSERT_NE(p->blendLayerA, nullptr);
    std::vector<float> weights;
    for (int f = 0; f < 6; ++f) {
        Frame({1});
        weights.push_back(p->blendLayerWeight);
        EXPECT_FLOAT_EQ(p->blendLayerA->weight, p->blendLayerWeight);
        EXPECT_GE(p->pairedHold.motionSpeedFactor, 0.7f);
        EXPECT_LE(p->pairedHold.motionSpeedFactor, 1.5f);
    }
    // Index 2 is the third press. From the fourth on, the weight is 0.1 for each press past three,
    // so the sixth gives 0.3. The speed after six is 0.7 + 6 * 0.1 = 1.3, below the limit of 1.5.
    EXPECT_EQ(weights[2], 0.0f) << "three presses: no layer yet";
    EXPECT_NEAR(weights[3], 0.1f, 1e-6f);
    EXPECT_NEAR(weights[5], 0.3f, 1e-6f);
    EXPECT_NEAR(p->pairedHold.motionSpeedFactor, 1.3f, 1e-5f) << "0.7 and 0.1 a press";
}

TEST_F(LinkedActionsTest, TheLinkBlocksWriteTheirFrameWords)
{
    struct Case {
        void (pl0000::*enter)(cGameObj*);
        int action, keepTarget, moveWordCleared, comboHit;
    } const cases[] = {{&pl0000::EnterAction282, 282, 1, 0, 0}, {&pl0000::EnterAction296, 296, 0, 1, 1}};
    // Adds up the counts of active category 22 entries in both combo groups, so a hit is found
    // whichever group it was put in.
    const auto groundHits = [] {
        int n = 0;
        for (const ComboSlot* group : {ComboManager::Record().chain, ComboManager::Record().stack})
            for (int i = 0; i < ComboRecord::kSlots; ++i)
                n += group[i].active != 0 && group[i].category == 22 ? group[i].count : 0;
        return n;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        e = Place();
        (p->*c.enter)(e);
        ASSERT_TRUE(p->IsAction(0, c.action));
        // Words the action should set start at 0. Those it should clear or leave alone start at 7,
        // so that an untouched word can be told from a cleared one.
        p->frame.costumePartRequest = p->frame.handPoseA = p->frame.handPoseB = p->frame.keepAttackTarget = 0;
        p->frame.auxMoveFlag = p->frame.moveFrameWord = p->frame.linkStartFrame = 7;
        p->frame.freezeComboScore = 0;
        // Hits from an earlier case stay in the record, so only the growth over this one frame is
        // compared.
        const int hits = groundHits();
        Frame();
        EXPECT_EQ(p->frame.costumePartRequest, 1);
        EXPECT_EQ(p->frame.handPoseA, 2);
        EXPECT_EQ(p->frame.handPoseB, 2);
        EXPECT_EQ(p->frame.auxMoveFlag, 0);
        EXPECT_EQ(p->frame.keepAttackTarget, c.keepTarget);
        EXPECT_EQ(p->frame.moveFrameWord, c.moveWordCleared != 0 ? 0 : 7);
        EXPECT_EQ(p->frame.linkStartFrame, c.comboHit != 0 ? 1 : 7);
        EXPECT_EQ(groundHits() - hits, c.comboHit);
        EXPECT_EQ(p->frame.freezeComboScore, c.comboHit);
    }
}

TEST_F(LinkedActionsTest, ThePropFinisherGivesBackTheAirRises)
{
    p->airJumpCount = 2;
    p->EnterAction298(e);
    ASSERT_TRUE(p->IsAction(0, 298));
    // The count is checked after one frame of the action, not straight after the entry.
    Frame();
    EXPECT_EQ(p->airJumpCount, 0);
}

TEST_F(LinkedActionsTest, OnlyThePlayersOwnCompanionsAreReleased)
{
    // Without the companions' packs nothing is made: both stay null.
    p->CreateCompanionModels(0, 0);
    EXPECT_EQ(p->companionModelA.Get(), nullptr);
    EXPECT_EQ(p->companionModelB.Get(), nullptr);
    p->ReleaseCompanionModels();
    // Companions handed over by an event stay its own.
    cScriptedPartner* lentA = Place();
    cScriptedPartner* lentB = Place();
    p->SetCompanionModels(lentA, lentB);
    EXPECT_EQ(p->companionModelA.Get(), lentA);
    EXPECT_EQ(p->companionModelB.Get(), lentB);
    // Releasing lent companions drops the player's pointers but leaves the objects alive for their
    // owner.
    p->ReleaseCompanionModels();
    EXPECT_FALSE(lentA->IsRetired());
    EXPECT_FALSE(lentB->IsRetired());
    EXPECT_EQ(p->companionModelA.Get(), nullptr);
    // The player's own (as the pointers stand after a creation) are retired.
    p->companionModelA.Set(lentA);
    // With this at 0 the release treats the model as the player's own, so the same object that
    // survived the first release is now retired.
    p->companionsLent = 0;
    p->ReleaseCompanionModels();
    EXPECT_TRUE(lentA->IsRetired());
    EXPECT_EQ(p->companionModelA.Get(), nullptr);
    p->SetCompanionModels(nullptr, lentB);
    // Clearing only empties the pointers; unlike a release, it is not expected to retire anything.
    p->ClearCompanionModels();
    EXPECT_EQ(p->companionModelB.Get(), nullptr);
    EXPECT_FALSE(lentB->IsRetired());
}

} // namespace
