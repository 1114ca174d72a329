// Hold bodies of enemy grabs: carried in a grip (425), squeezed by em007e
// (426), choked by em0100 (429) and held by em0200 (430), each with a
// button-mash struggle, and the five paired throws of em0200 (444-448)
// that place the player by the start pose of a shared motion.

#include "player/pl0000.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "model/MotQuery.h"
#include "obj/ObjManager.h"
#include "weapon/cPlayerWeapon.h"
#include "player/PlayerDamageCommon.h"
#include "scene/GameOver.h"
#include "state/GameProgress.h"
#include "state/TimeScale.h"
#include "state/WeaponSetState.h"
#include "scene/cButtonMash.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace player_damage;

constexpr float kPi = 3.14159265f;
constexpr int kCarriedCamera = 10;
constexpr int kHeldCamera = 12;
constexpr int kDrawLayer = 7;
constexpr std::uint32_t kEm0070Bank = 0x20070;
constexpr std::uint32_t kEm0100Bank = 0x20100;
constexpr std::uint32_t kEm0200Bank = 0x20200;
constexpr std::uint32_t kEm0200 = 0x20200;
constexpr std::uint32_t kScriptedBit = 0x2000000u;
constexpr int kFlagsApp = 2;
constexpr int kRelease = 417, kReleaseHeld = 419;
constexpr int kSelector = 0x400;
constexpr float kEm0200Range = 100000000.0f;

MotFile Mot(const char* path)
{
    std::uint32_t size = 0;
    void* data = FindFile(path, &size);
    return data != nullptr ? MotFile::Make(data, size) : MotFile{};
}

// The start pose of a motion's selected bone: translation and Euler angles.
void StartPose(const char* path, int selector, D3DXVECTOR3* t, D3DXVECTOR3* r)
{
    *t = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    *r = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    const MotFile m = Mot(path);
    if (m)
        MotGetBoneStartPose(m, t, r, selector);
}

D3DXMATRIX EulerMatrix(const D3DXVECTOR4& angles)
{
    D3DXMATRIX m;
    D3DXMatrixRotationYawPitchRoll(&m, angles.y, angles.x, angles.z);
    return m;
}

// 1 / the x scale of the holder's parent; 1 for a zero or non-finite scale.
float InverseParentScale(cGameObj* holder)
{
    cGameObj* parent = holder != nullptr ? holder->GetAttachParent() : nullptr;
    if (parent == nullptr)
        return 1.0f;
    const float x = parent->Scale().x;
    if (!std::isfinite(x) || x == 0.0f)
        return 1.0f;
    const float inv = 1.0f / x;
    return std::isfinite(inv) ? inv : 1.0f;
}

} // namespace

// ---- shared steps of the grips

void pl0000::CarriedMarkers()
{
    HurtMarkers(true, true, 2.0f);
    mGripped = 1;
    mAreaForceOn = 0;
    frame.mSkipHitCheck = 1;
    HoldMarkers();
    mPhysicsOn = 0;
    mVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    flags.fetch_and(~std::uint32_t(0x2));
    if (action != 426 || step < 2) {
        flags.fetch_and(~std::uint32_t(0x4));
        groundSkipHold = 1;
    }
    if (step == 0)
        actionWork.SetTimer(1, 1.0f);
    if (action == 425 || action == 429)
        CameraManager::MainCamera().RequestMode(kCarriedCamera);
}

int pl0000::ReleaseFromGrip()
{
    cGameObj* h = Holder();
    if (h != nullptr) {
        mActionWorkVec = h->Position();
        if (h->mHolding != 0)
            return 0;
    }
    D3DXVECTOR4 drop = DropPoint();
    Detach(0);
    if (action == 426)
        Scale() = D3DXVECTOR4(1.0f, 1.0f, 1.0f, 1.0f);
    if (h != nullptr)
        SetDrawLayer(kDrawLayer);
    D3DXVECTOR4 bone;
    const bool pulled = h != nullptr && PullOutOfWalls(&drop, &bone);
    Position() = drop;
    Angles() = D3DXVECTOR4(0.0f, actionWork.Timer(1), 0.0f, Angles().w);
    if (action == 426)
        previousPosition = mActionWorkVec;
    if (pulled)
        previousPosition = bone;
    if (action == 429)
        LeaveWeaponSet2();
    SetPlayerAction(kModeNormal, h != nullptr ? kReleaseHeld : kRelease, 0, 0);
    return 1;
}

