/*
 * Drives the prompt manager with a pad record written by hand and game hooks that read and log to
 * one static block of state. A test makes requests, runs an update, then looks at the slots, the
 * callbacks, the sound cues and the HUD calls. Requests are used up by an update, so a test that
 * spans several frames has to make them again each time. The static block and the global input
 * state outlive a test, which is why set-up resets both.
 */
#include "hw/input/ActionPromptManager.h"
#include "hw/input/InputGameHooks.h"
#include "hw/input/InputPoll.h"
#include "hw/input/KeyCode.h"
#include "hw/input/cInputMapper.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace {

// The hooks below are lambdas that capture nothing, so the state they read and the logs they fill
// must be static. The first four members are answers for the manager; callbacks, se, hud and the
// two flag counters record what it did.
struct World {
    static inline int player = 1;
    static inline int hp = 10;
    static inline std::uint32_t target = 0;
    static inline std::uint32_t word2 = 0;
    static inline std::vector<std::uint32_t> callbacks;
    static inline std::vector<int> se;
    static inline std::vector<std::pair<int, int>> hud;
    static inline int retired = 0;
    static inline int shownFlags = 0;
    static inline int acceptedFlags = 0;
};

class PromptTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        World::player = 1;
        World::hp = 10;
        World::target = 0;
        World::word2 = 0;
        World::retired = 0;
        World::shownFlags = World::acceptedFlags = 0;
        World::callbacks.clear();
        World::se.clear();
        World::hud.clear();
        cInputGameHooks hooks{};
        hooks.playerExists = [] { return World::player; };
        hooks.playerHitPoints = [] { return World::hp; };
        hooks.playerTarget = [] { return World::target; };
        hooks.gameFlagsWord2 = [] { return World::word2; };
        // Action 3 is Y and action 4 is X, which the tests below rely on. Action 2 and those from
        // 5 up have no button and give 0.
        hooks.actionButtons = [](int action) {
            static constexpr std::uint32_t kScheme[] = {Hw::kPadA, Hw::kPadB, 0, Hw::kPadY, Hw::kPadX};
            return action < 5 ? kScheme[action] : 0u;
        };
        hooks.isObjRetired = [](void*) { return World::retired; };
        hooks.setObjPromptShown = [](void*) { ++World::shownFlags; };
        hooks.setObjPromptAccepted = [](void*) { ++World::acceptedFlags; };
        hooks.playCoreSe = [](int index) { World::se.push_back(index); };
        // The pair keeps the operation and its first argument; the last argument is not recorded,
        // so no test can check it.
        hooks.hudPrompt = [](eHudPromptOp op, int a, int) { World::hud.push_back({op, a}); };
        SetInputGameHooks(hooks);
        // Both are globals. The skip test, for one, loads default bindings and marks a key as
        // pressed, and that would reach the next test without this reset.
        gInputMapper = cInputMapper{};
        gKeyState.Clear();
        m.Clear();
        m.yTimer = m.bTimer = m.suppressTimer = 0;
    }
    // Puts empty hooks back, so code that runs after this fixture no longer reads or writes World.
    void TearDown() override { SetInputGameHooks(cInputGameHooks{}); }

    // Static, so that its address can be passed as a plain callback. The user value it logs tells
    // which request was accepted.
    static void Note(std::uint32_t user) { World::callbacks.push_back(user); }

    // One frame: recordE as given, then the update.
    void Press(std::uint32_t pressed, std::uint32_t down = 0, float leftX = 0, float leftY = 0)
    {
        // The record starts from zero, so a button held in the previous frame is up again unless
        // the caller names it.
        gInputMapper.recordE = {};
        gInputMapper.recordE.pressed = pressed;
        // A button that is pressed is also down, so callers pass it once; the down argument is for
        // buttons held without a new press.
        gInputMapper.recordE.down = down | pressed;
        gInputMapper.recordE.leftX = leftX;
        gInputMapper.recordE.leftY = leftY;
        m.Update();
    }

    ActionPromptManager m;
};

