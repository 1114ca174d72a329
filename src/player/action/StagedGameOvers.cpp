// The two staged game overs (453 and 462): the player held still while the
// world stops and the game-over flow asks for the choice; on the flow's
// second outcome a 210-frame finale with the assistants, then the flow goes
// on. The flow's names here: GameOverCameraStart is DeathCameraStart, its
// step DeathCameraUpdate, the second outcome GameOverIsQuit and the go-on
// GameOverResolve.

#include "player/pl0000.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "effectobj/et0020.h"
#include "esp/EspCallEffect.h"
#include "hw/app/GameFlags.h"
#include "obj/ObjManager.h"
#include "player/PlayerDamageCommon.h"
#include "render/FadeManager.h"
#include "scene/GameOver.h"
#include "state/GameProgress.h"
#include "scene/ScenarioManager.h"
#include "obj/SlowMotionManager.h"
#include "state/WeaponSetState.h"
#include "sound/SoundApi.h"

#include <algorithm>

namespace {

using namespace player_damage;

constexpr std::uint32_t kScriptControl = 0x90000000u;
// These kinds are switched off one by one in step 2 of 453, after the camera blend; 462 does not
// use the list.
constexpr std::uint32_t kStoppedKinds453[] = {0x50000, 0x60000, 0x40000, 0xc0000, 0x90000, 0xb0000};
constexpr float kFinaleFrames = 210.0f;
constexpr float kFadeFrames = 60.0f;
constexpr std::uint32_t kRoomBank = 0xfa40;
constexpr int kFinaleEffect = 87;
constexpr int kAuraEffect = 185;
constexpr int kAuraKey = 26;
constexpr int kFinaleKey = 12;
constexpr int kCoreSound = 10;
constexpr float kCryFrame = 25.0f;
constexpr float kResetBlend = 30.0f;

// Used by 453 alone. 462 calls only the slow-motion stop, with the same arguments, and leaves the
// flag and the script control untouched.
void StopTheWorld()
{
    GameFlags::SetBits(2, 0x20000000u);
    ScenarioManager::BeginScriptControl(kScriptControl);
    SlowMotionManager::Stop(1, 0x7fffffff, 0);
}

// The death cry by character kind and voice language.
int DeathCry()
{
    // A kind outside 0 to 2 has no cry, and the caller must check for -1 before it plays the
    // sound. For kind 2 the result is 253 with voice selection 1 and 1253 with any other.
    if (PlayerCharacterKind < 0 || PlayerCharacterKind > 2)
        return -1;
    return (gGameProgress.voiceSelection == 1 ? 251 : 1251) + PlayerCharacterKind;
}

} // namespace

// Puts the assistants exactly where the player stands, for the start of the finale in both
// actions. They are all deactivated first and then set up one by one; empty entries are skipped,
// but the others keep their index and with it their part.
void pl0000::PlaceAssistants()
{
    for (cObj* o : mAssistantObjs)
        if (o != nullptr)
            o->Deactivate();
    for (int i = 0; i < static_cast<int>(std::size(mAssistantObjs)); ++i) {
        cObj* o = mAssistantObjs[i];
        if (o == nullptr)
            continue;
        o->SetRotationMatrix(RotationMatrix());
        // The inverse is derived from the rotation matrix, so it must be rebuilt after the new
        // matrix is in place.
        o->RebuildInverseRotation();
        o->Position() = Position();
        o->Angles() = Angles();
        o->Scale() = Scale();
        // Each takes its own part of the finale.
        et0020::SetActionNo(o, i);
    }
}

