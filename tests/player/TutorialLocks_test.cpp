// The tutorials' words on the fixture player: each lock bit holds its own
// group of actions and no other; the strings' last presses, the shooting
// stance's shots and the open dodge raise the words the tutorials wait on;
// the in-game menu stays shut while any lock holds.

#include "KickFixture.h"

#include "obj/Player.h"
#include "player/PlayerDrillWords.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

constexpr int kTechFreeSwitch = 22;

struct TutorialLocksTest : ::testing::Test {
    player_test::cHandWorld w;
    pl0000* p = nullptr;

    void SetUp() override
    {
        PlayerDrillWords() = cPlayerDrillWords{};
        ASSERT_TRUE(w.MakeWith(player_test::KickMotionPack()));
        p = w.p;
        ASSERT_EQ(gPlayer, p);
    }
    void TearDown() override { PlayerDrillWords() = cPlayerDrillWords{}; }
    static std::uint32_t B(int n) { return cGameProgress::GetActionButtons(n); }
    void Frame(std::uint32_t down = 0) { w.Frame(down); }
    // Back to standing still on the ground with nothing pending.
    void Settle()
    {
        p->Position() = p->previousPosition = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        p->groundFlag = 1;
        p->mVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        p->SetAction(pl0000::kModeNormal, 0, 0, 0);
        p->ResetCombo(0);
        p->followUpTimer = 0.0f;
        p->mJumpCooldown = 0.0f;
        p->mJumpCount = 0;
        p->mDodgeCount = 0;
        p->shootTimer = 0.0f;
        for (int i = 0; i < 4; ++i)
            p->windows.Window(i) = 0;
        WeaponSetState& sets = gGameProgress.weaponSets;
        sets.SetBothSets(0);
        for (int f = 0; f < 3; ++f)
            Frame();
    }
    // A string's press, then frames until the next press goes on with it:
    // the hand hit's follow-through, the kick's cancel window.
    void Press(int button)
    {
        Frame(B(button));
        for (int f = 0; f < 60 && (button == 0 ? p->step < 4 : !(p->step >= 1 && p->motion.seq.TestFlagA(4) != 0));
             ++f)
            Frame();
    }
    std::string Where() const
    {
        return "action " + std::to_string(p->action) + " p" + std::to_string(p->parameter) + " step " +
               std::to_string(p->step) + " node " + std::to_string(p->mComboNode);
    }
};

TEST_F(TutorialLocksTest, EachLockBitHoldsItsGroupAndNoOther)
{
    struct cGroup {
        const char* name;
        std::uint32_t bit;  // with the bits of its button
        int button;
        std::function<void(pl0000&)> prepare;
        std::function<bool(const pl0000&)> started;
    };
    const cGroup groups[] = {
        {"hand strike", pl0000::kTutorialLockHand, 0, nullptr, [](const pl0000& q) { return q.action == 55; }},
        {"foot strike", pl0000::kTutorialLockFoot, 1, nullptr, [](const pl0000& q) { return q.action == 78; }},
        {"shooting stance", pl0000::kTutorialLockGuns, 2, nullptr, [](const pl0000& q) { return q.action == 2; }},
        {"dodge", pl0000::kTutorialLockDodge, 8, nullptr, [](const pl0000& q) { return q.action == 17; }},
        {"jump", pl0000::kTutorialLockJump, 3, nullptr, [](const pl0000& q) { return q.action == 11; }},
        // The hand press after a partner's follow-up offer is the follow-up
        // move, not the string.
        {"special move", pl0000::kTutorialLockSpecial | pl0000::kTutorialLockHand, 0,
         [](pl0000& q) { q.followUpTimer = 10.0f; }, [](const pl0000& q) { return q.action != 0 && q.action != 55; }},
        {"weapon change", pl0000::kTutorialLockWeaponChange, 7,
         [](pl0000&) { cGameProgress::SetFlagSet3(kTechFreeSwitch); },
         [](const pl0000&) {
             const WeaponSetState& s = gGameProgress.weaponSets;
             return s.GetRequestedSet() != 0 || s.GetActiveSet() != 0;
         }},
        {"lock-on", pl0000::kTutorialLockLockOn, 5, nullptr, [](const pl0000& q) { return q.mLockOnHeld == 1; }},
    };
    const std::uint32_t words[] = {0u, 0x1u, 0x2u, 0x4u, 0x8u, 0x10u, 0x20u, 0x40u, 0x80u};
    for (std::uint32_t locks : words)
        for (const cGroup& g : groups) {
            SCOPED_TRACE(std::string(g.name) + " under locks " + std::to_string(locks));
            PlayerDrillWords().tutorialLocks = 0;
            Settle();
            ASSERT_EQ(p->action, 0) << Where();
            if (g.prepare)
                g.prepare(*p);
            PlayerDrillWords().tutorialLocks = locks;
            Frame(B(g.button));
            EXPECT_EQ(g.started(*p), (locks & g.bit) == 0) << Where();
        }
}