TEST_F(PromptTest, BetterRequestsReplaceWorseOnes)
{
    // The two requests carry prompt kinds 1 and 2, so the slot shows which one survived. Equal
    // priorities keep the first, as with 7 and 7. A request whose user is the player's target can
    // win from below, 10 over 12. When the pending request is the one for the target, 16 from
    // another user still loses to its 3, and 17 wins.
    const struct {
        int firstPriority;
        std::uint32_t firstUser;
        int secondPriority;
        std::uint32_t secondUser;
        std::uint32_t target;
        bool replaced;
    } cases[] = {
        {5, 1, 7, 2, 0, true},
        {7, 1, 5, 2, 0, false},
        {7, 1, 7, 2, 0, false},
        {5, 1, 7, 0, 0, true},
        {12, 1, 10, 9, 9, true},   // names the player's target
        {12, 1, 20, 9, 9, true},
        {20, 1, 10, 9, 9, false},  // above 16 the target does not help
        {3, 9, 16, 2, 9, false},   // the pending request is for the target
        {3, 9, 17, 2, 9, true},
        {3, 0, 2, 0, 0, false},
    };
    for (const auto& c : cases) {
        m.Clear();
        World::target = c.target;
        m.Request(1, 1, c.firstPriority, nullptr, c.firstUser);
        m.Request(1, 2, c.secondPriority, nullptr, c.secondUser);
        EXPECT_EQ(m.slots[0].promptKind, c.replaced ? 2 : 1)
            << c.firstPriority << "/" << c.firstUser << " then " << c.secondPriority << "/" << c.secondUser;
    }
}

TEST_F(PromptTest, WouldTakeAnswersWhatARequestWouldDo)
{
    // A first priority of 0 means no request is made, so the last row asks about an empty slot.
    // Kind 10 belongs to slot 1, so priority 2 is enough there although slot 0 holds a 7.
    const struct {
        int firstPriority, secondKind, secondPriority;
        bool taken;
    } cases[] = {{5, 1, 7, true}, {7, 1, 7, false}, {7, 10, 2, true}, {0, 1, 1, true}};
    for (const auto& c : cases) {
        m.Clear();
        if (c.firstPriority > 0)
            m.Request(1, 1, c.firstPriority, nullptr, 1);
        EXPECT_EQ(m.WouldTake(c.secondKind, c.secondPriority, 2), c.taken) << c.firstPriority << " " << c.secondKind;
    }
    // Both slots are empty here, so the refusal comes from the player's hit points and not from a
    // rival request.
    World::hp = 0;
    m.Clear();
    EXPECT_FALSE(m.WouldTake(1, 5, 2));
}

TEST_F(PromptTest, RequestsNeedALivePlayerAndALiveTarget)
{
    // A refused request leaves conditionKind at 0, so the same slot serves for each refusal in
    // turn without a Clear between them.
    World::hp = 0;
    m.Request(1, 1, 5, nullptr, 1);
    EXPECT_EQ(m.slots[0].conditionKind, 0);
    World::hp = 10;
    World::player = 0;
    m.Request(1, 1, 5, nullptr, 1);
    EXPECT_EQ(m.slots[0].conditionKind, 0);
    World::player = 1;
    int obj = 0;
    World::retired = 1;
    m.RequestObj(1, 1, 5, nullptr, 1, &obj);
    EXPECT_EQ(m.slots[0].conditionKind, 0);
    World::retired = 0;
    m.RequestObj(10, 1, 5, nullptr, 1, &obj); // kinds 9..11 use slot 1
    EXPECT_EQ(m.slots[0].conditionKind, 0);
    EXPECT_EQ(m.slots[1].target, &obj);
}

