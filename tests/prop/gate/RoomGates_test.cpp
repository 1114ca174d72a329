// The room gates et0080 and et0081 on the core pack's placeholder model:
// the prompt's wait and reach, the question asked before control is taken
// (the message lock, somebody else's window, "no"), the trips as scenario
// tasks on copies of their gate, the exit gate, the inert challenge gates
// and the challenge flags.

#include "model/ModelFixture.h"

#include "file/ObjectPackFiles.h"

#include "file/FileRegistry.h"
#include "fixtures/DatWriter.h"
#include "fixtures/motion/MotionModel.h"
#include "fixtures/wmb/WmbWriter.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/ActionPromptManager.h"
#include "hw/input/InputGameHooks.h"
#include "hw/memory/HwHeapLayout.h"
#include "hw/thread/HwThread.h"
#include "obj/ObjEffectPort.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/cObjList.h"
#include "prop/PropClassMakes.h"
#include "prop/gate/RoomGates.h"
#include "room/ArenaPlayerFixture.h"
#include "scene/ChallengeTable.h"
#include "scene/ScenarioManager.h"
#include "scene/SceneManager.h"
#include "sound/SoundApi.h"
#include "state/GameProgress.h"
#include "ui/element/HudFacade.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Player double for the gates: a test sets the answer to the interaction query and reads back
// which kind was last asked for.
struct cGatePlayer : cArenaTestPlayer {
    int CanStartInteraction(int kind) override
    {
        lastKind = kind;
        return interact;
    }
    int interact = 1;
    // Stays -1 until the query is made, so a test can tell a refusal from a question that was
    // never put.
    int lastKind = -1;
};

struct cEffectCall {
    std::uint32_t owner;
    int effect;
    const cObj* parent;
};
// Kept outside the fixture because RecordEffect is a free function with no fixture to write to.
// SetUp empties it, so the counts in each test start from zero.
std::vector<cEffectCall> gEffects;

// Takes the place of the real effect call: it notes the owner, the number and the parent, drops
// the other arguments and reports success with 1, so no effect system has to run.
int RecordEffect(EspHandle*, std::uint32_t owner, int effect, TimeScaleHandle*, cObj* parent, const D3DXVECTOR3*,
                 const D3DXVECTOR3*, int, const void*, std::uint32_t, int, int, cObj*, int, float)
{
    gEffects.push_back({owner, effect, parent});
    return 1;
}

// Both bits live in word 2 of the game flags. The fixture sets kInRoom itself, while
// kScriptControl is only read, to see whether the player has lost control.
constexpr std::uint32_t kSceneWord = 2, kInRoom = 0x1000, kScriptControl = 0x80000000u;

struct RoomGateTest : ::testing::Test {
    // Members are initialised in declaration order, so threads and heaps are up before the
    // environment, the texture bank and the file heap below are built. Keep these two first. The
    // results are stored because the ASSERT macros cannot be used while members are initialised;
    // SetUp checks them.
    bool threads = ThreadStartup(kHwThreadCount) == 1;
    bool heaps = Hw::InitHeaps() == 1;
    model_test::cModelEnvironment env;
    fixtures::WtbWriter bank = model_test::TextureBank({0});
    Hw::cHeapSystem fileHeap;
    test::cObjectPackFiles files;
    cGatePlayer player;
    // What Make has created, in order. TearDown uses it to take exactly these objects out of the
    // main list, and its size gives the next serial.
    std::vector<cObj*> objects;
    std::vector<SoundSeCall> sounds;

