// Room 0x1c0's strike and gun tutorials: the panel's pages, the waits on
// the player's tutorial words, the freezes and the drills.

#include "room/cR1c0.h"

#include "camera/CameraManager.h"
#include "enemy/em0000.h"
#include "enemy/em0010.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/InputPoll.h"
#include "obj/Player.h"
#include "obj/PlayerCore.h"
#include "obj/cGameObj.h"
#include "player/PlayerDrillWords.h"
#include "player/PlayerTutorialWords.h"
#include "render/filter/cFilterManager.h"
#include "room/OpeningRooms.h"
#include "scene/BattleEntries.h"
#include "scene/BattleServices.h"
#include "state/GameProgress.h"
#include "scene/RoomObjectParams.h"
#include "scene/RoomScriptLibrary.h"
#include "scene/ScenarioManager.h"
#include "scene/SceneManager.h"
#include "obj/SlowMotionManager.h"
#include "state/WeaponSetState.h"
#include "sound/SoundApi.h"
#include "ui/HintManager.h"
#include "ui/HudSwitches.h"
#include "ui/TutorialHud.h"
#include "ui/TutorialPanel.h"

namespace {

namespace Panel = TutorialPanel;
using OpeningRooms::kEm0000;

constexpr std::uint32_t kBlackT = 0xff000000;
// A drill round gets at most 300 passes, a dodge press resets the window to 60, and below 50
// further presses stop counting. Keep the lock limit under the dodge window, or a press would lock
// the button in the same pass.
constexpr int kDrillWindow = 300;
constexpr int kDodgeWindow = 60;
constexpr int kDodgeLockBelow = 50;
constexpr int kGunRetryFrames = 90;
constexpr int kSpecialMoveFrames = 60;
// The screen filter blends back to the room's look over this at the end.
constexpr float kTutorialFilterBlend = 30.0f;

// A zero or negative count returns at once, without giving up the frame.
void WaitT(int frames)
{
    if (frames > 0)
        ScenarioManager::Wait(frames);
}

// The buttons pressed this frame, as the tutorial's waits read them; the
// message windows read the same word as menu input.
std::uint32_t SysPadPressed()
{
    return gPadState[0].pressed;
}

std::uint32_t MenuInputBits()
{
    return SysPadPressed();
}

// The button is tested before the first wait, so a press in the current frame ends the wait at
// once. Two such waits on one button with no frame between them would both take the same press.
void WaitPadBit(std::uint32_t bit)
{
    while ((SysPadPressed() & bit) == 0)
        ScenarioManager::Wait(1);
}

void WaitMenuBit(std::uint32_t bit)
{
    while ((MenuInputBits() & bit) == 0)
        ScenarioManager::Wait(1);
}

void WaitPause()
{
    WaitPadBit(cR1c0::kPauseButton);
}

// The word comes by reference so that each pass reads its present value. It is not reset here once
// it turns nonzero.
void WaitWord(const std::int32_t& word)
{
    while (word == 0)
        ScenarioManager::Wait(1);
}

// Returns a reference into the player's drill words, so the callers' masks change the shared lock
// bits directly.
std::uint32_t& Locks()
{
    return PlayerDrillWords().tutorialLocks;
}

void Freeze()
{
    GameFlags::SetBits(cR1c0::kFreezeWord, cR1c0::kFreeze);
}

// The argument names the bits to leave alone, not the ones to clear: with keep 0x3, the mask
// handed to ClearBits is 0xfffffffc.
void Thaw(std::uint32_t keep)
{
    GameFlags::ClearBits(cR1c0::kFreezeWord, ~keep);
}

void SetTutorialGroups()
{
    SetRoomObjectDisplayParam(1, 4, cR1c0::kRoom);
    SetRoomObjectDisplayParam(0, 5, cR1c0::kRoom);
    SetRoomEffectGroupParam(1.0f, 4, cR1c0::kRoom);
}

em0000* QueuedEnemy0()
{
    return AsEm0000(GetQueuedEnemy(0));
}

} // namespace

// ---- the player's state

