// The shop room's extra-boss fight: the start event, the battle against
// em0510 at the hardest difficulty and the end event with its reward.

#include "room/cRf00.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "enemy/em0510.h"
#include "event/EventSystem.h"
#include "hit/ColGroupSets.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "render/FadeManager.h"
#include "room/CourseServices.h"
#include "room/OpeningRooms.h"
#include "scene/BattleEntries.h"
#include "scene/BattleResults.h"
#include "scene/BattleServices.h"
#include "state/GameProgress.h"
#include "scene/ItemInventory.h"
#include "scene/RoomObjectParams.h"
#include "scene/RoomScriptLibrary.h"
#include "ui/FrontUi.h"
#include "ui/ShopRoomScreens.h"
#include "ui/mess/cMessPlayer.h"

namespace {

constexpr int kRodanSceneWord = 2, kRodanStateWord = 3;
// Kept in word 3 from the first step of UpdateRodanStart to the last step of UpdateRodanEnd, so it
// spans both events and the battle between them.
constexpr std::uint32_t kRodanEventHold = 0x10000000u;
// Tested in word 2, not in the word that takes kRodanEventHold; this code reads it and does not
// write it.
constexpr std::uint32_t kRodanEventPlaying = 0x400000u;
constexpr int kRodanRoomEffect = 5;
constexpr int kRodanCurrentRoom = -2;
constexpr int kRodanDifficulty = 4;
constexpr int kRodanVerse = 90;
constexpr int kRodanRewardWeapon = 18, kRodanRewardItem = 13;
constexpr int kRodanSubtitleMode = 250;
constexpr std::uint32_t kRodanWhite = 0xffffffffu;
constexpr int kRodanWaitNamed = 600;
constexpr std::uint32_t kRodanQueryMask = 0x20000u;

// The two waits without a limit (the boss's arrival and its defeat) are
// ended by the scene reset; one named in the log once it has lasted.
void NoteLongWait(int& frames, const char* what)
{
    // Equality rather than a minimum makes the line print once, on the 600th call, while the count
    // runs on. The steps that wait set waitFrames to 0 beforehand, so each wait gets its own line.
    if (++frames == kRodanWaitNamed)
        HwDebugPrint("[Rf00] still waiting for %s after %d frames", what, kRodanWaitNamed);
}

// Polled by the step that follows each PlayEventLogged. The step that starts an event returns at
// once, so the first poll falls on a later update.
bool RodanEventPlaying()
{
    return GameFlags::Test(kRodanSceneWord, kRodanEventPlaying);
}

// Copies the components out because GetEye and GetTarget return references and the view is needed
// again much later, after two events and a battle. UpdateRodanEnd builds its vectors from these
// arrays.
void SaveView(float (&eye)[4], float (&target)[4], float& fov)
{
    cCamera& camera = CameraManager::MainCamera();
    const D3DXVECTOR4& e = CameraManager::GetEye(0);
    const D3DXVECTOR4& t = CameraManager::GetTarget(0);
    eye[0] = e.x, eye[1] = e.y, eye[2] = e.z, eye[3] = e.w;
    target[0] = t.x, target[1] = t.y, target[2] = t.z, target[3] = t.w;
    fov = camera.GetFovy();
}

} // namespace

// Step 0 prepares the room and starts event 160; step 1 waits for it to end and hands over to
// UpdateRodanBattle.
void cRf00::UpdateRodanStart()
{
    switch (stateStep) {
    case 0:
        GameFlags::SetBits(kRodanStateWord, kRodanEventHold);
        // UpdateRodanEnd sets this same pair again. The battle in between uses kRoom for 0 and
        // kBattleRoom for 1.
        SetRoomLayerParamAll(0, kBackRoom);
        SetRoomLayerParamAll(1, kRoom);
        // Taken before the event starts, so the view kept is the one the player had in the shop.
        SaveView(savedEye, savedTarget, savedFov);
        HudSystem::CloseButtonGuide(0);
        HudSystem::SetLayerVisible(kHudLayer, 0);
        if (gPlayer != nullptr)
            gPlayer->Enable();
        PlayEventLogged(160, false);
        stateStep = 1;
        return;
    case 1:
        if (RodanEventPlaying())
            return;
        // stateStep is shared by the states and has to be reset together with state. Left at 1, it
        // would match no case in UpdateRodanBattle and the fight would sit in its default branch.
        state = kStateRodanBattle;
        stateStep = 0;
        return;
    default: return;
    }
}