void pl0000::CloseStrugglePrompt()
{
    const int slot = actionWork.WordA(0);
    if (slot >= 0)
        cButtonMash::Stop(slot);
    actionWork.SetWordA(0, -1);
}

void pl0000::SetStruggleLayer(const char* path)
{
    mRunLean = 0.0f;
    mRunLayerA = nullptr;
    const MotFile m = Mot(path);
    if (m)
        mRunLayerA = motion.AddLayer(m, 0.0f, 0);
}

// One frame of the struggle's progress (mRunLean), boosted for a while
// after each mash press; the layer and the prompt's gauge follow it.
void pl0000::StepStruggle()
{
    const int slot = actionWork.WordA(0);
    if (slot >= 0)
        cButtonMash::SetGauge(slot, mRunLean);
    if (IsMashPress(mPadInput.pressed)) {
        actionWork.SetTimer(3, Difficulty() <= 1 ? 15.0f : 10.0f);
        mRunLean += 0.01f;
    }
    const float boost = actionWork.Timer(3);
    if (boost > 0.0f) {
        actionWork.SetTimer(3, boost - timeScale);
        mRunLean += 0.01f;
    } else {
        mRunLean -= 0.01f;
    }
    mRunLean = std::clamp(mRunLean, 0.0f, 1.0f);
    if (mRunLayerA != nullptr)
        mRunLayerA->weight = mRunLean;
}

// The player placed by a motion's negated start pose, turned by a frame
// (rotation without translation) and added to an origin; the yaw is the
// frame's yaw plus the pose's.
void pl0000::PlaceByStartPose(const char* path, const D3DXMATRIX& frameRotation, const D3DXVECTOR4& origin,
                              float frameYaw, bool mirror)
{
    D3DXVECTOR3 t, r;
    StartPose(path, kSelector, &t, &r);
    D3DXVECTOR4 local(-t.x, -t.y, -t.z, 0.0f);
    float poseYaw = r.y;
    if (mirror) {
        local.x = -local.x;
        poseYaw = -poseYaw;
    }
    D3DXVECTOR4 turned;
    D3DXVec4Transform(&turned, &local, &frameRotation);
    Position() = D3DXVECTOR4(origin.x + turned.x, origin.y + turned.y, origin.z + turned.z, 1.0f);
    Angles() = D3DXVECTOR4(0.0f, WrapAngle(frameYaw + poseYaw), 0.0f, Angles().w);
}

// Time channels 1-3 slowed, the pinch markers and the core effect, when the
// player falls below 30% of its maximum in one go.
void pl0000::StartPinchSlow()
{
    const std::int32_t line = 3 * maxHp / 10;
    if (!(hp > line && vitality <= line) || gPlayerGrabSwitch.load(std::memory_order_relaxed) == 0)
        return;
    for (int c = 1; c <= 3; ++c)
        TimeScaleManager::FadeChannelScale(c, 0.01f, 60);
    mPinchSlowTimer = 60.0f;
    mPinchSlowAngle = 0.43633232f;
    EspManager::CallEffectOnObject(kCoreBank, 26, &timeScaleHandle, this, -1, nullptr, 0);
}

// ---- 425: carried

void pl0000::Exec425()
{
    CarriedMarkers();
    DropHurtHolder();
    if (step == 0) {
        BeginGrip("pl0010.dat\\pl0010_540.mot", D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 9, true);
        actionWork.SetWordA(0, 100);
        actionWork.SetWordA(1, 1);
    } else {
        mForcedAction = 1;
        motion.Update();
    }
    ReleaseFromGrip();
}

// ---- 426: squeezed by em007e