// Steps 0 to 2 stop the scene, step 3 waits for the choice, step 4 starts the finale, and the
// default case plays it out. Physics and velocity are cleared on each call, so the player cannot
// slide while waiting.
void pl0000::Exec453()
{
    mPhysicsOn = 0;
    mVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    switch (step) {
    case 0:
        StopTheWorld();
        step = 1;
        PlayPlMotion("pl0010_413", false, 0.0f, 0x20);
        motion.Update();
        EspManager::EndAll(0.0f, 60.0f);
        EspManager::CallEffectOnObject(kPlayerBank, kAuraEffect, &timeScaleHandle, this, kAuraKey, this, 0);
        CameraManager::MainCamera().Reset(kResetBlend, 1);
        [[fallthrough]];
    case 1: {
        // The world stops once the camera's reset blend has run out.
        const cCamera& camera = CameraManager::MainCamera();
        // The test looks one camera step ahead: with a blend of 30 frames, 29 elapsed and a step
        // of 1, nothing is left and step 2 follows in this same frame.
        if (camera.BlendFrames - (camera.BlendElapsed + camera.frameStep) > 0.0f)
            break;
        step = 2;
        [[fallthrough]];
    }
    case 2:
        GameFlags::SetBits(14, 0x10000000u);
        for (std::uint32_t kind : kStoppedKinds453)
            ObjManager::SetKindDisabled(kind, 1);
        // The pose, the matrices and then the cloth are brought up to date in that order, since
        // step 3 does not advance the motion and the player stays in this pose.
        motion.Update();
        UpdateMatrices();
        ResetCloth();
        step = 3;
        break;
    case 3:
        // Both answers are needed: while undecided, or decided with the other outcome, the step
        // stays here.
        if (GameOverIsDecided() != 0 && GameOverIsQuit() != 0)
            step = 4;
        break;
    case 4:
        PlaceAssistants();
        actionWork.SetTimer(0, kFinaleFrames);
        EspManager::EndByKey(30.0f, kAuraKey, this, 0);
        EspManager::CallEffectOnObject(kPlayerBank, kFinaleEffect, &timeScaleHandle, this, kFinaleKey, this, 0);
        ResetGaugeAndCombo();
        PlaySe(kCoreSound, -1, 1, 0);
        step = 5;
        actionWork.SetTimer(2, 1.0f);
        break;
    default:
        SetHidden(0);
        // Falls from 1 to 0 in tenths, one per call whatever the time scale, and the maximum keeps
        // it from going below zero.
        actionWork.SetTimer(2, std::max(0.0f, actionWork.Timer(2) - 0.1f));
        mPairBlend = 1;
        motion.Update();
        motion.ApplyRootMotion(1.0f, 1.0f);
        // The finale's length follows the time scale: at 0.5 the 210 frames take 420 calls. The
        // step does not change afterwards, so GameOverResolve is called on each further frame of
        // this action.
        if (actionWork.Timer(0) > 0.0f)
            actionWork.SetTimer(0, actionWork.Timer(0) - timeScale);
        else
            GameOverResolve();
        break;
    }
}

// Differs from 453 in using the death camera instead of a blend, and in having a fade of 60 frames
// between the finale and GameOverResolve.
void pl0000::Exec462()
{
    mPhysicsOn = 0;
    mVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    HoldMarkers();
    frame.mSkipHitCheck = 1;
    bool proceeding = false;
    switch (step) {
    case 0:
        DeathCameraStart(0);
        SlowMotionManager::Stop(1, 0x7fffffff, 0);
        PlayPlMotion("pl0010_413", true, 0.0f, 0x20);
        motion.Update();
        {
            const D3DXVECTOR3 at(Position().x, Position().y, Position().z);
            EspManager::CallEffectAt(kRoomBank, 0, &timeScaleHandle, &at, nullptr, kAuraKey, this, 0);
        }
        UpdateMatrices();
        ResetCloth();
        step = 1;
        break;
    case 1:
        DeathCameraUpdate();
        if (GameOverIsDecided() != 0 && GameOverIsQuit() != 0)
            step = 2;
        break;
    case 2:
        ResetGaugeAndCombo();
        PlaceAssistants();
        EspManager::EndByKey(30.0f, kAuraKey, this, 0);
        EspManager::CallEffectOnObject(kPlayerBank, kFinaleEffect, &timeScaleHandle, this, kFinaleKey, this, 0);
        PlaySe(kCoreSound, -1, 1, 0);
        actionWork.SetTimer(0, kFinaleFrames);
        step = 3;
        break;
    case 3: {
        SetHidden(0);
        mPairBlend = 1;
        // The frame before the update is kept so that the cry below can tell when the motion
        // passes frame 25.
        const float before = motion.GetFrame();
        motion.Update();
        motion.ApplyRootMotion(1.0f, 1.0f);
        if (actionWork.Timer(0) > 0.0f) {
            actionWork.SetTimer(0, actionWork.Timer(0) - timeScale);
        } else {
            // Timer 0 is used a second time, now for the length of the fade, which step 4 counts
            // down.
            actionWork.SetTimer(0, kFadeFrames);
            cFadeManager::Set(0, 0, 0xff000000u, 63, 0, 0, 123, -1);
            step = 4;
        }
        // Tests for crossing the frame, not for equality, because the motion can advance by
        // fractions: going from 24.6 to 25.6 plays the cry, and the next frame no longer does.
        if (motion.GetFrame() >= kCryFrame && before < kCryFrame) {
            const int cry = DeathCry();
            if (cry >= 0)
                SoundPlaySe("core", cry);
        }
        break;
    }
    default:
        if (actionWork.Timer(0) > 0.0f) {
            actionWork.SetTimer(0, actionWork.Timer(0) - timeScale);
        } else {
            GameOverResolve();
            proceeding = true;
        }
        break;
    }
    // Once the flow has been told to go on, the rumble is left out for that frame.
    if (proceeding)
        return;
    RumbleByFlags();
}