// Runs in four stretches: wait for the boss (0, 10), play event 192 (11), fight until the defeat
// (12), then show the results and undo the battle settings (13 to 18). Steps that wait return
// without touching stateStep, so they can be called any number of times.
void cRf00::UpdateRodanBattle()
{
    switch (stateStep) {
    case 0:
        // Lifts the hold on the boss's placement; UpdateRodanEnd puts it back with 1.
        SetPlacementHoldById(kEm0510, 0, kRodanCurrentRoom);
        waitFrames = 0;
        stateStep = 10;
        [[fallthrough]];
    case 10: {
        // Looked up afresh on each update. Nothing of the battle is set up until the boss is
        // found, so the block below runs once.
        cObj* boss = OpeningRooms::FindPlaced(kEm0510, -1, kRoom);
        if (boss == nullptr) {
            NoteLongWait(waitFrames, "the boss to appear");
            return;
        }
        SetRoomLayerParamAll(1, kBattleRoom);
        ColGroupSets::SetQueryMask(kRodanQueryMask);
        cGameProgress::SetDifficulty(kRodanDifficulty);
        if (gPlayer != nullptr)
            gPlayer->Position() = D3DXVECTOR4(0.0f, -495.0f, 0.0f, 1.0f);
        // UpdateTrial sets this to 1 and does not set it back, so the fight clears it itself.
        em0510::SetAllDisabled(0);
        em0510::ClearCompanionMark();
        ShopList::SetVisible(screens[kExtraList], 0);
        HudSystem::SetLayerVisible(kHudLayer, 0);
        SetRoomEffectParam(1, kRodanRoomEffect, -1);
        SetRoomLayerParamAll(0, kRoom);
        // Control stays with the script while event 192 plays; step 11 gives it back with
        // ScriptEndControl.
        ScriptBeginControl(0);
        GameFlags::SetBits(kRodanStateWord, kRodanEventHold);
        PlayEventLogged(192, false);
        UiFlow::SetMenuAllowed(1);
        HwDebugPrint("[Rf00] boss fight: difficulty %d", kRodanDifficulty);
        stateStep = 11;
        return;
    }
    case 11:
        if (RodanEventPlaying())
            return;
        // Set again only after the event, having been cleared in step 10 before it began.
        em0510::SetCompanionMark();
        ScriptEndControl(0);
        StartVerseRow(FindVerseRowByNumber(kRodanVerse));
        SetBattleFlag7(1);
        waitFrames = 0;
        stateStep = 12;
        return;
    case 12: {
        // Ended only by the boss's defeat, or by the scene reset (a game over).
        cGameObj* boss = OpeningRooms::FindPlaced(kEm0510, -1, kRoom);
        // A boss that cannot be found counts as not yet defeated, so a failed lookup does not end
        // the fight.
        if (boss == nullptr || boss->IsDefeated() == 0) {
            NoteLongWait(waitFrames, "the boss's defeat");
            return;
        }
        HwDebugPrint("[Rf00] boss defeated");
        CourseServices::FinishSequenceStart(1);
        stateStep = 13;
        return;
    }
    // Lets one update pass between the start of the finish sequence and the result flags.
    case 13: stateStep = 14; return;
    case 14:
        BattleResultSeqSetFlags();
        SetBattleFlag7(0);
        countdown = 40;
        stateStep = 15;
        return;
    case 15:
        if (!CountedDown())
            return;
        // The handle goes into ShopHoldFade, the variable through which the trial also removes its
        // fades.
        ShopHoldFade = cFadeManager::Set(0, 0, kRodanWhite, 60, cFadeManager::kHold, 0, 123, -1);
        stateStep = 16;
        return;
    case 16:
        // The menu stays allowed until the result sequence is idle; step 17 then withdraws what
        // step 10 allowed.
        if (IsBattleResultSeqIdle() == 0)
            return;
        stateStep = 17;
        return;
    case 17:
        UiFlow::SetMenuAllowed(0);
        countdown = 5;
        stateStep = 18;
        return;
    case 18:
        if (!CountedDown())
            return;
        SetRoomLayerParamAll(1, kRoom);
        SetRoomEffectParam(0, kRodanRoomEffect, -1);
        // -1 means there is no saved difficulty to restore. Any other value replaces the 4 set for
        // the fight.
        if (ShopSavedDifficulty != -1)
            cGameProgress::SetDifficulty(ShopSavedDifficulty);
        state = kStateRodanEnd;
        stateStep = 0;
        return;
    default: return;
    }
}

// Plays event 161, then pays the reward, restores the saved view and leaves for kStateReturn.
void cRf00::UpdateRodanEnd()
{
    switch (stateStep) {
    case 0:
        SetRoomLayerParamAll(0, kBackRoom);
        SetRoomLayerParamAll(1, kRoom);
        SetPlacementHoldById(kEm0510, 1, kRodanCurrentRoom);
        // Set before the event starts and undone by ResetMode once it is over.
        cMessPlayer::Instance().SetMode(kRodanSubtitleMode);
        ScriptBeginControl(0);
        ShopRecordWeapon = kRodanRewardWeapon;
        PlayEventLogged(161, false);
        if (cObj* boss = OpeningRooms::FindPlaced(kEm0510, -1, kRoom))
            boss->Disable();
        stateStep = 1;
        return;
    case 1:
        if (RodanEventPlaying())
            return;
        // Falls through so that the reward and the camera are handled in the same update that sees
        // the event end.
        stateStep = 2;
        [[fallthrough]];
    case 2: {
        cMessPlayer::Instance().ResetMode();
        WeaponSetState& sets = gGameProgress.weaponSets;
        // The weapon can be given once. The first win sets weapon 18 as owned; on a second win
        // IsWeaponOwned(18) is nonzero and one item 13 is added instead.
        if (sets.IsWeaponOwned(kRodanRewardWeapon) != 0) {
            ItemAdd(kRodanRewardItem, 1);
            HwDebugPrint("[Rf00] reward: item %d", kRodanRewardItem);
        } else {
            sets.SetWeaponOwned(kRodanRewardWeapon);
            HwDebugPrint("[Rf00] reward: weapon %d", kRodanRewardWeapon);
        }
        cCamera& camera = CameraManager::MainCamera();
        camera.SetScriptView(D3DXVECTOR4(savedEye[0], savedEye[1], savedEye[2], savedEye[3]),
                             D3DXVECTOR4(savedTarget[0], savedTarget[1], savedTarget[2], savedTarget[3]), nullptr);
        // The field of view is restored apart from the eye and target, which SetScriptView takes.
        camera.SetFov(savedFov);
        HudSystem::ShowButtonGuide(4, 240, 0.0f);
        GameFlags::ClearBits(kRodanStateWord, kRodanEventHold);
        // The HUD layer and the extra list hidden for the fight are shown again by ReturnToShop.
        state = kStateReturn;
        stateStep = 0;
        return;
    }
    default: return;
    }
}
