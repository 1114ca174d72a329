// The shop room's technique trial: the player in the practice area with a
// practice em0000, the technique granted for the trial when not learned,
// the success element once the player performed it; ended by game button
// 0x200, back to the open technique dialog through ReturnToShop.

#include "room/cRf00.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "enemy/em0510.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "player/TrialWords.h"
#include "render/filter/cFilterManager.h"
#include "room/MenuRoomFades.h"
#include "room/OpeningRooms.h"
#include "scene/ComboManager.h"
#include "state/GameProgress.h"
#include "scene/RoomScriptLibrary.h"
#include "sound/SoundApi.h"
#include "ui/FrontUi.h"
#include "ui/HudSwitches.h"
#include "ui/PlayerHudFront.h"
#include "ui/ShopRoomScreens.h"
#include "ui/element/HudMenuInput.h"

#include <cmath>
#include <numbers>

namespace {

using namespace MenuRoomFades;

constexpr int kTrialSceneWord = 2, kTrialStateWord = 3;
constexpr std::uint32_t kTrialEventHold = 0x10000000u;
constexpr std::uint32_t kTrialBit = 4;
constexpr std::uint32_t kTrialEndButton = HudMenuInput::kButton9;
constexpr float kTrialGauge = 100.0f;
constexpr int kTrialVariant = 12;
// Counts from the defeat. Step 3 lowers 130 by one per update and spawns once the value is below
// 0, so the next enemy is tried on the 131st update after it.
constexpr int kTrialRespawnFrames = 130;
constexpr int kTrialFadeFrames = 33, kTrialFadeInFrames = 30, kTrialHoldFrames = 30;
constexpr float kTrialAhead = 3.0f, kTrialAbove = 6.0f;
constexpr int kTrialTitlePriority = 20, kTrialGuidePriority = 16, kTrialSuccessPriority = 21;
constexpr int kTrialCueTitle = 576, kTrialCueSuccess = 575;
// The one selectedItem value for which TrialSpawnEnemy leaves the spawn words and flags of
// ObjSpawnInfo at their defaults.
constexpr int kTrialNoSettings = 4;
const D3DXVECTOR4 kTrialPlayerAt(0.0f, -100.0f, 0.0f, 1.0f);
const D3DXVECTOR4 kTrialBackdropAt(8.0f, -100.0f, 0.0f, 1.0f);
const D3DXVECTOR4 kTrialEye(-5.8f, -97.24f, -0.39f, 1.0f);
const D3DXVECTOR4 kTrialTarget(0.0f, -98.72f, 0.07f, 1.0f);

// Technique -> its performed marks (-1 none).
struct cTrialMark {
    // One performed mark is enough when a technique lists two; -1 fills the unused place.
    int technique;
    int marks[2];
};
// Marks may be shared. Performing mark 10 counts for technique 23 and also for technique 3, which
// accepts 9 or 10; techniques 16 and 17 have the same two marks.
constexpr cTrialMark kTrialMarks[] = {
    {8, {0, -1}}, {10, {1, -1}}, {6, {2, -1}},  {7, {3, -1}},  {16, {4, 5}},  {17, {4, 5}},  {13, {6, -1}},
    {14, {7, -1}}, {15, {8, -1}}, {3, {9, 10}}, {23, {10, -1}}, {4, {11, -1}}, {18, {12, -1}},
};

// Techniques 16 and 17 are granted and taken back together: Partner(16) is 17, Partner(17) is 16,
// and any other number gives -1.
int Partner(int technique)
{
    return technique == 16 ? 17 : technique == 17 ? 16 : -1;
}

} // namespace

// Gives 1 when performed, 0 when listed but not yet performed and -1 when the technique has no
// row. TrialSuccessTest accepts 1 alone, so a technique without a row cannot show the success
// element.
int cRf00::TrialSucceeded(int technique)
{
    for (const cTrialMark& m : kTrialMarks) {
        if (m.technique != technique)
            continue;
        for (int mark : m.marks)
            if (mark >= 0 && PlayerTrial::IsPerformed(mark) != 0)
                return 1;
        return 0;
    }
    return -1;
}