void cR1c0::ApplyTutorialPlayerState()
{
    if (gPlayer == nullptr || PlayerCharacterKind != 0 || IsGuidedTutorial() == 0)
        return;
    cPlayerTutorialWords& w = PlayerTutorialWords();
    cPlayerDrillWords& d = PlayerDrillWords();
    w.guideWordA = 1;
    HudSetTutorialMode(1);
    PlayerDangerCheckOn = 0;
    // Both pair words are turned on until kGunEnd is set; after that this method leaves them as
    // they are.
    if (!IsProgressFlagSet(kGunEnd))
        d.tutorialPairA = d.tutorialPairB = 1;
    d.tutorialGaugeWordA = w.tutorialGaugeWordB = w.tutorialGaugeWordC = 0;
}

// The strike task passes mode 0 and the gun task 6, but here it matters only whether the mode is
// zero. EndTutorial undoes the HUD switches, the room bit and the player words, so the two must
// stay paired.
void cR1c0::BeginTutorial(int mode)
{
    counterHighlightOff = 1;
    GameFlags::SetBits(kRoomWord, kRoomBit);
    SetHudCountersLocked(1);
    HudSetTutorialUi(1);
    HudSetSuppressed(1);
    statics.weaponsSaved = 0;
    SetRoomObjectDisplayParam(0, 2, kRoom);
    SetRoomCollisionParam(0, 2, kRoom);

    cPlayerTutorialWords& w = PlayerTutorialWords();
    cPlayerDrillWords& d = PlayerDrillWords();
    d.tutorialLocks |= 0x80;
    w.tutorialMoveWordA = d.tutorialMoveWordB = w.tutorialMoveWordC = 1;
    w.guideWordA = w.guideWordB = 1;
    PlayerDangerCheckOn = 0;
    d.tutorialGaugeWordA = w.tutorialGaugeWordB = w.tutorialGaugeWordC = 0;
    if (mode == 0) {
        // Lock trace for mode 0: 0x01 becomes 0x81 with the 0x80 set above, then 0x80 once bit 0x1
        // goes, then 0x8a. The steps later lift 0x2 and 0x8 one at a time.
        d.tutorialLocks = (d.tutorialLocks & ~0x1u) | 0x2u | 0x8u;
        d.tutorialPairA = d.tutorialPairB = 1;
    } else {
        d.tutorialLocks &= ~(0x1u | 0x2u | 0x8u | 0x20u);
        d.tutorialPairA = d.tutorialPairB = 1;
    }
    // Outside the guided tutorial the pair words set just above are taken back, whichever mode was
    // chosen.
    if (IsGuidedTutorial() == 0) {
        d.tutorialLocks &= ~0x20u;
        d.tutorialPairA = d.tutorialPairB = 0;
    }
    HudSetGaugeVisible(0);
    SoundBgmFadeTrack(0, 108, 0.5f, 120.0f, -655350.0f, 0.0f);
    PlayEventAndWait(1, mode == 0 ? 170 : 160);
    SetTutorialGroups();
    SetRoomEffectGroupParam(0.0f, 5, kRoom);
    // The first step calls ShowPage soon after this method returns, so the panel has to be loaded
    // by then.
    while (Panel::IsLoaded() == 0)
        ScenarioManager::Wait(1);
    HudSetDisabled(1);
}

void cR1c0::EndTutorial(int mode)
{
    SetProgressFlag(kSpawnerStop);
    SoundBgmFadeTrack(0, 108, 1.0f, 120.0f, -655350.0f, 0.0f);
    PlayEventAndWait(1, mode == 6 ? 162 : 161);
    SetTutorialGroups();

    cPlayerTutorialWords& w = PlayerTutorialWords();
    cPlayerDrillWords& d = PlayerDrillWords();
    // The mask 0x9f leaves 0x20 and 0x40 alone. After the strike drill those are already down:
    // 0xff loses 0x77 there and becomes 0x88, and this line then brings it to 0.
    d.tutorialLocks &= ~0x9fu;
    w.tutorialMoveWordA = d.tutorialMoveWordB = w.tutorialMoveWordC = 0;
    const int guided = IsGuidedTutorial();
    // In a guided run the pair words, guideWordA, the danger check and the gauge words keep their
    // tutorial values past the end of the tutorial.
    if (guided == 0) {
        d.tutorialPairA = d.tutorialPairB = 0;
        w.guideWordA = 0;
        PlayerDangerCheckOn = 1;
    }
    w.guideWordB = 0;
    if (guided == 0)
        d.tutorialGaugeWordA = w.tutorialGaugeWordB = w.tutorialGaugeWordC = 1;

    HudSetSuppressed(0);
    HudSetDisabled(0);
    HudSetGaugeVisible(1);
    counterHighlightOff = 0;
    GameFlags::ClearBits(kRoomWord, kRoomBit);
    SetHudCountersLocked(0);
    HudSetTutorialUi(0);
    FilterManager().SetBlendTime(kTutorialFilterBlend);
    FilterManager().RefreshArea(1);
}