TEST_F(PromptTest, ShowIsDisplayOnlyAndYieldsToBetterRequests)
{
    m.Request(1, 1, 10, nullptr, 1);
    // An equal priority, 10 against 10, does not displace the request. With 11 it does, and the
    // slot then holds condition kind 8 with always set.
    m.Show(3, 10);
    EXPECT_EQ(m.slots[0].promptKind, 1);
    m.Show(3, 11);
    EXPECT_EQ(m.slots[0].conditionKind, 8);
    EXPECT_EQ(m.slots[0].always, 1u);
    World::word2 = 0x40000000; // script control: only "always" requests count
    Press(Hw::kPadX | Hw::kPadA);
    EXPECT_TRUE(World::callbacks.empty());
    ASSERT_FALSE(World::hud.empty());
    EXPECT_EQ(World::hud[0], (std::pair<int, int>{kHudPromptShowA, 46}));
    EXPECT_EQ(m.slots[0].conditionKind, 0); // requests last one update
}

TEST_F(PromptTest, AcceptanceCallsBackMarksTheTargetAndPlaysTheCue)
{
    int obj = 0;
    m.RequestObj(1, 12, 5, &PromptTest::Note, 42, &obj);
    // The update inside Press marks the target as shown even though the button is wrong. It also
    // uses up the request, so it is made again before the next press.
    Press(Hw::kPadA); // action 4 is X: not accepted
    EXPECT_TRUE(World::callbacks.empty());
    EXPECT_EQ(World::shownFlags, 1);
    m.RequestObj(1, 12, 5, &PromptTest::Note, 42, &obj);
    Press(Hw::kPadX);
    EXPECT_EQ(World::callbacks, (std::vector<std::uint32_t>{42}));
    EXPECT_EQ(World::acceptedFlags, 1);
    EXPECT_EQ(World::se, (std::vector<int>{15}));
    m.Request(1, 15, 5, &PromptTest::Note, 43); // kind 15 plays no cue
    Press(Hw::kPadX);
    // The log still holds only the cue from kind 12.
    EXPECT_EQ(World::se.size(), 1u);
}

TEST_F(PromptTest, SkipAcceptsYAndBPressedCloseTogether)
{
    // The gap counts updates from the Y press to the B press. With 2 the frames are Y, nothing, B,
    // which is accepted; one more empty frame between them is too many.
    const struct {
        int gap;
        bool accepted;
    } cases[] = {{0, true}, {1, true}, {2, true}, {3, false}};
    for (const auto& c : cases) {
        m.yTimer = m.bTimer = 0;
        World::callbacks.clear();
        // Five idle updates keep the rows apart, more than the gap of 3 that is already refused,
        // so a press from one row cannot pair with the next.
        for (int i = 0; i < 5; ++i)
            Press(0);
        m.Request(2, 1, 5, &PromptTest::Note, 1);
        Press(c.gap == 0 ? std::uint32_t{Hw::kPadY | Hw::kPadB} : std::uint32_t{Hw::kPadY});
        for (int f = 1; f <= c.gap; ++f) {
            // The first request went with the update that saw Y, so each later frame needs its own
            // or there would be nothing to accept when B arrives.
            m.Request(2, 1, 5, &PromptTest::Note, 1);
            Press(f == c.gap ? std::uint32_t{Hw::kPadB} : 0u);
        }
        EXPECT_EQ(World::callbacks.size(), c.accepted ? 1u : 0u) << c.gap;
    }
    // The key bound to button 15 accepts too.
    gInputMapper.SetDefaults();
    World::callbacks.clear();
    gKeyState.SetPressed(kKeyR);
    m.Request(2, 1, 5, &PromptTest::Note, 2);
    // No pad button is pressed in this frame, so the callback comes from the key.
    Press(0);
    EXPECT_EQ(World::callbacks, (std::vector<std::uint32_t>{2}));
}