// Undoes what step 1 of UpdateTrial granted. A technique the player already had leaves
// trialGranted at 0, so nothing is cleared for it, and a second call does nothing.
void cRf00::TakeBackTrialTechnique()
{
    if (trialGranted == 0 || trialTechnique == -1)
        return;
    // For technique 16 this visits 16 and 17; for technique 8 it visits 8 and then -1, which is
    // skipped.
    for (int n : {trialTechnique, Partner(trialTechnique)}) {
        if (n == -1)
            continue;
        cGameProgress::ClearFlagSet3(n);
        cGameProgress::ClearFlagSet3Next(n);
    }
    // Logged before the reset below, which would make the number -1.
    HwDebugPrint("[Rf00] technique %d taken back", trialTechnique);
    trialGranted = 0;
    trialTechnique = -1;
}

// Places the enemy in front of the player and stores it in trialEnemy. If there is no player or
// the creation fails, trialEnemy stays empty and step 3 calls this again on its next update.
void cRf00::TrialSpawnEnemy()
{
    if (gPlayer == nullptr)
        return;
    const float yaw = gPlayer->Angles().y;
    ObjSpawnInfo info;
    // Ahead along the player's own facing (its rotation matrix).
    gPlayer->GetPointAlongAngle(&info.position, kTrialAhead, 0.0f);
    // Raised after the point ahead is computed, since that call writes the position.
    info.position.y += kTrialAbove;
    info.position.w = 1.0f;
    // Half a turn from the player's yaw, so the enemy faces the player: a yaw of 0 gives -pi.
    info.angles[1] = yaw - std::numbers::pi_v<float>;
    info.variant = kTrialVariant;
    if (selectedItem != kTrialNoSettings) {
        info.spawnWordA = 1;
        info.spawnWordB = 0;
        info.spawnFlags = 7;
    }
    cObj* enemy = OpeningRooms::Create(kEm0000, &info);
    trialEnemy.Set(enemy);
    HwDebugPrint("[Rf00] practice enemy %s (variant %d%s)", enemy != nullptr ? "placed" : "refused", kTrialVariant,
                 selectedItem != kTrialNoSettings ? ", practice settings" : "");
}

// An open success element blocks the test, so the cue is not repeated while the mark stays
// performed. Step 10 clears the pointer for the next trial.
void cRf00::TrialSuccessTest()
{
    if (trialSuccessWork != nullptr || TrialSucceeded(selectedItem) != 1)
        return;
    trialSuccessWork = UiStandIn::Open(ShopRoomIds::kTrialSuccess, kTrialSuccessPriority);
    PlayCue("room", kTrialCueSuccess);
    HwDebugPrint("[Rf00] technique %d performed", selectedItem);
}