    void SetUp() override
    {
        ASSERT_TRUE(threads && heaps && env.ready);
        auto* scene = static_cast<Hw::cHeapVirtual*>(Hw::GetGameHeap(Hw::kHeapScene));
        ASSERT_EQ(scene->Create(16 << 20, Hw::GetRootHeap()), 1);
        ASSERT_EQ(ScenarioManager::Init(), 1);
        // The resident core pack with the placeholder model.
        files.dir.AddFile("core.dat",
                          fixtures::BuildDat({{"et0000.wmb", "wmb", fixtures::WriteWmb(fixtures::MotionTestModel(3)).bytes, false},
                                              {"et0000.wtb", "wtb", bank.bytes, false}}));
        ASSERT_EQ(fileHeap.Create(16u << 20), 1);
        ASSERT_TRUE(files.Start(std::vector<std::uint32_t>{}, &fileHeap));
        ASSERT_NE(FileManager::LoadPumped(kFileClassCore, "core.dat", &fileHeap), nullptr);
        InstallPropClassMakes();
        // Clear first, then set the room bit; the other way round the bit would be lost.
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        GameFlags::SetBits(kSceneWord, kInRoom);
        SceneManager::ResetForTest();
        // Room 0x003 at difficulty 2 with no challenge bits is the setting in which a variant 1
        // challenge gate is active. The tests vary the progress from here.
        gGameProgress.checkpoint.areaRoom = 0x003;
        gGameProgress.difficulty = 2;
        gGameProgress.challengeBits[0] = gGameProgress.challengeBits[1] = 0;
        cGameProgress::ClearGateWords();
        gEffects.clear();
        ObjEffectPort port;
        port.callEffect = RecordEffect;
        SetObjEffectPort(port);
        // The observer holds this fixture's address, so TearDown has to replace it before the
        // fixture goes away.
        SoundSetSeObserver([this](const SoundSeCall& c) { sounds.push_back(c); });
        cInputGameHooks hooks{};
        // The input hooks report a living player on their own account; they do not look at the
        // player member.
        hooks.playerExists = [] { return 1; };
        hooks.playerHitPoints = [] { return 100; };
        SetInputGameHooks(hooks);
        gActionPromptManager.Clear();
        // The scripted answer is -1 for none, 0 for a window that opens and stays unanswered, 1
        // for yes and 2 for no. With -1 no window can open here, as there is no element manager.
        HudSystem::SetScriptedAnswer(-1);
        HudSystem::SetMessageLock(0);
        HudSystem::CloseMessageWindow();
        gPlayer = &player;
    }
    void TearDown() override
    {
        // A test may end in the middle of a trip, with control taken and a task still waiting.
        // Both are dropped first, while the player, the objects and the heaps still exist.
        ScenarioManager::EndScriptControl(0);
        ScenarioManager::Reset();
        HudSystem::CloseMessageWindow();
        HudSystem::SetScriptedAnswer(-1);
        HudSystem::SetMessageLock(0);
        gActionPromptManager.Clear();
        SetInputGameHooks(cInputGameHooks{});
        SoundSetSeObserver({});
        SetObjEffectPort(ObjEffectPort{});
        // The global points at a member of this fixture and must not outlive it.
        gPlayer = nullptr;
        {
            HwLockGuard hold(ObjManager::Lock());
            cObjListBase& list = ObjManager::List(kObjListMain);
            // Erase returns the node to go on from, so an erased node is not read again. Objects
            // that this fixture did not make stay in the list.
            for (auto* n = list.Begin(); n != list.End();)
                n = std::find(objects.begin(), objects.end(), cObjListBase::ObjOf(n)) != objects.end() ? list.Erase(n)
                                                                                                       : n->next;
        }
        // Erased from the list, the objects are gone.
        objects.clear();
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        SceneManager::ResetForTest();
        cGameProgress::ClearGateWords();
        FileManager::ReleaseByName("core.dat");
        files.Stop();
        // Taken down in the reverse order of the set-up: the scene heap before the heap system it
        // was created from, and the threads last.
        static_cast<Hw::cHeapVirtual*>(Hw::GetGameHeap(Hw::kHeapScene))->Destroy();
        Hw::ShutdownHeaps();
        Hw::DestroyRootHeaps();
        ThreadShutdown();
    }
    // Builds an object the way the tests need it: factory, identity fields, main list, Activate,
    // Init. The result is null when the factory has nothing for the id, when Init does not return
    // 1 (which also fails the test), or when the object is not a T.
    template <class T>
    T* Make(std::uint32_t id, int variant = 0)
    {
        cObj* o = ObjFactoryCreate(ObjManager::Heap(), id);
        if (o == nullptr)
            return nullptr;
        o->objId = id;
        o->buildContext = &ObjManager::BuildContext();
        // Set before Activate and Init, because the flags an et0081 has afterwards depend on its
        // variant.
        o->variant = variant;
        // Read before the object is added below, so the first object gets 0x5000, the second
        // 0x5001 and so on.
        o->serial = 0x5000 + static_cast<std::uint32_t>(objects.size());
        objects.push_back(o);
        {
            // The lock covers the insertion alone and is released before Activate and Init run.
            HwLockGuard hold(ObjManager::Lock());
            ObjManager::List(kObjListMain).Insert(o, false);
        }
        // Collects the debug output of Activate and Init, so that a failed Init is reported with
        // its reason.
        Hw::cDebugCapture log;
        o->Activate();
        if (o->Init() != 1) {
            ADD_FAILURE() << "Init: " << log.Text();
            return nullptr;
        }
        return dynamic_cast<T*>(o);
    }
    // The gate's prompt of this frame, or null.
    static const ActionPromptManager::cSlot* Prompt(int kind)
    {
        // The result points into the manager's own slots, which Frame clears. Fetch it again after
        // each frame instead of keeping it.
        for (const ActionPromptManager::cSlot& s : gActionPromptManager.slots)
            if (s.conditionKind == cRoomGate::kPromptCondition && s.promptKind == kind)
                return &s;
        return nullptr;
    }
    // One frame of the gate with the player at the distance along x (its
    // position and its centre alike).
    static void Frame(cRoomGate& g, float distance, cGatePlayer& p)
    {
        // Emptied before the update, so a prompt found afterwards was asked for in this very
        // frame.
        gActionPromptManager.Clear();
        p.Position() = p.centre = D3DXVECTOR4(distance, 0.0f, 0.0f, 1.0f);
        g.Position() = g.centre = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        g.Update();
    }
    // The gate's prompt offered and taken (past the quiet frames).
    bool TakePrompt(cRoomGate& g, int kind)
    {
        // The loop runs one frame more than the quiet count: with ten quiet frames, the eleventh
        // is the first that offers the prompt.
        for (int i = 0; i <= cRoomGate::kQuietFrames; ++i)
            Frame(g, 0.0f, player);
        const ActionPromptManager::cSlot* s = Prompt(kind);
        if (s == nullptr || s->callback == nullptr)
            return false;
        // Calls the prompt's callback directly, so no button input has to be simulated.
        s->callback(s->user);
        return true;
    }
    static bool ScriptControl() { return GameFlags::Test(kSceneWord, kScriptControl); }
    int EffectCount(int effect) const
    {
        return static_cast<int>(std::count_if(gEffects.begin(), gEffects.end(), [&](const cEffectCall& c) {
            return c.effect == effect;
        }));
    }
    // Scenario passes until the scene leaves for a room, at most `limit`.
    static int PassesUntilRequest(int limit = 200)
    {
        for (int i = 0; i < limit; ++i) {
            // Looked at before the update, so the result is the number of passes made, and 0 if
            // the scene was already leaving. Callers compare with a lower bound of 90, which the
            // -1 for a missed limit fails too.
            if (SceneManager::IsLeaving() != 0)
                return i;
            ScenarioManager::Update();
        }
        return -1;
    }
};

