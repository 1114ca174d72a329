/*
 * Runs the pause screen through its whole life: opening, choosing, confirming, fading out and
 * finishing with a result. The fixture creates a screen by id, steps it until it is ready and
 * opened, and then feeds it input through the global trigger and direction words. Most tests do
 * without a layout; those that look at parts register two small scenes built here and step the
 * layout objects after each update. Chapter, room, cut-scene state, hooks and scripted window
 * answers are global, so tests set them before creating the screen and put them back afterwards.
 */
#include "ui/element/cHudPauseSubScreen.h"

#include "ElementTestSupport.h"

#include <algorithm>
#include <array>
#include <vector>

#include "state/GameProgress.h"
#include "ui/element/HudCursorPool.h"
#include "ui/element/HudFacade.h"
#include "ui/element/UiEventCalls.h"
#include "ui/element/UiFlow.h"
#include "obj/ObjLinkManager.h"
#include "ui/layout/IdWorkManager.h"
#include "ui/hud/HudCueLog.h"
#include "ui/hud/SubScreenSupport.h"
#include "ui/menu/MenuHitTable.h"
#include "ui/menu/MenuHolders.h"

namespace {

using element_test::cElements;

// The pause screens' layout file (0x603) and its scenes: the play screen
// without the quit (20) and the restricted screen (30).
constexpr int kScreenFile = 0x300;
constexpr std::uint32_t kPlayScene = 20, kRestrictedScene = 30;
// The backdrop's colour in the file (bytes) and the rows' places.
constexpr std::array<float, 4> kBackdropBytes{200.0f, 100.0f, 50.0f, 128.0f};
constexpr float kFirstRowY = 100.0f, kSecondRowY = 28.0f;

// self is the node's own index in the scene's node list, and order follows from it. Parent, child
// and sibling links keep their defaults; a caller that needs a hierarchy sets them.
fixtures::IddNode Node(std::uint32_t number, int self, float y)
{
    fixtures::IddNode n;
    n.number = number;
    n.order = self + 1;
    n.self = static_cast<std::int16_t>(self);
    n.blocks[Idd::kBlockA] = fixtures::IddPatternBlockSpec{}.Image();
    fixtures::IddPositionBlockSpec at;
    at.base = {0.0f, y, 0.0f, 0.0f};
    n.blocks[Idd::kBlockC] = at.Image();
    return n;
}

// The backdrop is built with index 0, so it has to be the first node of any scene that uses it.
fixtures::IddNode Backdrop()
{
    fixtures::IddNode n = Node(cHudPauseSubScreen::kBackdropPart, 0, 0.0f);
    fixtures::IddColorBlockSpec colour;
    colour.base = kBackdropBytes;
    n.blocks[Idd::kBlockF] = colour.Image();
    return n;
}

// The backdrop, then entries 0 and 4: each a group at the origin (icon part
// 10 or 40) over its row (800, 801) and mark (700, 701).
fixtures::IddScene RestrictedScene()
{
    fixtures::IddScene s{kRestrictedScene, {Backdrop()}, {}};
    const struct {
        std::uint32_t icon, row, mark;
        float y;
    } entries[] = {{10, 800, 700, kFirstRowY}, {40, 801, 701, kSecondRowY}};
    for (const auto& e : entries) {
        // The group's index is the list's size before it is added, which keeps self equal to the
        // position in the list. The first entry becomes node 1 with children 2 and 3, the second
        // node 4 with children 5 and 6.
        const int group = static_cast<int>(s.nodes.size());
        fixtures::IddNode icon = Node(e.icon, group, 0.0f);
        icon.firstChild = static_cast<std::int16_t>(group + 1);
        s.nodes.push_back(icon);
        for (int c = 0; c < 2; ++c) {
            // The height is on the row and mark, not on the group, so moving the icon's part by
            // some amount moves both by the same amount.
            fixtures::IddNode child = Node(c == 0 ? e.row : e.mark, group + 1 + c, e.y);
            child.parent = static_cast<std::int16_t>(group);
            // The two children link to each other by node index, and -1 ends the chain on either
            // side.
            child.prev = static_cast<std::int16_t>(c == 0 ? -1 : group + 1);
            child.next = static_cast<std::int16_t>(c == 0 ? group + 2 : -1);
            child.childIndex = static_cast<std::uint32_t>(c);
            s.nodes.push_back(child);
        }
    }
    return s;
}

// The play screen: the backdrop and the four entries' icons and rows.
fixtures::IddScene PlayScene()
{
    fixtures::IddScene s{kPlayScene, {Backdrop()}, {}};
    // Nodes come in pairs after the backdrop: icon parts 10, 20, 30 and 40 are nodes 1, 3, 5 and
    // 7, and rows 100 to 103 are nodes 2, 4, 6 and 8.
    for (int n = 0; n < 4; ++n) {
        s.nodes.push_back(Node(static_cast<std::uint32_t>(10 + 10 * n), 1 + 2 * n, 0.0f));
        s.nodes.push_back(Node(static_cast<std::uint32_t>(100 + n), 2 + 2 * n, 0.0f));
    }
    return s;
}

// This and the cue list are at namespace scope so that lambdas without captures can reach them.
// They outlive a test, so a test clears or resets what it uses.
int gCutscene = 0;
std::vector<int> gCues;

struct PauseSubScreenTest : cElements {
    cHudPauseSubScreen* pause = nullptr;