TEST_F(PromptTest, StickDirectionKinds)
{
    // The direction angle is atan2(-x, -y), with pad Y growing downwards: up is 0, left is pi/2
    // and right is -pi/2. The third row points up and to the right, about 60 degrees from up, so
    // it is not down. Kinds 15 and 19 both take up but go by different buttons, X and Y.
    const struct {
        int kind;
        float x, y;
        std::uint32_t held;
        bool accepted;
    } cases[] = {
        {16, 0.0f, 1000.0f, Hw::kPadX, true},   // straight down, a = pi
        {16, 0.0f, 1000.0f, 0, false},          // action not held
        {16, 866.02545f, -500.0f, Hw::kPadX, false},
        {15, 0.0f, -1000.0f, Hw::kPadX, true},  // up
        {17, 1000.0f, 0.0f, Hw::kPadX, true},   // right: a = -pi/2
        {18, -1000.0f, 0.0f, Hw::kPadX, true},  // left
        {18, 1000.0f, 0.0f, Hw::kPadX, false},
        {19, 0.0f, -1000.0f, Hw::kPadY, true},
        {15, 10.0f, -10.0f, Hw::kPadX, false},  // inside the dead area: no direction
    };
    for (const auto& c : cases) {
        World::callbacks.clear();
        m.Request(c.kind, 1, 5, &PromptTest::Note, 1);
        // Only down is set and pressed stays 0, so these kinds accept a button that is merely
        // held.
        gInputMapper.recordE = {};
        gInputMapper.recordE.down = c.held;
        gInputMapper.recordE.leftX = c.x;
        gInputMapper.recordE.leftY = c.y;
        m.Update();
        EXPECT_EQ(World::callbacks.size(), c.accepted ? 1u : 0u) << c.kind << " " << c.x << "," << c.y;
    }
    // Exactly at the 2.0943952 edge of "down" does not count.
    const float a = 2.0943952f;
    const float x = -std::sin(a) * 1000.0f, y = -std::cos(a) * 1000.0f;
    // Checks the test's own arithmetic: if rounding moved the angle off a, the case below would
    // test a point beside the edge and prove nothing about the edge itself.
    ASSERT_EQ(std::atan2(-x, -y), a);
    World::callbacks.clear();
    m.Request(16, 1, 5, &PromptTest::Note, 1);
    gInputMapper.recordE = {};
    gInputMapper.recordE.down = Hw::kPadX;
    gInputMapper.recordE.leftX = x;
    gInputMapper.recordE.leftY = y;
    m.Update();
    EXPECT_TRUE(World::callbacks.empty());
}

TEST_F(PromptTest, SuppressTimerHidesAndAcceptsNothing)
{
    m.suppressTimer = 5;
    std::vector<int> accepted;
    for (int update = 1; update <= 6; ++update) {
        World::callbacks.clear();
        World::hud.clear();
        m.Request(1, 1, 5, &PromptTest::Note, 1);
        Press(Hw::kPadX);
        if (!World::callbacks.empty())
            accepted.push_back(update);
        // The timer goes 5 to 4, 3, 2, 1 over the first four updates. While it is not zero the HUD
        // gets the suppress call alone, and the press is not accepted.
        if (update < 5) {
            EXPECT_EQ(World::hud, (std::vector<std::pair<int, int>>{{kHudPromptSuppress, 0}})) << update;
        }
    }
    // Counted down before the test: the fifth update evaluates again.
    EXPECT_EQ(accepted, (std::vector<int>{5, 6}));
}

TEST_F(PromptTest, EmptyFrameHidesTheShownPrompt)
{
    m.Request(1, 62, 5, nullptr, 1); // style 1
    Press(0);
    EXPECT_EQ(m.shownStyle, 1);
    // Drops the show call of the first update, so the log below holds just what the empty frame
    // sent. The hide goes to B because kind 62 was shown there.
    World::hud.clear();
    Press(0);
    EXPECT_EQ(World::hud, (std::vector<std::pair<int, int>>{{kHudPromptHideB, 0}}));
    EXPECT_EQ(m.shownStyle, ActionPromptManager::kNoStyle);
}