// ---- the strike tutorial

void cR1c0::StrikeTutorialTask(int)
{
    SetProgressFlag(kStrikeBegun);
    HwDebugPrint("[cR1c0] strike tutorial\n");
    // The task bit is up just while BeginTutorial plays its event and waits for the panel, and
    // comes down before the lessons begin.
    GameFlags::SetBits(kControlWord, kTaskBit);
    BeginTutorial(0);
    GameFlags::ClearBits(kControlWord, kTaskBit);
    ScriptEndControl(static_cast<int>(0x80000000u));
    RunStrikeTutorial();
    BattleResultSeqStart(1);
    // RunStrikeTutorial takes script control again for its closing event and returns still holding
    // it. This call gives it back, after the battle result has been started.
    ScriptEndControl(0);
    WaitT(120);
    drillHintShown = 1;
    HintManager::Show(16);
}

void cR1c0::RunStrikeTutorial()
{
    tutorialRunning = 1;
    // The bit's state is saved here and written back at the end, so a change made to it during the
    // tutorial does not outlast it.
    savedGameFlag = GameFlags::Test(kTutorialWord, kTutorialBit) ? 1 : 0;
    // Without the chapter mark the three lessons are skipped and the drill alone is played.
    if (SceneManager::IsChapterMarked() != 0) {
        StepComboA();
        PlayStepClearEvent();
        StepComboB();
        PlayStepClearEvent();
        StepDodge();
        PlayStepClearEvent();
    }
    StrikeDrill();
    ScriptBeginControlWhenReady(0x40000000);
    ClearProgressFlag(kDrillRunning);
    EndTutorial(0);
    // EndTutorial leaves the pair words on in a guided run; this clears them in that case too.
    if (IsHardestFirstPlay() != 0)
        PlayerDrillWords().tutorialPairA = PlayerDrillWords().tutorialPairB = 0;
    SetProgressFlag(kStrikeEnd);
    tutorialRunning = 0;
    if (savedGameFlag != 0)
        GameFlags::SetBits(kTutorialWord, kTutorialBit);
    else
        GameFlags::ClearBits(kTutorialWord, kTutorialBit);
}

void cR1c0::StepComboA()
{
    // The enemy at entry 1 is held and kept from guarding while the first combo is practised. If
    // the lookup finds none, the step still runs.
    if (em0000* e = AsEm0000(OpeningRooms::FindPlaced(kEm0000, 1, kRoom))) {
        e->scriptHold = 1;
        e->scriptNoGuard = 1;
    }
    Panel::ShowPage(0);
    WaitWord(PlayerDrillWords().tutorialDoneA);
    Panel::MarkStep(0);
    WaitT(20);
    Panel::ShowClear();
    WaitT(120);
    Panel::ShowNextPrompt(1);
    WaitPause();
    Panel::Close(0);
}

void cR1c0::StepComboB()
{
    // BeginTutorial(0) put up locks 0x2 and 0x8. This step lifts the first and StepDodge the
    // second, so the moves open in the order they are taught.
    Locks() &= ~0x2u;
    Panel::ShowPage(1);
    WaitWord(PlayerDrillWords().tutorialDoneB);
    Panel::MarkStep(1);
    WaitT(20);
    Panel::ShowClear();
    WaitT(120);
    HudManagerResetAll();
    HudSetDisabled(1);
    WaitT(5);
    Panel::ShowPage(2);
    // The pause button is ignored for the page's first 240 frames.
    for (int frame = 0; frame < 240; ++frame)
        ScenarioManager::Wait(1);
    Panel::ShowNextPrompt(1);
    WaitPause();
    Panel::Close(1);
    WaitT(5);
    HudResetRequest = 1;
}