    void SetUp() override
    {
        cElements::SetUp();
        HudCursorPool::Start();
        SubScreenSupport::ResetAll();
        SubScreenSupport::Init(SubScreenSupport::kMoveType);
        // Chapter 0 is the starting point for every test, and tests that need entry 2 on offer
        // raise it before they create the screen. An answer of -1 means that no window answer is
        // scripted.
        gGameProgress.chapter = 0;
        HudSystem::SetScriptedAnswer(-1);
    }
    void TearDown() override
    {
        // The help line's window is the option pages' shared one.
        MenuHelpLine::Close();
        HudSystem::SetScriptedAnswer(-1);
        SubScreenSupport::ResetAll();
        HudCursorPool::End();
        cElements::TearDown();
    }
    void Make(std::uint32_t id)
    {
        pause = dynamic_cast<cHudPauseSubScreen*>(HudWorkManager::Create(id, 7, -1));
        ASSERT_NE(pause, nullptr);
    }
    // The flow's hand-shake: ready, activate, opened, then input.
    void OpenToInput()
    {
        // Each wait is limited to ten steps, so a screen that never gets ready or never opens
        // fails the assertion after the loop instead of hanging the run.
        for (int i = 0; i < 10 && pause->IsReady() == 0; ++i)
            Step();
        ASSERT_EQ(pause->IsReady(), 1);
        pause->Activate();
        for (int i = 0; i < 10 && pause->IsOpened() == 0; ++i)
            Step();
        ASSERT_EQ(pause->IsOpened(), 1);
        pause->OnOpened();
        ASSERT_EQ(pause->GetState(), cHudPauseSubScreen::kInput);
        Step(); // the refresh step
    }
    // The words are set for exactly one step and then cleared, so a call is one press and nothing
    // carries over into the following steps.
    void Press(std::uint32_t trigger, std::uint32_t direction)
    {
        HudMenuTrigger = trigger;
        HudMenuDirection = direction;
        Step();
        HudMenuTrigger = HudMenuDirection = 0;
    }
    // This calls Update directly, so the layout objects stand still even when a test has
    // registered the screens. The limit of 40 may end the loop early, so callers check the outcome
    // themselves.
    void RunToFinish()
    {
        for (int i = 0; i < 40 && pause->IsFinished() == 0; ++i)
            pause->Update();
    }
    // The pause screens' layouts, and the layout objects stepped after each
    // update as a frame steps them.
    void AddScreens()
    {
        // The scenes must be registered before Make for the new screen to find them. From here on
        // Step also runs the layout frame.
        ASSERT_EQ(Register(kScreenFile, {PlayScene(), RestrictedScene()}), 1);
        stepObjects = true;
    }
    void Step()
    {
        pause->Update();
        if (stepObjects)
            IdWorkManager::FrameUpdate();
    }
    bool stepObjects = false;
};

TEST_F(PauseSubScreenTest, EntryTwoIsGreyedAndSkippedInAnUnclearedChapterZero)
{
    Make(PauseEntryTable::kPlayId);
    OpenToInput();
    // Entry n has the bit 0x80000000 >> n. Entries 0, 1 and 3 are set here and entry 2's bit,
    // 0x20000000, is missing, which is why the second Down goes from 1 straight to 3.
    EXPECT_EQ(pause->GetEnabled(), 0x80000000u | 0x40000000u | 0x10000000u);
    Press(0, HudMenuInput::kDown);
    EXPECT_EQ(pause->GetChoice(), 1);
    EXPECT_EQ(pause->GetHelpMessage(), 0x50000001u);
    Press(0, HudMenuInput::kDown);
    EXPECT_EQ(pause->GetChoice(), 3);
}

TEST_F(PauseSubScreenTest, EntryTwoIsOfferedOutsideChapterZero)
{
    gGameProgress.chapter = 3;
    Make(PauseEntryTable::kPlayId);
    OpenToInput();
    EXPECT_NE(pause->GetEnabled() & 0x20000000u, 0u);
    Press(0, HudMenuInput::kDown);
    Press(0, HudMenuInput::kDown);
    EXPECT_EQ(pause->GetChoice(), 2);
}

TEST_F(PauseSubScreenTest, CloseRequestIgnoredInTheFirstFiveHundredFramesOfLoading)
{
    Make(PauseEntryTable::kPlayId);
    // The request is made once, before the waiting starts, and is not repeated. It has to be kept
    // through the ignored frames for the screen to close soon after them.
    SubScreenSupport::RequestPauseClose();
    for (int i = 0; i < cHudPauseSubScreen::kCancelFrames; ++i)
        pause->Update();
    EXPECT_EQ(pause->GetState(), cHudPauseSubScreen::kOpen);
    EXPECT_EQ(pause->IsCancelAllowed(), 0);
    for (int i = 0; i < 3 && pause->GetState() == cHudPauseSubScreen::kOpen; ++i)
        pause->Update();
    EXPECT_EQ(pause->GetState(), cHudPauseSubScreen::kClose);
    RunToFinish();
    EXPECT_EQ(pause->IsFinished(), 1);
    EXPECT_EQ(pause->GetResult(), 0);
}

TEST_F(PauseSubScreenTest, DecideOnResumeFinishesWithResultZeroAfterTheFade)
{
    // The watcher has to be in place before the screen is made, because the cue counted below
    // plays while the screen opens. It is removed again before the decide press.
    SetHudCueWatcher([](int cue) { gCues.push_back(cue); });
    gCues.clear();
    Make(PauseEntryTable::kPlayId);
    OpenToInput();
    SetHudCueWatcher(nullptr);
    EXPECT_EQ(std::count(gCues.begin(), gCues.end(), 180), 1) << "the screen's cue as it opens";
    Press(HudMenuInput::kDecide, 0);
    EXPECT_EQ(pause->IsClosing(), 1);
    int frames = 0;
    while (pause->IsFinished() == 0 && frames < 40) {
        pause->Update();
        ++frames;
    }
    // The count starts after the update that took the press, so closing takes the fade's frames
    // plus two more updates.
    EXPECT_EQ(frames, cHudPauseSubScreen::kFadeFrames + 2);
    EXPECT_NEAR(pause->GetFadeAlpha(), 0.0f, 1e-5f);
    EXPECT_EQ(pause->GetResult(), 0);
}

TEST_F(PauseSubScreenTest, ConfirmationAnswersPickTheResultOrReturnToTheMenu)
{
    struct cCase {
        int answer;
        bool finishes;
    };
    // Answer 2 declines and goes back to the menu with entry 3 still chosen; answer 1 accepts and
    // makes 3 the result.
    for (const cCase& c : {cCase{2, false}, cCase{1, true}}) {
        SCOPED_TRACE(c.answer);
        Make(PauseEntryTable::kPlayId);
        OpenToInput();
        Press(0, HudMenuInput::kDown);
        // The chapter is 0, so entry 2 is skipped and two presses are enough to reach entry 3.
        Press(0, HudMenuInput::kDown); // entry 3, restart
        Press(HudMenuInput::kDecide, 0);
        ASSERT_EQ(pause->GetState(), cHudPauseSubScreen::kConfirmRestart);
        HudSystem::SetScriptedAnswer(c.answer);
        // Opening the window and reading its answer take one update each, so the scripted answer
        // has to stay set across both.
        pause->Update(); // opens the window
        pause->Update(); // reads the answer
        HudSystem::SetScriptedAnswer(-1);
        if (!c.finishes) {
            EXPECT_EQ(pause->GetState(), cHudPauseSubScreen::kInput);
            EXPECT_EQ(pause->GetChoice(), 3);
        } else {
            RunToFinish();
            EXPECT_EQ(pause->GetResult(), 3);
        }
        pause->Close();
    }
}

TEST_F(PauseSubScreenTest, RestrictedMenuOffersEntryFourOnlyDuringACutscene)
{
    Make(PauseEntryTable::kRestrictedId);
    OpenToInput();
    // Only entry 0's bit is set. Entry 4 would add 0x80000000 >> 4 = 0x08000000, and without it
    // Down has nowhere to go.
    EXPECT_EQ(pause->GetEnabled(), 0x80000000u);
    Press(0, HudMenuInput::kDown);
    EXPECT_EQ(pause->GetChoice(), 0);
    EXPECT_EQ(PauseEntryTable::Find(PauseEntryTable::kRestrictedId, 4).nextState, cHudPauseSubScreen::kConfirmResume);
    // The play menu has no entry 4: looking it up gives a next state of -1 and no help message.
    EXPECT_EQ(PauseEntryTable::Find(PauseEntryTable::kPlayId, 4).nextState, -1);
    EXPECT_EQ(PauseEntryTable::Find(PauseEntryTable::kPlayId, 4).help, cHudPauseSubScreen::kNoMessage);
}

// The skip is offered during a cut-scene, in the game task's special mode
// or while the link manager holds; in room 0xa60 (the backdrop's
// alternative mode) the entries' help and the skip's question are the
// alternative messages.
TEST_F(PauseSubScreenTest, RestrictedSkipConditionsAndTheAlternativeMessages)
{
    // Static so that the hook's lambda can read it without a capture.
    static int special = 0;
    struct cCase {
        int cutscene, special, hold, room;
        bool offered;
    };
    UiEventCalls().cutsceneRunning = [] { return gCutscene; };
    UiFlow::cHooks hooks;
    hooks.isSpecialMode = [] { return special; };
    UiFlow::SetHooks(hooks);
    // After a first case with nothing set, the next three raise one condition each, which shows
    // that any one of them is enough. The last repeats the cut-scene in room 0xa60 to get the
    // other messages.
    for (const cCase& c : {cCase{0, 0, 0, 0x110, false}, cCase{1, 0, 0, 0x110, true}, cCase{0, 1, 0, 0x110, true},
                           cCase{0, 0, 1, 0x110, true}, cCase{1, 0, 0, 0xa60, true}}) {
        SCOPED_TRACE(testing::Message() << c.cutscene << c.special << c.hold << " room " << c.room);
        gCutscene = c.cutscene;
        special = c.special;
        ObjLinkManager::SetFlags(ObjLinkManager::kHoldBit, c.hold);
        SubScreenSupport::Init(SubScreenSupport::kRoom);
        SubScreenSupport::Get(SubScreenSupport::kRoom).value = c.room;
        const bool alt = c.room == 0xa60;
        Make(PauseEntryTable::kRestrictedId);
        OpenToInput();
        // When the skip is offered, entry 4's bit joins entry 0's, giving 0x88000000.
        EXPECT_EQ(pause->GetEnabled(), 0x80000000u | (c.offered ? 0x80000000u >> 4 : 0u));
        EXPECT_EQ(pause->GetHelpMessage(), alt ? 0x50000034u : 0x50000000u);
        Press(0, HudMenuInput::kDown);
        if (c.offered) {
            ASSERT_EQ(pause->GetChoice(), 4);
            EXPECT_EQ(pause->GetHelpMessage(), alt ? 0x50000035u : 0x50000032u);
            Press(HudMenuInput::kDecide, 0);
            ASSERT_EQ(pause->GetState(), cHudPauseSubScreen::kConfirmResume);
            // Earlier window calls are dropped first, so the last recorded call after the update
            // must be the question itself.
            HudSystem::ClearWindowCalls();
            pause->Update(); // opens the question
            ASSERT_FALSE(HudSystem::WindowCalls().empty());
            EXPECT_EQ(HudSystem::WindowCalls().back().messageId, alt ? 0x50000036u : 0x50000033u);
            HudSystem::SetScriptedAnswer(1);
            pause->Update();
            HudSystem::SetScriptedAnswer(-1);
            RunToFinish();
            EXPECT_EQ(pause->GetResult(), 4) << "the skip's result";
        }
        pause->Close();
    }
    // The flag, hooks and callback are global and would otherwise still steer the screens of later
    // tests.
    ObjLinkManager::SetFlags(ObjLinkManager::kHoldBit, 0);
    UiFlow::SetHooks({});
    UiEventCalls().cutsceneRunning = nullptr;
    gCutscene = special = 0;
}

// Without a cut-scene the restricted screen hides its second entry (with
// its row and mark) and moves the first half the rows' offset, to where the
// two were between; during one both stand as laid out and Down reaches the
// second.
TEST_F(PauseSubScreenTest, RestrictedScreenCentresItsFirstEntryWhenTheSecondIsNotOffered)
{
    AddScreens();
    UiEventCalls().cutsceneRunning = [] { return gCutscene; };
    // The loop value doubles as the expected visibility: 0 hides the second entry's icon, row and
    // mark, and 1 shows them.
    for (int cutscene : {0, 1}) {
        SCOPED_TRACE(cutscene);
        gCutscene = cutscene;
        Make(PauseEntryTable::kRestrictedId);
        OpenToInput();
        cHudWork* screen = pause->GetScreen();
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(screen->HasPart(801), 1);
        EXPECT_EQ(screen->IsPartVisible(40), cutscene);
        EXPECT_EQ(screen->IsPartVisible(801), cutscene);
        EXPECT_EQ(screen->IsPartVisible(701), cutscene);
        // Half the rows' offset is (28 - 100) * 0.5 = -36. The group moves there from the origin,
        // so its row is seen at 100 - 36 = 64, midway between 100 and 28.
        const float y = cutscene != 0 ? 0.0f : (kSecondRowY - kFirstRowY) * 0.5f;
        EXPECT_FLOAT_EQ(screen->GetPartBasePosition(10).y, y);
        EXPECT_FLOAT_EQ(screen->GetPartBasePosition(10).x, 0.0f);
        // A base position is relative to the parent, so the row's own value stays 100 although the
        // group above it has moved.
        EXPECT_FLOAT_EQ(screen->GetPartBasePosition(800).y, kFirstRowY) << "the row moves with its group";
        EXPECT_EQ(screen->IsPartVisible(10), 1);
        Press(0, HudMenuInput::kDown);
        EXPECT_EQ(pause->GetChoice(), cutscene != 0 ? 4 : 0);
        EXPECT_EQ(pause->GetHelpMessage(), cutscene != 0 ? 0x50000032u : 0x50000000u);
        pause->Close();
    }
    UiEventCalls().cutsceneRunning = nullptr;
    gCutscene = 0;
}

// The backdrop keeps the colour it opened with times its alpha of the frame
// before: as the screen fades out it darkens with it; its own alpha byte
// stays the file's.
TEST_F(PauseSubScreenTest, BackdropColourFollowsItsAlphaThroughTheClosingFade)
{
    AddScreens();
    Make(PauseEntryTable::kPlayId);
    OpenToInput();
    cHudWork* screen = pause->GetScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->HasPart(cHudPauseSubScreen::kBackdropPart), 1);
    // The stored colour is in factors of 0..1 while the file and the part's base colour use bytes,
    // hence the scaling by 255.
    const D3DXVECTOR4 stored = pause->GetBackdropColour();
    EXPECT_FLOAT_EQ(stored.x * 255.0f, kBackdropBytes[0]);
    EXPECT_FLOAT_EQ(stored.w * 255.0f, kBackdropBytes[3]);
    const auto alphaNow = [&] { return screen->GetPartCurrentColor(cHudPauseSubScreen::kBackdropPart)->w; };
    // Red, green and blue are the file's bytes times the alpha passed in. At the file's alpha of
    // 128 / 255, about 0.502, red is 200 * 0.502, about 100.4. The alpha byte itself must stay
    // 128.
    const auto expectTint = [&](float alpha, const char* when) {
        const D3DXVECTOR4 tint = screen->GetPartBaseColor(cHudPauseSubScreen::kBackdropPart);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR((&tint.x)[i], kBackdropBytes[static_cast<std::size_t>(i)] * alpha, 0.01f) << when << " " << i;
        EXPECT_FLOAT_EQ(tint.w, kBackdropBytes[3]) << when;
    };
    // The alpha is read before the step because the tint lags one frame behind: the update uses
    // the value the layout had before it.
    float alpha = alphaNow();
    EXPECT_NEAR(alpha, kBackdropBytes[3] / 255.0f, 1e-4f) << "shown: the file's alpha";
    Step();
    expectTint(alpha, "shown");
    Press(HudMenuInput::kDecide, 0);
    ASSERT_EQ(pause->IsClosing(), 1);
    float least = 1.0f;
    for (int i = 0; i < 40 && pause->IsFinished() == 0; ++i) {
        // The order matters: read the alpha, update the screen, check the tint against that alpha,
        // and only then let the layout frame move the alpha on. Step would run the last part
        // before the check.
        alpha = alphaNow();
        pause->Update();
        expectTint(alpha, "closing");
        least = std::min(least, alpha);
        IdWorkManager::FrameUpdate();
    }
    EXPECT_EQ(pause->IsFinished(), 1);
    // Without this, a backdrop whose alpha never changed would pass all the tint checks above.
    EXPECT_LT(least, 0.1f) << "the fade took the backdrop's alpha down";
}

} // namespace