TEST_F(RoomGateTest, ThePromptWaitsTenInteractableFramesAndAsksForAGroundedPlayerWithinReach)
{
    auto* shop = Make<et0080>(et0080::kId);
    ASSERT_NE(shop, nullptr);
    player.interact = 0;
    // Three times the wait, at distance 0, so only the refused interaction can keep the count at
    // zero.
    for (int i = 0; i < 30; ++i)
        Frame(*shop, 0.0f, player);
    EXPECT_EQ(shop->nearFrames, 0) << "frames without interaction do not count";
    // Shows that the gate did ask, so the zero count comes from the refusal.
    EXPECT_EQ(player.lastKind, 3);
    player.interact = 1;
    for (int i = 0; i < cRoomGate::kQuietFrames; ++i) {
        Frame(*shop, 0.0f, player);
        EXPECT_EQ(Prompt(112), nullptr) << "frame " << i;
    }
    struct Case {
        int grounded;
        float distance;
        bool prompt;
    };
    // The reach is a strict limit: 1.19 is inside and 1.2 is not. A falling player gets no prompt
    // even at 0.5. The last case gets it back in a single frame, so neither distance nor falling
    // starts the wait again.
    for (const Case c : {Case{1, 1.19f, true}, Case{1, 1.2f, false}, Case{0, 0.5f, false}, Case{1, 0.0f, true}}) {
        player.longFall = c.grounded != 0 ? 0 : 1;
        Frame(*shop, c.distance, player);
        EXPECT_EQ(Prompt(112) != nullptr, c.prompt) << c.grounded << " " << c.distance;
    }
    // et0080 measures positions, et0081 centres.
    auto* gate = Make<et0081>(et0081::kId, 1);
    ASSERT_NE(gate, nullptr);
    player.longFall = 0;
    // The second gate counts its own frames, so its wait has to pass before the single updates
    // below can offer anything.
    for (int i = 0; i <= cRoomGate::kQuietFrames; ++i)
        Frame(*gate, 0.0f, player);
    // Frame would set position and centre alike, so they are set by hand here: the measure the
    // gate should use is at 0.5 and the other at 5.0, beyond the reach. A gate using the wrong one
    // offers no prompt.
    for (cRoomGate* g : {static_cast<cRoomGate*>(shop), static_cast<cRoomGate*>(gate)}) {
        const bool centres = g == gate;
        gActionPromptManager.Clear();
        g->Position() = g->centre = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        player.Position() = D3DXVECTOR4(centres ? 5.0f : 0.5f, 0.0f, 0.0f, 1.0f);
        player.centre = D3DXVECTOR4(centres ? 0.5f : 5.0f, 0.0f, 0.0f, 1.0f);
        g->Update();
        EXPECT_NE(Prompt(112), nullptr) << (centres ? "et0081" : "et0080");
    }
}