// Steps 0 and 1 fade out and set the practice area up, 2 and 3 run it, and 10 undoes the setup
// before kStateReturn. savedVitality and savedGauge are restored here but not filled here, so they
// must be set before this state is entered.
void cRf00::UpdateTrial()
{
    const int t = selectedItem;
    switch (stateStep) {
    case 0: {
        countdown = kTrialHoldFrames;
        // The old fade has to go before its handle is overwritten by the new one.
        Remove(ShopHoldFade);
        ShopHoldFade = ToBlack(kTrialFadeFrames, 1);
        const D3DXVECTOR4& e = CameraManager::GetEye(0);
        const D3DXVECTOR4& g = CameraManager::GetTarget(0);
        // Saved before step 1 moves the camera. The field of view is not kept because the trial
        // does not change it; the arrays are the same ones the boss fight uses.
        savedEye[0] = e.x, savedEye[1] = e.y, savedEye[2] = e.z, savedEye[3] = e.w;
        savedTarget[0] = g.x, savedTarget[1] = g.y, savedTarget[2] = g.z, savedTarget[3] = g.w;
        // The same bit of word 2 that Achievements.cpp tests as kTechniquesHeld, so the technique
        // achievements cannot pass during a trial. It is set one step before the technique is
        // granted and cleared after it has been taken back; both orders matter.
        GameFlags::SetBits(kTrialSceneWord, kTrialBit);
        SoundBgmTrackFadeOut(0, gGameProgress.variantClass == 1 ? 41 : 2, 0.0f);
        stateStep = 1;
        return;
    }
    case 1:
        if (!CountedPast())
            return;
        FilterManager().SetMode(0);
        SoundBgmFadeTrack(0, 56, 0.0f, 30.0f, kSoundRampFromCurrent, 0.0f);
        // The number must be chosen as in step 0, so that the track faded out there is the one
        // paused here: 41 for variant class 1, otherwise 2.
        SoundPause(1, 0, gGameProgress.variantClass == 1 ? 41 : 2);
        cGameProgress::SetGauge(kTrialGauge);
        if (gPlayer != nullptr)
            gPlayer->Enable();
        // Step 10 sets switches 0 to 3 to the opposite values.
        PlayerTrial::SetSwitch(0, 1);
        PlayerTrial::SetSwitch(1, 1);
        PlayerTrial::SetSwitch(2, 0);
        PlayerTrial::SetSwitch(3, 0);
        PlayerTrial::SetSwitch(4, 0);
        {
            ObjSpawnInfo info;
            info.position = kTrialBackdropAt;
            trialBackdrop.Set(OpeningRooms::Create(kEt1001, &info));
        }
        HudSystem::SetLayerVisible(kHudLayer, 0);
        HudSystem::SetLayerVisible(kTrialHudLayer, 1);
        em0510::SetAllDisabled(1);
        // Granted only when the flag is not set yet. trialTechnique remembers the number, so the
        // clean-up does not depend on selectedItem.
        if (cGameProgress::TestFlagSet3(t) == 0) {
            trialGranted = 1;
            trialTechnique = t;
            cGameProgress::SetFlagSet3(t);
            if (Partner(t) != -1)
                cGameProgress::SetFlagSet3(Partner(t));
            HwDebugPrint("[Rf00] technique %d granted for the trial", t);
        }
        // The practice area lies 100 units below the spot where ReturnToShop puts the player.
        PlacePlayerAt(kTrialPlayerAt.x, kTrialPlayerAt.y, kTrialPlayerAt.z, 0.0f, 0);
        ScriptEndControl(0);
        CameraManager::MainCamera().SetScriptView(kTrialEye, kTrialTarget, nullptr);
        ShopDialog::HideDescription(screens[kTechniqueDialog]);
        if (trialTitleWork == nullptr) {
            trialTitleWork = UiStandIn::Open(ShopRoomIds::kTrialTitle, kTrialTitlePriority);
            if (trialTitleWork != nullptr)
                trialTitleWork->SetValue(t);
            PlayCue("room", kTrialCueTitle);
        }
        if (trialGuideWork == nullptr)
            trialGuideWork = UiStandIn::Open(ShopRoomIds::kTrialGuide, kTrialGuidePriority);
        trialPadMode = HudInputDevice;
        PlayerHud::StepOverlay(0, 1);
        ComboManager::FreezeScoring();
        HudSetDisabled(1);
        HudSystem::CloseButtonGuide(0);
        GameFlags::SetBits(kTrialStateWord, kTrialEventHold);
        // Everything above happens behind the black fade; removing it and fading in comes last.
        Remove(ShopHoldFade);
        FadeIn(kTrialFadeInFrames);
        HwDebugPrint("[Rf00] trial of technique %d begins", t);
        stateStep = 2;
        return;
    case 2:
        CameraManager::MainCamera().SetControlMode(1);
        stateStep = 3;
        return;
    case 3:
        em0510::SetAllDisabled(1);
        // Refilled on each update, so the gauge cannot run out while practising.
        cGameProgress::SetGauge(kTrialGauge);
        if (countdown >= 0)
            --countdown;
        // Spawns only while no enemy is held. On the first pass countdown is what the fade wait
        // left behind; after a defeat it is the respawn time.
        if (countdown < 0 && trialEnemy.Get() == nullptr)
            TrialSpawnEnemy();
        if (cObj* enemy = trialEnemy.Get(); enemy != nullptr && static_cast<cGameObj*>(enemy)->IsDefeated() != 0) {
            // The handle must be emptied here, or the spawn test above would go on seeing an
            // enemy.
            trialEnemy.Set(nullptr);
            countdown = kTrialRespawnFrames;
            HwDebugPrint("[Rf00] practice enemy defeated");
        }
        TrialSuccessTest();
        // Runs after the success test, so a technique performed on the update of the button press
        // still counts.
        if ((HudMenuTrigger & kTrialEndButton) != 0) {
            GameFlags::ClearBits(kTrialStateWord, kTrialEventHold);
            SoundResume(1);
            countdown = kTrialHoldFrames;
            ShopHoldFade = ToBlack(kTrialFadeFrames, 1);
            PlayCue("core", 30);
            stateStep = 10;
        }
        return;
    case 10:
        if (!CountedPast())
            return;
        // Restored while the screen is still black, together with the gauge that step 3 kept full.
        if (gPlayer != nullptr)
            gPlayer->hp = savedVitality;
        gGameProgress.gauge = savedGauge;
        TakeBackTrialTechnique();
        PlayerTrial::SetSwitch(0, 0);
        PlayerTrial::SetSwitch(1, 0);
        PlayerTrial::SetSwitch(2, 1);
        PlayerTrial::SetSwitch(3, 1);
        // An enemy still alive is retired before its handle is emptied, since nothing here could
        // reach it afterwards.
        if (cObj* enemy = trialEnemy.Get())
            enemy->Retire();
        trialEnemy.Set(nullptr);
        UiStandIn::Close(trialTitleWork);
        trialTitleWork = nullptr;
        UiStandIn::Close(trialSuccessWork);
        trialSuccessWork = nullptr;
        ComboManager::UnfreezeScoring();
        HudSetDisabled(0);
        Remove(ShopHoldFade);
        FadeIn(kTrialFadeInFrames);
        ShopDialog::ShowDescription(screens[kTechniqueDialog]);
        HudSystem::ShowButtonGuide(4, 240, 0.0f);
        GameFlags::ClearBits(kTrialSceneWord, kTrialBit);
        HudSystem::SetLayerVisible(kTrialHudLayer, 0);
        CameraManager::MainCamera().SetScriptView(
            D3DXVECTOR4(savedEye[0], savedEye[1], savedEye[2], savedEye[3]),
            D3DXVECTOR4(savedTarget[0], savedTarget[1], savedTarget[2], savedTarget[3]), nullptr);
        SoundBgmFadeTrack(0, 56, 1.0f, 30.0f, kSoundRampFromCurrent, 0.0f);
        HwDebugPrint("[Rf00] trial ends");
        state = kStateReturn;
        stateStep = 0;
        return;
    default: return;
    }
}

// Shared way back into the menu. It retires the trial's backdrop if there is one, shows the HUD
// layer and the extra list, and returns the player to the origin.
void cRf00::ReturnToShop()
{
    if (cObj* backdrop = trialBackdrop.Get())
        backdrop->Retire();
    trialBackdrop.Set(nullptr);
    HudSystem::SetLayerVisible(kHudLayer, 1);
    ShopList::SetVisible(screens[kExtraList], 1);
    PlacePlayerAt(0.0f, 0.0f, 0.0f, 0.0f, 0);
    // Takes back the control that the trial gave the player with ScriptEndControl.
    ScriptBeginControl(0);
    state = kStateMenu;
    stateStep = 0;
    HwDebugPrint("[Rf00] back to the shop: mode %d", menuMode);
}