// Lets go of the queued em0000s and skips other enemies. PlayStepClearEvent holds them again, so a
// step that needs them moving must call this after that event.
void cR1c0::ClearTraineeMode()
{
    for (int n = 0; n < GetQueuedEnemyCount(); ++n)
        if (em0000* e = AsEm0000(GetQueuedEnemy(n)))
            e->scriptHold = 0;
}

void cR1c0::PlayStepClearEvent()
{
    ScriptBeginControlWhenReady(0x40000000);
    PlayEventAndWait(1, 160);
    Panel::Close(1);
    WaitT(70);
    for (int n = 0; n < GetQueuedEnemyCount(); ++n)
        if (em0000* e = AsEm0000(GetQueuedEnemy(n))) {
            e->scriptHold = 1;
            e->forceIdle = 0;
        }
    ScriptEndControl(static_cast<int>(0x80000000u));
}

// Lets the first queued enemy act until the dodge is possible, freezes the game, waits for the
// button, then starts the dodge by script.
void cR1c0::StepDodge()
{
    SetProgressFlag(kDrillRunning);
    Locks() &= ~0x8u;
    GameFlags::SetBits(kFreezeWord, kNoOffers);
    Panel::ShowPage(3);
    Panel::SetVisible(0);
    WaitT(180);
    Panel::OpenResult();
    while (Panel::IsResultDone() == 0)
        ScenarioManager::Wait(1);
    ClearTraineeMode();
    if (em0000* e = QueuedEnemy0())
        e->SetAction(cObj::kModeNormal, 15, 0, 0);
    cPlayerDrillWords& d = PlayerDrillWords();
    // All four conditions must hold in the same frame: the cue, the ready word, a player, and that
    // player on the ground. Freezing earlier would stop the game at a moment the dodge cannot
    // start from.
    while (d.dodgeCue == 0 || d.dodgeReady == 0 || gPlayer == nullptr || PlayerIsGrounded() == 0)
        ScenarioManager::Wait(1);
    Freeze();
    Panel::SetVisible(1);
    WaitPadBit(kDodgeButton);
    // The action is set before the thaw, so the player is already dodging when the game moves on.
    if (gPlayer != nullptr)
        gPlayer->SetAction(cObj::kModeNormal, 17, 0, 5);
    Panel::MarkStep(2);
    Thaw(kThawAll);
    Locks() &= ~(0x10u | 0x1u | 0x2u | 0x4u);
    WaitT(60);
    Panel::ShowClear();
    WaitT(120);
    Panel::ShowNextPrompt(1);
    WaitPause();
    ClearProgressFlag(kDrillRunning);
    Panel::Close(0);
}

void cR1c0::StrikeDrill()
{
    SetProgressFlag(kDrillRunning);
    HudSetDrillMode(1);
    Locks() &= ~0x8u;
    PlayerTutorialWords().drillWord = 0;
    GameFlags::SetBits(kFreezeWord, kNoOffers);

    // The places are taken once, before the first round, so each retry begins from the same spot
    // however far the fighters have moved.
    D3DXVECTOR4 playerAt(0, 0, 0, 1), playerAngles(0, 0, 0, 1), enemyAt(0, 0, 0, 1), enemyAngles(0, 0, 0, 1);
    if (gPlayer != nullptr) {
        playerAt = gPlayer->Position();
        playerAngles = gPlayer->Angles();
    }
    if (em0000* e = QueuedEnemy0()) {
        enemyAt = e->Position();
        enemyAngles = e->Angles();
    }
    Panel::ShowPage(4);
    Panel::SetVisible(0);
    WaitT(180);
    GameFlags::ClearBits(kFreezeWord, kNoOffers);
    // These bits add up to 0x7f. Each round then lifts 0x8 around WaitDrillHit alone, so the
    // player cannot dodge during the countdown or the retry.
    Locks() |= 0x1u | 0x2u | 0x4u | 0x10u | 0x20u | 0x8u | 0x40u;
    for (;;) {
        Panel::OpenResult();
        while (Panel::IsResultDone() == 0)
            ScenarioManager::Wait(1);
        Panel::SetVisible(1);
        if (em0000* e = QueuedEnemy0())
            e->SetAction(cObj::kModeNormal, 15, 0, 0);
        Locks() &= ~0x8u;
        const int hit = WaitDrillHit();
        Locks() |= 0x8u;
        if (hit != 0)
            break;
        Panel::PlayRetry();
        WaitT(60);
        // The first fade ends on black and the second starts from it; the reset between them is
        // therefore not seen.
        FadeScreenAndWaitEx(0, kBlackT, 60, 1);
        if (gPlayer != nullptr)
            gPlayer->SetPosRot(playerAt, playerAngles, 1);
        if (em0000* e = QueuedEnemy0()) {
            e->SetPosRot(enemyAt, enemyAngles, 1);
            e->SetAction(cObj::kModeNormal, 4, 0, 0);
        }
        Panel::SetVisible(0);
        Panel::CloseResult();
        FadeScreenAndWaitEx(kBlackT, 0, 60, 1);
    }
    Panel::MarkStep(3);
    if (em0000* e = QueuedEnemy0())
        e->scriptHold = 0;
    WaitT(20);
    Freeze();
    Panel::ShowClear();
    WaitT(80);
    ShowFinishMessage();
    Thaw(kThaw);
    Locks() &= ~(0x1u | 0x2u | 0x4u | 0x10u | 0x20u | 0x40u);
    Panel::ShowNextPromptQuiet(1);
    WaitPause();
    HudSetDrillMode(0);
    HudResetDrill();
    Panel::Close(1);
}