TEST_F(RoomGateTest, TheQuestionOpensBeforeControlIsTakenAndNoGivesItBack)
{
    auto* shop = Make<et0080>(et0080::kId);
    ASSERT_NE(shop, nullptr);
    // The message lock: nothing opens, nothing is read, control stays.
    HudSystem::SetMessageLock(1);
    // With this answer a window could open, so the lock alone is what stops it.
    HudSystem::SetScriptedAnswer(0);
    ASSERT_TRUE(TakePrompt(*shop, 112));
    EXPECT_EQ(shop->questionOpen, 0);
    EXPECT_EQ(HudSystem::HasMessageWindow(), 0);
    EXPECT_FALSE(ScriptControl()) << "the player keeps control";
    // One frame is enough: the refused question did not restart the quiet wait.
    Frame(*shop, 0.0f, player);
    EXPECT_NE(Prompt(112), nullptr) << "the prompt comes back";
    const ActionPromptManager::cSlot* s0 = nullptr;

    // No window can open (no element manager, no scripted answer): no
    // control either.
    HudSystem::SetMessageLock(0);
    HudSystem::SetScriptedAnswer(-1);
    s0 = Prompt(112);
    ASSERT_NE(s0, nullptr);
    s0->callback(s0->user);
    EXPECT_EQ(shop->questionOpen, 0);
    EXPECT_FALSE(ScriptControl());
    Frame(*shop, 0.0f, player);
    EXPECT_NE(Prompt(112), nullptr);

    // Somebody else's window: the gate neither takes control nor reads it.
    HudSystem::SetMessageLock(0);
    // The script says yes on purpose: if the gate read this window, it would start a trip, and the
    // task count below would not be 0.
    HudSystem::SetScriptedAnswer(1);
    HudSystem::OpenMessageWindow(0x123, 1, 0, 0, -1, 1);
    ASSERT_EQ(HudSystem::HasMessageWindow(), 1);
    const ActionPromptManager::cSlot* s = Prompt(112);
    ASSERT_NE(s, nullptr);
    s->callback(s->user);
    EXPECT_FALSE(ScriptControl());
    EXPECT_EQ(shop->questionOpen, 0);
    Frame(*shop, 0.0f, player);
    EXPECT_EQ(ScenarioManager::GetTaskCount(), 0) << "a yes in somebody else's window is not the gate's";
    // Closed before the gate's own question, which would otherwise be refused again.
    HudSystem::CloseMessageWindow();

    // "No": the window closes, control comes back and so does the prompt.
    HudSystem::SetScriptedAnswer(0);
    // Offered by the Frame above, after the refusal.
    s = Prompt(112);
    ASSERT_NE(s, nullptr);
    s->callback(s->user);
    EXPECT_EQ(shop->questionOpen, 1);
    EXPECT_TRUE(ScriptControl()) << "control once the window opened";
    // Changed only after the window has opened, so that opening and answering are two separate
    // steps.
    HudSystem::SetScriptedAnswer(2);
    player.interact = 0; // under script control
    // The answer is read although the interaction query now says no. If the gate checked
    // interaction first, an open question would hold the player for good.
    Frame(*shop, 0.0f, player);
    EXPECT_EQ(shop->questionOpen, 0);
    EXPECT_EQ(HudSystem::HasMessageWindow(), 0);
    EXPECT_FALSE(ScriptControl());
    player.interact = 1;
    Frame(*shop, 0.0f, player);
    EXPECT_NE(Prompt(112), nullptr);
}