void pl0000::Exec426()
{
    CarriedMarkers();
    DropHurtHolder();
    auto attachWork = [this] {
        actionWork.SetTimer(1, mHitYaw);
        mActionWorkVec = Position();
        AttachToHolder(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    };
    auto placeFrom = [this](const char* path, bool pullOut) {
        CloseStrugglePrompt();
        Detach(0);
        Scale() = D3DXVECTOR4(1.0f, 1.0f, 1.0f, 1.0f);
        cGameObj* h = Holder();
        if (h == nullptr)
            return;
        SetRotationMatrix(h->RotationMatrix());
        RebuildInverseRotation();
        PlaceByStartPose(path, h->Root().world, h->Position(), h->Angles().y, false);
        D3DXVECTOR4 at = Position(), bone;
        if (pullOut && PullOutOfWalls(&at, &bone))
            Position() = at;
        previousPosition = mActionWorkVec;
    };
    switch (step) {
    case 0:
        mVitalityEvent = 2;
        PlayDamageMotion("em007e.dat\\pl0010_623.mot", false, 0.0f, 0x20);
        attachWork();
        ResetGaugeAndCombo();
        PlaySe(9, kOwnSe, 1, 0);
        step = 1;
        noDamageTimer = mSpecialHurtTimer = 5.0f;
        actionWork.SetTimer(2, 300.0f);
        actionWork.SetWordA(0, -1);
        actionWork.SetWordA(1, 1);
        actionWork.SetWordA(2, 0);
        mForcedDamage = 0;
        actionWork.SetTimer(0, 0.0f);
        actionWork.SetTimer(4, 20.0f);
        actionWork.SetTimer(3, 0.0f);
        mRunLean = 0.0f;
        break;
    case 1: {
        if (actionWork.WordA(2) == 0)
            CameraManager::MainCamera().RequestMode(kCarriedCamera);
        mForcedAction = 1;
        if (actionWork.WordA(2) == 1) {
            actionWork.SetWordA(2, 2);
            PlayDamageMotion("em007e.dat\\pl0010_624.mot", false, 0.0f, 0x20);
            SetStruggleLayer("em007e.dat\\pl0010_626.mot");
            if (actionWork.WordA(0) < 0) {
                const int slot = cButtonMash::Start(240, 0, 4, 50);
                actionWork.SetWordA(0, slot);
                if (slot >= 0)
                    cButtonMash::FlagSlot(slot);
            }
        }
        if (actionWork.WordA(2) != 0 && mRunLayerA != nullptr)
            mRunLayerA->weight = mRunLean;
        if (motion.Update() != 0 && actionWork.WordA(2) == 0)
            actionWork.SetWordA(2, 1);
        break;
    }
    case 2: {
        mHoldState = 2;
        placeFrom("em007e.dat\\pl0010_627.mot", true);
        PlayDamageMotion("em007e.dat\\pl0010_627.mot", true, 0.0f, 0x20);
        EspManager::CallEffectOnObject(kEm0070Bank, PlayerCharacterKind == 1 ? 69 : 61, &timeScaleHandle, this, -1,
                                       nullptr, 0);
        step = 3;
        return;
    }
    case 3:
        mPairBlend = 1;
        mForcedAction = 1;
        StepMotionOrExit();
        return;
    case 4:
        mHoldState = 3;
        placeFrom("em007e.dat\\pl0010_625.mot", false);
        PlayDamageMotion("em007e.dat\\pl0010_625.mot", true, 0.0f, 0x20);
        EspManager::CallEffectOnObject(kEm0070Bank, 60, &timeScaleHandle, this, -1, nullptr, 0);
        step = 5;
        actionWork.SetWordA(2, 1);
        actionWork.SetWordA(3, 1);
        return;
    case 5:
        mForcedAction = 1;
        if (motion.Update() != 0) {
            StartGameOver(0);
            return;
        }
        motion.ApplyRootMotion(1.0f, 1.0f);
        if (motion.seq.TestFlagA(7) != 0 && actionWork.WordA(2) != 0) {
            actionWork.SetWordA(2, 0);
            hp = 0;
        }
        if (motion.seq.TestFlagA(6) != 0 && actionWork.WordA(3) != 0) {
            actionWork.SetWordA(3, 0);
            StartGameOver(0);
        }
        return;
    case 6:
        CloseStrugglePrompt();
        PlayDamageMotion("em007e.dat\\pl0010_623.mot", false, 0.0f, 0x20);
        attachWork();
        step = 7;
        return;
    case 7:
        mForcedAction = 1;
        if (motion.Update() != 0) {
            StartGameOver(0);
            step = 8;
        }
        return;
    default:
        return;
    }
    if (ReleaseFromGrip() != 0)
        return;
    if (mHoldState == 4) {
        step = 6;
        return;
    }
    if (mHoldState != 1)
        return;
    if (const int slot = actionWork.WordA(0); slot >= 0)
        cButtonMash::SetGauge(slot, mRunLean);
    if (actionWork.Timer(0) > 0.0f) {
        actionWork.SetTimer(0, actionWork.Timer(0) - timeScale);
    } else {
        actionWork.SetTimer(0, 60.0f);
        if (parameter == 0)
            ApplyDamage(100, 1);
        PlaySe(4, kOwnSe, 1, 0);
    }
    if (actionWork.WordA(1) == 1) {
        actionWork.SetWordA(1, 0);
        StartPinchSlow();
    }
    if (TimerOut(2)) {
        step = Difficulty() == 0 || challenge.mChallengeActive != 0 ? 2 : 4;
        return;
    }
    StepStruggle();
    if (mRunLean >= 1.0f) {
        if (const int slot = actionWork.WordA(0); slot >= 0)
            cButtonMash::SetGauge(slot, mRunLean);
        step = 2;
    }
}

// ---- 429: choked by em0100, escaping with a kick shot

void pl0000::Exec429()
{
    CarriedMarkers();
    mShotUpgrade = 1;
    DropHurtHolder();
    cGameObj* h = Holder();
    const std::uint32_t flagsByParam = parameter == 0 ? 0x22 : 0x20;
    switch (step) {
    case 0:
        if (h != nullptr) {
            const float s = InverseParentScale(h);
            Scale() = D3DXVECTOR4(s, s, s, Scale().w);
        }
        BeginGrip("pl0010.dat\\pl0010_540.mot", D3DXVECTOR4(0.0f, 0.4f, 2.5f, 1.0f), 9, true);
        if (h != nullptr)
            Angles() = D3DXVECTOR4(0.0f, kPi, 0.0f, 1.0f);
        actionWork.SetWordA(1, 1);
        break;
    case 1:
        if (h != nullptr) {
            const float s = InverseParentScale(h);
            Scale() = D3DXVECTOR4(s, s, s, Scale().w);
        }
        mForcedAction = 1;
        motion.Update();
        break;
    case 2: {
        PlayDamageMotion("em0100.dat\\pl0010_56b.mot", false, 0.0f, flagsByParam);
        SetStruggleLayer("em0100.dat\\pl0010_56c.mot");
        EnterWeaponSet2();
        Detach(0);
        Scale() = D3DXVECTOR4(1.0f, 1.0f, 1.0f, 1.0f);
        Position() = mActionWorkVec;
        Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, Angles().w);
        if (cGameObj* parent = h != nullptr ? h->GetAttachParent() : nullptr) {
            D3DXVECTOR3 t, r;
            StartPose("em0100.dat\\pl0010_56b.mot", kSelector, &t, &r);
            D3DXVECTOR4 local(t.x, -t.y, t.z, 0.0f);
            float poseYaw = r.y;
            if (parameter == 0) {
                local.x = -local.x;
                poseYaw = -poseYaw;
            }
            D3DXMATRIX frameRotation;
            const D3DXMATRIX euler = EulerMatrix(parent->Angles());
            D3DXMatrixMultiply(&frameRotation, &euler, &parent->RotationMatrix());
            D3DXVECTOR4 turned;
            D3DXVec4Transform(&turned, &local, &frameRotation);
            Position() = D3DXVECTOR4(parent->Position().x + turned.x, parent->Position().y + turned.y,
                                     parent->Position().z + turned.z, 1.0f);
            previousPosition = mActionWorkVec = Position();
            Angles().y = WrapAngle(parent->Angles().y + poseYaw);
            SetRotationMatrix(parent->RotationMatrix());
            RebuildInverseRotation();
            actionWork.SetTimer(1, Angles().y);
        }
        actionWork.SetTimer(2, 180.0f);
        const int slot = cButtonMash::Start(180, 0, 4, 10);
        actionWork.SetWordA(0, slot);
        if (slot >= 0)
            cButtonMash::FlagSlot(slot);
        step = 3;
        mForcedDamage = 1000;
        actionWork.SetTimer(3, 0.0f);
        break;
    }
    case 3: {
        mForcedAction = 1;
        StepStruggle();
        motion.Update();
        if (TimerOut(2) || mRunLean >= 0.95f) {
            CloseStrugglePrompt();
            step = Difficulty() == 0 || mRunLean >= 0.8f ? 4 : 6;
        }
        break;
    }
    case 4:
        mHoldState = 3;
        PlayDamageMotion("em0100.dat\\pl0010_56d.mot", true, 0.0f, flagsByParam);
        EspManager::CallEffectOnObject(kEm0100Bank, parameter == 1 ? 63 : 64, &timeScaleHandle, this, -1, nullptr, 0);
        step = 5;
        break;
    case 5:
        mForcedAction = 1;
        if (motion.Update() != 0) {
            LeaveWeaponSet2();
            mVelocity.y = mGravity * -20.0f;
            SetPlayerAction(kModeNormal, kActionFall, 0, 2);
            return;
        }
        break;
    case 6:
        mHoldState = 4;
        PlayDamageMotion("em0100.dat\\pl0010_56e.mot", true, 0.0f, flagsByParam);
        EspManager::CallEffectOnObject(kEm0100Bank, 69, &timeScaleHandle, this, -1, nullptr, 0);
        step = 7;
        actionWork.SetTimer(2, 60.0f);
        actionWork.SetWordA(2, 1);
        break;
    default:
        mForcedAction = 1;
        if (motion.Update() != 0 && actionWork.WordA(2) != 0) {
            actionWork.SetWordA(2, 0);
            hp = 0;
            StartGameOver(0);
        }
        break;
    }
    if (step < 4 && ReleaseFromGrip() != 0)
        return;
    mShotUpgrade = 1;
    if (motion.seq.TestFlagB(6) != 0) {
        const int slot = parameter == 0 ? 2 : 3;
        if (auto* foot = dynamic_cast<cPlayerWeapon*>(mWeaponObj[2][slot]))
            foot->Fire(1);
        PlaySe(250, kModelSe, 1, 0);
        EspManager::CallEffectOnObject(kPlayerBank, 29, &timeScaleHandle, this, -1, nullptr, 0);
        Vibrate(0.7f, 0.7f, 10);
    }
}