// Gives 1 when the dodge succeeds and 0 when the player is hit or the window runs out. The hit is
// tested first, so it wins if both show in one frame.
int cR1c0::WaitDrillHit()
{
    cPlayerDrillWords& d = PlayerDrillWords();
    int window = kDrillWindow;
    for (;;) {
        if (d.inHitReaction != 0)
            return 0;
        // Character kind 1 does not have its evadeSuccess word read; slow motion or evadeState 2
        // must show the success instead.
        if (SlowMotionManager::IsRunning() != 0 || (PlayerCharacterKind != 1 && d.evadeSuccess != 0) ||
            d.evadeState == 2) {
            WaitT(60);
            return 1;
        }
        // A press in the first pass turns 300 into 60, and the decrement makes it 59. Ten passes
        // later it is 49, the lock goes up and further presses are ignored, leaving the rest of
        // the window for the dodge to succeed.
        if ((d.tutorialLocks & 0x8u) == 0 && (SysPadPressed() & kDodgeButton) != 0)
            window = kDodgeWindow;
        --window;
        if (window <= 0)
            return 0;
        if (window < kDodgeLockBelow)
            d.tutorialLocks |= 0x8u;
        ScenarioManager::Wait(1);
    }
}

void cR1c0::ShowFinishMessage()
{
    Panel::OpenFinishMessage();
    WaitT(60);
    WaitMenuBit(kConfirm);
    Panel::CloseFinishMessage();
    Panel::SetVisible(1);
}

// ---- the gun tutorial

void cR1c0::GunTutorialTask(int)
{
    SetProgressFlag(kGunBegun);
    HwDebugPrint("[cR1c0] gun tutorial\n");
    GameFlags::SetBits(kControlWord, kTaskBit);
    WaitT(120);
    SoundPause(1, 0, 108);
    BeginTutorial(6);
    GameFlags::ClearBits(kControlWord, kTaskBit);
    ScriptEndControl(static_cast<int>(0x80000000u));
    RunGunTutorial();
    SetProgressFlag(kGunEnd);
    SetProgressFlag(kEv5eRead);
}