TEST_F(RoomGateTest, YesWarpsToTheShopOnTheGatesCopiesEvenAfterTheGateIsGone)
{
    auto* shop = Make<et0080>(et0080::kId);
    ASSERT_NE(shop, nullptr);
    HudSystem::SetScriptedAnswer(0);
    ASSERT_TRUE(TakePrompt(*shop, 112));
    ASSERT_TRUE(ScriptControl());
    HudSystem::SetScriptedAnswer(1);
    // Started before the frame that reads the yes, so that the warp line is caught whenever it is
    // written.
    Hw::cDebugCapture log;
    Frame(*shop, 0.0f, player);
    EXPECT_EQ(HudSystem::HasMessageWindow(), 0) << "yes closes the window";
    ASSERT_EQ(ScenarioManager::GetTaskCount(), 1);
    shop->centre = D3DXVECTOR4(7.0f, 8.0f, 9.0f, 1.0f);
    ScenarioManager::Update(); // the task starts and copies its gate
    // The first pass alone calls effects 10 and 12 and plays cue 280, before any of the waits is
    // over.
    EXPECT_EQ(EffectCount(10), 1);
    EXPECT_EQ(EffectCount(12), 1);
    EXPECT_NE(std::find_if(sounds.begin(), sounds.end(), [](const SoundSeCall& c) { return c.cue == 280; }),
              sounds.end());
    // From here on the trip can rely only on what the task copied in its first pass.
    shop->Retire();
    const int passes = PassesUntilRequest();
    // The waits add up to 95 frames, and one pass was already made above. The bound of 90 leaves
    // some slack at the joins between waits and still rejects -1.
    ASSERT_GE(passes, 90) << "5 + 55 + 35 frames of waits";
    EXPECT_EQ(SceneManager::GetRequestedRoom(), 0xF00);
    EXPECT_TRUE(log.Contains("[et0080] warp 0xf00"));
    EXPECT_EQ(cGameProgress::ReturnCameraStores(), 1);
    EXPECT_NE(player.flags.load() & cObj::kFlagDisabled, 0u) << "the player hidden";
}

TEST_F(RoomGateTest, TheExitGateLeavesWithoutAQuestionOnEffectOne)
{
    auto* exit = Make<et0081>(et0081::kId, et0081::kExitVariant);
    ASSERT_NE(exit, nullptr);
    // Compared as a whole: an exit gate carries neither of the challenge flags.
    EXPECT_EQ(exit->flags, et0081::kExit);
    EXPECT_EQ(exit->effectNumber, 1);
    exit->stageState |= cRoomObj::kShownInIntro;
    // The exit gate offers prompt 113 instead of 112, and its callback does everything at once:
    // effect, control and trip task, with no further frame needed.
    ASSERT_TRUE(TakePrompt(*exit, 113));
    EXPECT_EQ(EffectCount(1), 1);
    EXPECT_EQ(EffectCount(0), 0);
    EXPECT_TRUE(ScriptControl());
    EXPECT_EQ(HudSystem::HasMessageWindow(), 0) << "no question";
    EXPECT_EQ(ScenarioManager::GetTaskCount(), 1);
    ScenarioManager::Update();
    EXPECT_EQ(EffectCount(11), 1);
    EXPECT_EQ(EffectCount(13), 1);
    // The exit trip is held to the same lower bound as the warp to the shop.
    ASSERT_GE(PassesUntilRequest(), 90);
    EXPECT_EQ(SceneManager::GetEntryKind(), 5) << "back to where the challenge was entered";
}