// ---- 430: held by em0200

void pl0000::Exec430()
{
    GameFlags::SetBits(kFlagsApp, kScriptedBit);
    CarriedMarkers();
    if (linkPartner != nullptr && linkPartner->IsRetired())
        linkPartner = nullptr;
    if (auto* em0200 = dynamic_cast<cGameObj*>(ObjManager::FindByIdNear(kEm0200, Position(), kEm0200Range)))
        em0200->noDamageTimer = 5.0f;
    cGameObj* h = Holder();
    cGameObj* parent = h != nullptr ? h->GetAttachParent() : nullptr;
    auto takeParentFrame = [this, parent] {
        if (parent == nullptr)
            return;
        D3DXMATRIX m = parent->Root().world;
        m._41 = m._42 = m._43 = 0.0f;
        SetRotationMatrix(m);
        RebuildInverseRotation();
        Position() = D3DXVECTOR4(parent->Root().world._41, parent->Root().world._42, parent->Root().world._43, 1.0f);
        previousPosition = Position();
        Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    };
    auto subMotion = [this](const char* path) {
        const MotFile m = Mot(path);
        if (m)
            PlaySubMotion(m, 0, 0.0f, 0);
    };
    bool rootMotion = true;
    switch (step) {
    case 0:
        mVitalityEvent = 2;
        PlayDamageMotion("em0200.dat\\pl0010_649.mot", false, 0.0f, 0x20);
        subMotion("em0200.dat\\pl0010_c08.mot");
        PlaySe(9, kOwnSe, 1, 0);
        if (h != nullptr) {
            Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
            Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
            AttachToBone(h, h->mHoldBone);
        }
        ResetGaugeAndCombo();
        step = 1;
        mRunLean = 0.0f;
        actionWork.SetTimer(3, 0.0f);
        break;
    case 1:
        CameraManager::MainCamera().RequestMode(kHeldCamera);
        mForcedAction = 1;
        motion.Update();
        rootMotion = false;
        break;
    case 2:
        Detach(0);
        takeParentFrame();
        PlayDamageMotion("em0200.dat\\pl0010_645.mot", false, 0.0f, 0x20);
        SetStruggleLayer("em0200.dat\\pl0010_646.mot");
        step = 3;
        actionWork.SetTimer(0, 180.0f);
        actionWork.SetWordA(0, -1);
        break;
    case 3: {
        mForcedAction = 1;
        rootMotion = false;
        if (actionWork.WordA(0) < 0) {
            const int slot = cButtonMash::Start(static_cast<int>(actionWork.Timer(0)), 0, 4, 10);
            actionWork.SetWordA(0, slot);
            if (slot >= 0)
                cButtonMash::FlagSlot(slot);
        }
        StepStruggle();
        motion.Update();
        if (mRunLean >= 0.95f) {
            mRunLean = 1.0f;
            if (const int slot = actionWork.WordA(0); slot >= 0)
                cButtonMash::SetGauge(slot, 1.0f);
            CloseStrugglePrompt();
            step = 4;
        } else if (TimerOut(0)) {
            CloseStrugglePrompt();
            step = mRunLean < 0.8f && Difficulty() != 0 ? 6 : 4;
        }
        break;
    }
    case 4:
        mHoldState = 2;
        if (parent != nullptr) {
            D3DXMATRIX m = parent->Root().world;
            m._41 = m._42 = m._43 = 0.0f;
            SetRotationMatrix(m);
            RebuildInverseRotation();
            PlaceByStartPose("em0200.dat\\pl0010_647.mot", m, parent->Position(), parent->Angles().y, false);
        }
        PlayDamageMotion("em0200.dat\\pl0010_647.mot", false, 0.0f, 0x20);
        EspManager::CallEffectOnObject(kEm0200Bank, 142, &timeScaleHandle, this, -1, nullptr, 0);
        subMotion("em0200.dat\\pl0010_c0a.mot");
        step = 5;
        break;
    case 5:
        mForcedAction = 1;
        if (motion.Update() != 0) {
            step = 8;
            rootMotion = false;
        }
        break;
    case 6:
        mHoldState = 3;
        takeParentFrame();
        PlayDamageMotion("em0200.dat\\pl0010_648.mot", true, 0.0f, 0x20);
        subMotion("em0200.dat\\pl0010_c0b.mot");
        step = 7;
        actionWork.SetTimer(0, 60.0f);
        actionWork.SetWordA(2, 1);
        break;
    case 7:
        mForcedAction = 1;
        motion.Update();
        rootMotion = false;
        if (TimerOut(0) && actionWork.WordA(2) != 0) {
            actionWork.SetWordA(2, 0);
            hp = 0;
            StartGameOver(0);
        }
        break;
    case 8: {
        D3DXMATRIX turn, m;
        D3DXMatrixRotationX(&turn, kPi * 0.5f);
        D3DXMatrixMultiply(&m, &turn, &RotationMatrix());
        SetRotationMatrix(m);
        RebuildInverseRotation();
        Angles().y = WrapAngle(Angles().y + kPi);
        PlayDamageMotion("pl0010.dat\\pl0010_006.mot", false, 0.0f, 0x20);
        step = 9;
        break;
    }
    default:
        GameFlags::ClearBits(kFlagsApp, kScriptedBit);
        flags.fetch_or(0x4);
        groundSkipHold = 0;
        mVelocity = D3DXVECTOR4(0.0f, mGravity * -30.0f, 0.0f, 1.0f);
        motion.Update();
        motion.ApplyRootMotion(1.0f, 1.0f);
        SetPlayerAction(kModeNormal, kActionFall, 0, 2);
        return;
    }
    if (rootMotion)
        motion.ApplyRootMotion(1.0f, 1.0f);
}