// Deciding an entry that does something plays the decide cue; resume does not.
TEST_F(PauseSubScreenTest, DecideCuePlaysForEveryEntryButResume)
{
    // Outside chapter 0 entry 2 is on offer as well, so the number of Down presses equals the
    // entry reached.
    gGameProgress.chapter = 3;
    for (int downs : {0, 1, 2, 3}) {
        SCOPED_TRACE(downs);
        Make(PauseEntryTable::kPlayId);
        OpenToInput();
        for (int i = 0; i < downs; ++i)
            Press(0, HudMenuInput::kDown);
        ASSERT_EQ(pause->GetChoice(), downs);
        // Cues are collected only around the decide press, which keeps those of opening and moving
        // out of the count.
        gCues.clear();
        SetHudCueWatcher([](int cue) { gCues.push_back(cue); });
        Press(HudMenuInput::kDecide, 0);
        SetHudCueWatcher(nullptr);
        EXPECT_EQ(std::count(gCues.begin(), gCues.end(), cHudWork::kDecideCue), downs == 0 ? 0 : 1);
        pause->Close();
    }
}

// The hit map's entries choose rows or raise the cancel bit, only while the
// menu takes input; the restricted skip row only when the skip is offered.
TEST_F(PauseSubScreenTest, PointerEntriesChooseRowsOrCancel)
{
    gGameProgress.chapter = 3;
    struct cCase {
        std::uint32_t id;
        int entry;
        int choice;
        bool cancel;
    };
    // The second number is an entry of the hit map, not a row: on the play screen 4 chooses row 2,
    // 6 chooses row 3, 9 cancels and 5 changes nothing. On the restricted screen 2 leaves the
    // choice at 0, since no skip is offered here, and 4 cancels.
    for (const cCase& c : {cCase{PauseEntryTable::kPlayId, 0, 0, false}, cCase{PauseEntryTable::kPlayId, 4, 2, false},
                           cCase{PauseEntryTable::kPlayId, 6, 3, false}, cCase{PauseEntryTable::kPlayId, 9, 0, true},
                           cCase{PauseEntryTable::kPlayId, 5, 0, false},
                           cCase{PauseEntryTable::kRestrictedId, 2, 0, false},
                           cCase{PauseEntryTable::kRestrictedId, 4, 0, true}}) {
        SCOPED_TRACE(testing::Message() << std::hex << c.id << std::dec << " entry " << c.entry);
        Make(c.id);
        EXPECT_EQ(pause->OnPointer(2), 0) << "ignored while opening";
        OpenToInput();
        Step(); // publishes the map
        ASSERT_EQ(HudPointerSelection.owner, pause);
        ASSERT_EQ(HudPointerSelection.hitMap, pause->GetHitMap());
        const MenuHitTable* map = pause->GetHitMap();
        ASSERT_LT(static_cast<std::uint32_t>(c.entry), map->count);
        HudMenuTrigger = 0;
        gCues.clear();
        SetHudCueWatcher([](int cue) { gCues.push_back(cue); });
        // The callback returns 1 for all these entries, including those that change nothing, so
        // the effect has to be read from the choice, the cue and the trigger word.
        EXPECT_EQ(map->callback(pause, c.entry), 1);
        SetHudCueWatcher(nullptr);
        EXPECT_EQ(pause->GetChoice(), c.choice);
        // The choice starts at 0, so the cursor cue is expected just where the pointer moved it to
        // another row.
        EXPECT_EQ(std::count(gCues.begin(), gCues.end(), cHudWork::kCursorCue), c.choice != 0 ? 1 : 0);
        EXPECT_EQ((HudMenuTrigger & HudMenuInput::kCancelA) != 0, c.cancel);
        // A cancel is raised in the same global word that key presses use, so it is cleared before
        // the next case can read it as input.
        HudMenuTrigger = 0;
        pause->Close();
        // The global selection still names this screen and its map, so it is emptied once the
        // screen is closed.
        HudPointerSelection = {};
    }
}