TEST_F(RoomGateTest, AChallengeGateAsksByItsFlagAAndEntersItsChallenge)
{
    // Set before Make, because the flags are checked right after it and flag A depends on this
    // bit. Word 0 holds the challenges entered, word 1 those won, and the top bit stands for row
    // 0.
    gGameProgress.challengeBits[0] = 0x80000000u; // row 0 entered
    auto* gate = Make<et0081>(et0081::kId, 1);
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->flags, et0081::kFlagA);
    gate->stageState |= cRoomObj::kShownInIntro;
    HudSystem::SetScriptedAnswer(0);
    ASSERT_TRUE(TakePrompt(*gate, 112));
    EXPECT_EQ(EffectCount(0), 1);
    EXPECT_EQ(EffectCount(2), 1) << "flag A's second effect";
    EXPECT_EQ(gate->TestFlags(et0081::kQuestionOn), 1);
    HudSystem::SetScriptedAnswer(1);
    // This one frame reads the yes, records the challenge entry and clears the question flag; the
    // passes after it only carry out the trip.
    Frame(*gate, 0.0f, player);
    EXPECT_EQ(cGameProgress::GetChallengeEntry(), 1);
    EXPECT_EQ(gate->TestFlags(et0081::kQuestionOn), 0);
    ASSERT_GE(PassesUntilRequest(), 90);
    EXPECT_EQ(SceneManager::GetRequestedRoom(), 0xB00);
    EXPECT_EQ(SceneManager::GetEntryValue(), 0) << "the challenge row of the gate's room and number";
}

TEST_F(RoomGateTest, ChallengeGatesAreInertOnEasyDifficultiesOutsideB00OrOnceWon)
{
    struct Case {
        int difficulty;
        int room;
        std::uint32_t wonBits;
        bool inert;
    };
    // Cases two and four differ only in the room: difficulty 1 is inert in 0x003 but not in 0xB00.
    // The last case shows that a won challenge makes the gate inert even at difficulty 3.
    const Case cases[] = {{0, 0x003, 0, true},  {1, 0x003, 0, true},  {2, 0x003, 0, false},
                          {1, 0xB00, 0, false}, {3, 0x003, 0x80000000u, true}};
    for (const Case& c : cases) {
        gGameProgress.difficulty = c.difficulty;
        gGameProgress.checkpoint.areaRoom = c.room;
        gGameProgress.challengeBits[1] = c.wonBits;
        // A new gate for each case, made after the progress is set. The earlier gates stay in the
        // list but are not updated, and Frame clears their prompts.
        auto* gate = Make<et0081>(et0081::kId, 1);
        ASSERT_NE(gate, nullptr);
        EXPECT_EQ(gate->IsInert() != 0, c.inert) << c.difficulty << " " << c.room;
        EXPECT_EQ(gate->IsActive() == 0, c.inert);
        for (int i = 0; i <= cRoomGate::kQuietFrames; ++i)
            Frame(*gate, 0.0f, player);
        EXPECT_EQ(Prompt(112) != nullptr, !c.inert);
    }
    // Row 21 and up, or no row: neither flag.
    gGameProgress.difficulty = 2;
    // Every bit is set in both words, so a flag that is still missing can only be due to the row.
    gGameProgress.challengeBits[0] = gGameProgress.challengeBits[1] = 0xFFFFFFFFu;
    for (const auto& [room, variant] : {std::pair{0x000, 1}, std::pair{0x003, 2}, std::pair{0x120, 0}}) {
        gGameProgress.checkpoint.areaRoom = room;
        auto* gate = Make<et0081>(et0081::kId, variant);
        ASSERT_NE(gate, nullptr);
        EXPECT_EQ(gate->flags & (et0081::kFlagA | et0081::kFlagB), 0u) << room << " " << variant;
    }
    // The same rule asked without a gate: the bits are still all set, yet row 30 is refused and
    // row 0 accepted.
    EXPECT_EQ(TestChallengeFlagA(0x000, 1), 0) << "row 30";
    EXPECT_EQ(TestChallengeFlagA(0x003, 1), 1) << "row 0";
}

} // namespace