// ---- 444-448: the paired moves of em0200

void pl0000::ExecPairedThrow()
{
    HoldMarkers();
    mForcedAction = 1;
    frame.mSkipHitCheck = 1;
    if (action >= 446)
        GameFlags::SetBits(kFlagsApp, kScriptedBit);
    if (step == 0) {
        const char* path = "em0200.dat\\pl0010_643.mot";
        int selector = kSelector;
        bool negateAngles = false, mirror = false, full = false;
        switch (action) {
        case 444:
            path = parameter == 1   ? "em0200.dat\\pl0010_62d.mot"
                   : parameter == 2 ? "em0200.dat\\pl0010_64d.mot"
                   : hp > 0         ? "em0200.dat\\pl0010_62a.mot"
                                    : "em0200.dat\\pl0010_64c.mot";
            break;
        case 445:
            path = "em0200.dat\\pl0010_62c.mot";
            selector = parameter == 1 || parameter == 2 ? 0x401 : kSelector;
            negateAngles = parameter == 2;
            break;
        case 446: {
            static constexpr int kSel[7] = {0x400, 0x403, 0x404, 0x402, 0x401, 0x403, 0x404};
            path = "em0200.dat\\pl0010_642.mot";
            selector = kSel[parameter >= 0 && parameter <= 6 ? parameter : 0];
            full = true;
            break;
        }
        case 447:
            path = "em0200.dat\\pl0010_643.mot";
            selector = parameter >= 1 && parameter <= 4 ? 0x400 + parameter : kSelector;
            full = true;
            break;
        default:
            path = "em0200.dat\\pl0010_64a.mot";
            mirror = parameter == 1;
            break;
        }
        const std::uint32_t playFlags = action == 448 && parameter == 1 ? 0x22 : 0x20;
        const float savedScale = timeScale;
        timeScale = 1.0f;
        PlayDamageMotion(path, true, 0.0f, playFlags);
        timeScale = savedScale;
        if (cGameObj* h = Holder()) {
            D3DXVECTOR3 t, r;
            StartPose(path, selector, &t, &r);
            D3DXVECTOR4 local(-t.x, -t.y, -t.z, 1.0f);
            if (negateAngles)
                r = -r;
            if (mirror) {
                local.x = -local.x;
                r.y = -r.y;
                r.z = -r.z;
            }
            D3DXMATRIX holderRotation = EulerMatrix(h->Angles());
            if (full)
                D3DXMatrixMultiply(&holderRotation, &holderRotation, &h->RotationMatrix());
            D3DXMATRIX rotation;
            if (action == 444) {
                rotation = h->RotationMatrix();
                Angles() = D3DXVECTOR4(0.0f, WrapAngle(h->Angles().y + r.y), 0.0f, Angles().w);
            } else {
                const D3DXMATRIX pose = EulerMatrix(D3DXVECTOR4(r.x, r.y, r.z, 0.0f));
                D3DXMatrixMultiply(&rotation, &pose, &holderRotation);
                Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, Angles().w);
            }
            D3DXVECTOR4 turned;
            D3DXVec4Transform(&turned, &local, &h->Root().world);
            Position() = D3DXVECTOR4(turned.x, turned.y, turned.z, 1.0f);
            SetRotationMatrix(rotation);
            RebuildInverseRotation();
        }
        mPrevWorld[0] = RotationMatrix();
        mPrevWorld[1] = InverseRotationMatrix();
        mSurfaceGravity = mSurfaceGravityCap = 1.0f;
        actionWork.SetWordA(0, action == 446 ? 0 : 1);
        ClearGround();
        if (action == 444 && parameter == 0)
            EspManager::CallEffectOnObject(kEm0200Bank, hp > 0 ? 18 : 19, &timeScaleHandle, this, -1, nullptr, 0);
        if (action == 444 && parameter == 2) {
            const MotFile m = Mot("em0200.dat\\pl0010_c06.mot");
            if (m)
                PlaySubMotion(m, 0, 0.0f, 0);
            EspManager::CallEffectOnObject(kEm0200Bank, 163, &timeScaleHandle, this, -1, nullptr, 0);
        }
        if (action == 446) {
            const D3DXVECTOR3 at(Position().x, Position().y, Position().z);
            EspManager::CallEffectAt(kCoreBank, 242, &timeScaleHandle, &at, nullptr, -1, nullptr, 0);
        }
        step = 1;
    } else if (step == 1) {
        if (motion.Update() != 0) {
            switch (action) {
            case 444:
                if (hp > 0)
                    SetPlayerAction(kModeNormal, kActionIdle, 0, 0);
                else
                    StartGameOver(0);
                return;
            case 446:
                step = 2;
                break;
            default:
                SetPlayerAction(kModeNormal, kActionIdle, 0, 0);
                return;
            }
        }
    } else {
        // Held on the last pose until the holder moves on; a holder that is
        // gone never would.
        motion.seq.SetFlagA(7);
        if (HolderGone("held in a paired throw"))
            return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    flags.fetch_and(~std::uint32_t(0x2 | 0x4));
    HurtMarkers(true, true, 2.0f);
    mAreaForceOn = 0;
    mFootAimActive = 1;
    if (motion.seq.TestFlagA(6) == 0) {
        groundSkipHold = 1;
        mPhysicsOn = 0;
        DisableSlopeAlign();
        mVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    } else if (actionWork.WordA(0) != 0) {
        actionWork.SetWordA(0, 0);
        const D3DXVECTOR3 at(Position().x, Position().y, Position().z);
        if (action == 445)
            EspManager::CallEffectOnObject(kEm0200Bank, 161, &timeScaleHandle, this, -1, nullptr, 0);
        else
            EspManager::CallEffectAt(kCoreBank, 242, &timeScaleHandle, &at, nullptr, -1, nullptr, 0);
    }
    RumbleByFlags();
}