// Teaches in two stages: pair word A is cleared for the shot, then pair word B for the special
// move. It also gives script control back itself, so its task does not.
void cR1c0::RunGunTutorial()
{
    cPlayerDrillWords& d = PlayerDrillWords();
    tutorialRunning = 1;
    savedGameFlag = GameFlags::Test(kTutorialWord, kTutorialBit) ? 1 : 0;
    d.tutorialPairA = 0;
    d.tutorialLocks &= ~0x8u;
    ClearTraineeMode();

    Panel::ShowPage(5);
    WaitWord(d.tutorialShotDone);
    Panel::MarkStep(4);
    WaitT(80);
    Panel::ShowClear();
    WaitT(120);
    Panel::ShowNextPrompt(1);
    WaitPause();
    SetProgressFlag(kRingSpawner);
    Panel::Close(0);

    PlayStepClearEvent();
    ClearTraineeMode();
    d.tutorialPairB = 0;
    d.tutorialLocks |= 0x8u | 0x4u;

    Panel::ShowPage(6);
    Panel::SetVisible(0);
    Freeze();
    WaitT(180);
    Panel::OpenMessage();
    WaitT(60);
    WaitMenuBit(kConfirm);
    Panel::CloseMessage();
    Panel::SetVisible(1);
    Thaw(kThaw);

    statics.drillRetry = 0;
    // Each failed round returns 0 and is played again, with no limit on the number of tries.
    while (GunDrillRound() == 0) {
    }
    Panel::ShowPage(6);
    Panel::MarkStep(5);
    WaitT(10);
    Panel::ShowClear();
    WaitT(120);
    d.tutorialLocks &= ~(0x1u | 0x2u | 0x10u | 0x8u | 0x4u);
    while ((SysPadPressed() & kPauseButton) == 0)
        WaitSpecialMoveEnd();
    Panel::Close(1);
    ScriptBeginControlWhenReady(0x40000000);
    EndTutorial(6);
    EnemySetSetStandBy(2, 0);
    ScriptEndControl(0);
    tutorialRunning = 0;
    if (savedGameFlag != 0)
        GameFlags::SetBits(kTutorialWord, kTutorialBit);
    else
        GameFlags::ClearBits(kTutorialWord, kTutorialBit);
}

// Waits for a special move, explains it while frozen, and returns 1 if the player then keeps it up
// for 60 frames, or 0 if it ends sooner.
int cR1c0::GunDrillRound()
{
    cPlayerDrillWords& d = PlayerDrillWords();
    while (d.specialMoveActive == 0) {
        // After a failed round the count starts at 90, and page 6 comes back on the 90th pass. A
        // new special move ends this loop before then.
        if (statics.drillRetry > 0 && --statics.drillRetry <= 0) {
            statics.drillRetry = 0;
            Panel::ShowPage(6);
        }
        ScenarioManager::Wait(1);
    }
    CameraManager::MainCamera().SetControlMode(1);
    GameFlags::SetBits(kFreezeWord, kNoOffers);
    WaitT(60);
    Freeze();
    Panel::SetVisible(0);
    Panel::ShowClear();
    WaitT(120);
    Panel::OpenSpecialMessage(d.specialMoveSlot == 2 ? 1 : 0);
    WaitT(60);
    WaitMenuBit(kConfirm);
    Panel::CloseSpecialMessage();
    Panel::SetVisible(1);
    // Slot 2 asks for the foot button on page 10. Other slots keep the hand button, and slot 1
    // alone brings up page 9.
    std::uint32_t button = kHandSpecial;
    if (d.specialMoveSlot == 1) {
        Panel::ShowPage(9);
    } else if (d.specialMoveSlot == 2) {
        Panel::ShowPage(10);
        button = kFootSpecial;
    }
    WaitPadBit(button);
    GameFlags::ClearBits(kFreezeWord, kNoOffers);
    Thaw(kThaw);
    int frames = 0;
    // The test comes before the wait, so success is returned on the 61st pass, after 60 waited
    // frames with the move still active.
    while (d.specialMoveActive != 0) {
        if (++frames > kSpecialMoveFrames)
            return 1;
        ScenarioManager::Wait(1);
    }
    statics.drillRetry = kGunRetryFrames;
    Panel::PlayRetry();
    Panel::SetVisible(0);
    return 0;
}

// Keeps the page in step with the player's free practice: page 6 at rest, 9 or 10 during a move. A
// move still active after 60 passes has the camera mode set again and is then waited out.
void cR1c0::WaitSpecialMoveEnd()
{
    cPlayerDrillWords& d = PlayerDrillWords();
    for (int pass = 0; pass < 60; ++pass) {
        if (d.specialMoveActive == 0) {
            Panel::ShowPage(6);
            Panel::ShowNextPromptQuiet(1);
            WaitT(1);
            return;
        }
        Panel::ShowPage(d.specialMoveSlot == 2 ? 10 : 9);
        Panel::ShowNextPromptQuiet(1);
        WaitT(1);
    }
    CameraManager::MainCamera().SetControlMode(1);
    for (int frame = 0; d.specialMoveActive != 0; ++frame) {
        if (frame >= 61)
            Panel::ShowNextPromptQuiet(1);
        ScenarioManager::Wait(1);
    }
}