TEST_F(TutorialLocksTest, TheStringsLastPressesRaiseTheirDoneWords)
{
    struct cCase {
        const char* name;
        int button;
        int presses;
        int lastAction;
    };
    // The hand string ends at its fifth press (the barrage), the foot
    // string at its third kick.
    const cCase cases[] = {{"hand", 0, 5, 67}, {"foot", 1, 3, 78}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerDrillWords() = cPlayerDrillWords{};
        Settle();
        for (int n = 1; n <= c.presses; ++n) {
            SCOPED_TRACE(n);
            Press(c.button);
            const bool last = n == c.presses;
            if (last) {
                EXPECT_EQ(p->action, c.lastAction) << Where();
            }
            EXPECT_EQ(PlayerDrillWords().tutorialDoneA, c.button == 0 && last ? 1 : 0) << Where();
            EXPECT_EQ(PlayerDrillWords().tutorialDoneB, c.button == 1 && last ? 1 : 0) << Where();
        }
    }

    // A string mixing the buttons finishes neither: punch, then kicks.
    PlayerDrillWords() = cPlayerDrillWords{};
    Settle();
    Press(0);
    for (int n = 0; n < 3; ++n)
        Press(1);
    EXPECT_EQ(PlayerDrillWords().tutorialDoneA, 0);
    EXPECT_EQ(PlayerDrillWords().tutorialDoneB, 0);
}

TEST_F(TutorialLocksTest, ShotsOfTheShootingStanceRaiseTheShotWord)
{
    // The hand string's own shots are not the gun drill's.
    for (int n = 0; n < 4; ++n)
        Press(0);
    EXPECT_EQ(PlayerDrillWords().tutorialShotDone, 0);

    // The stance aims the slot objects' guns.
    Settle();
    p->InitWeapons();
    ASSERT_NE(p->mSlotObj[0], nullptr);
    p->mSlotAim[1][0].mGunKind = 9;
    int frames = 0;
    for (; frames < 60 && PlayerDrillWords().tutorialShotDone == 0; ++frames)
        Frame(B(2));
    EXPECT_EQ(p->action, 2) << Where();
    EXPECT_EQ(PlayerDrillWords().tutorialShotDone, 1) << "no shot in " << frames << " frames";
}

TEST_F(TutorialLocksTest, TheDodgeIsReadyOnTheGroundWhileUnlocked)
{
    Settle();
    EXPECT_EQ(PlayerDrillWords().dodgeReady, 1);

    PlayerDrillWords().tutorialLocks = pl0000::kTutorialLockDodge;
    Frame();
    EXPECT_EQ(PlayerDrillWords().dodgeReady, 0) << "locked";
    PlayerDrillWords().tutorialLocks = 0;
    Frame();
    EXPECT_EQ(PlayerDrillWords().dodgeReady, 1);

    // In the air: not ready.
    p->Position() = p->previousPosition = D3DXVECTOR4(0.0f, 40.0f, 0.0f, 1.0f);
    p->groundFlag = 0;
    p->SetAction(pl0000::kModeNormal, pl0000::kActionFall, 0, 2);
    Frame();
    Frame();
    EXPECT_EQ(PlayerDrillWords().dodgeReady, 0) << Where();
}

TEST_F(TutorialLocksTest, TheMenuStaysShutWhileATutorialHoldsAnyLock)
{
    EXPECT_EQ(p->CanOpenMenu(), 1);
    for (std::uint32_t bit = 0x1; bit <= 0x80; bit <<= 1) {
        PlayerDrillWords().tutorialLocks = bit;
        EXPECT_EQ(p->CanOpenMenu(), 0) << bit;
    }
    PlayerDrillWords().tutorialLocks = 0;
    EXPECT_EQ(p->CanOpenMenu(), 1);
}

} // namespace