TEST_F(PromptTest, PromptKindsPickTheirHudCalls)
{
    using Calls = std::vector<std::pair<int, int>>;
    const struct {
        int kind;
        std::uint32_t pressed;
        Calls calls;
    } cases[] = {
        {3, 0, {{kHudPromptShowA, 46}}},
        {3, Hw::kPadX, {{kHudPromptShowA, 46}, {kHudPromptFlashA, 0}}},
        {95, 0, {{kHudPromptShowA, 16}, {kHudPromptSecondMarker, 0}}},
        {62, Hw::kPadA, {{kHudPromptShowB, 1}, {kHudPromptFlashB, 0}}},
        {74, 0, {{kHudPromptResetE, 0}}},
        {111, Hw::kPadR2, {{kHudPromptShowD, 13}, {kHudPromptFlashD, 0}}},
        {200, 0, {}}, // a kind outside 1..132 hides
        {14, 0, {{kHudPromptShowA, 41}}}, // unlisted kinds: icon 41
    };
    for (const auto& c : cases) {
        // With no style shown, a hide sends nothing, which is why kind 200 expects an empty list.
        // A style left from the row before could add a hide call.
        m.shownStyle = ActionPromptManager::kNoStyle;
        // No row presses Y, so no request is accepted, and the flash calls come from the prompt's
        // own button.
        m.Request(14, c.kind, 5, nullptr, 1); // condition 14 needs act(3): Y
        World::hud.clear();
        Press(c.pressed);
        EXPECT_EQ(World::hud, c.calls) << c.kind;
    }
}

// The button a kind shows is held while its pad bit is down in the active
// record, not only on the frame it is pressed.
TEST_F(PromptTest, AKindsButtonIsHeldWhileItsPadBitIsDown)
{
    // These button numbers are not the action numbers of the hook above: X is button 2 here but
    // action 4 there.
    const struct {
        int kind, button;
        std::uint32_t bit;
    } cases[] = {{1, 2, Hw::kPadX}, {6, 1, Hw::kPadB}, {62, 0, Hw::kPadA}, {65, 3, Hw::kPadY}, {111, 13, Hw::kPadR2}};
    for (const auto& c : cases) {
        EXPECT_EQ(ActionPromptManager::ButtonOf(c.kind), c.button) << c.kind;
        gInputMapper.recordE = Hw::cPadState{};
        EXPECT_FALSE(ActionPromptManager::IsButtonHeld(c.button)) << c.kind;
        gInputMapper.recordE.down = c.bit;
        EXPECT_TRUE(ActionPromptManager::IsButtonHeld(c.button)) << c.kind << " held past its press";
        // Sets every bit except the button's own, so a check that looked at a wider mask would
        // fail here.
        gInputMapper.recordE.down = ~c.bit;
        EXPECT_FALSE(ActionPromptManager::IsButtonHeld(c.button)) << c.kind << " other buttons";
    }
}

TEST_F(PromptTest, RequestsFromWorkerThreadsAreSafe)
{
    // Atomic because the workers read it while the main thread writes it. It ends them early once
    // the 500 updates are done.
    std::atomic<bool> stop{false};
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([this, t, &stop] {
            for (int i = 0; i < 2000 && !stop; ++i) {
                // The remainders vary condition kind, prompt kind and priority, so the workers hit
                // both slots with requests that win and requests that lose.
                m.Request(1 + (i % 12), 1 + i % 132, i % 30, &PromptTest::Note, static_cast<std::uint32_t>(t));
                m.Show(5, i % 7);
            }
        });
    }
    for (int i = 0; i < 500; ++i)
        m.Update();
    stop = true;
    for (std::thread& w : workers)
        w.join();
    // The order of the calls differs from run to run, so no result of the race is checked; only
    // that a Clear after the joins leaves slot 0 empty.
    m.Clear();
    EXPECT_EQ(m.slots[0].conditionKind, 0);
}

} // namespace
