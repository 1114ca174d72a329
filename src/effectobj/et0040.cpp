// The summoned blade's gathering by kind, its aim and straight flight, and
// the vanish; one box volume while it flies (or circles, kinds 1 and 3).

#include "effectobj/et0040.h"

#include "effectobj/EffectActionRows.h"
#include "effectobj/PlayerLaunched.h"
#include "esp/EspCallEffect.h"
#include "hit/ColQueryThread.h"
#include "hit/HitVolumeLists.h"
#include "hit/cAtHit.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "obj/AttachFollow.h"
#include "obj/ObjFlags.h"
#include "obj/ObjMath.h"
#include "obj/OnMoveObjList.h"
#include "obj/Player.h"
#include "obj/PlayerRecord.h"
#include "obj/TargetManager.h"
#include "obj/cBankHolderObj.h"
#include "state/TimeScale.h"

#include <atomic>
#include <cmath>

namespace {

constexpr float kWindow = 0.2617994f;  // 15 degrees
// The step is 30 degrees in radians.
constexpr float kAimRate = 0.3f, kAimStep = 0.5235988f;
constexpr std::uint32_t kEffectKey = 0x80000000u;
// Script control and event playback (word 2): every blade vanishes.
constexpr std::uint32_t kTakeOverBits = 0x80000000u | 0x40000000u | 0x400000u;

using BladeActions = EffectActions<et0040, et0040::kId>;
// Indexed by action number. The two circling kinds share a handler and are told apart by kind
// inside CircleStep; 4 and 5 both vanish.
constexpr BladeActions::Handler kBladeExec[BladeActions::kCount] = {
    &et0040::GatherCloud, &et0040::CirclePlayer, &et0040::CircleTarget,
    &et0040::CirclePlayer, &et0040::Vanish,       &et0040::Vanish};

// Makes the missing-model message appear once, however many blades fail to load.
std::atomic<bool> gBladeNoModelSaid{false};

// Tested by all three frame methods, so a paused blade keeps its step, timers and hit flag exactly
// as they were.
bool Frozen()
{
    return GameFlags::Test(ObjFlags::kPauseWord, ObjFlags::kPauseEnemy);
}

D3DXMATRIX RotationY(float angle)
{
    D3DXMATRIX m;
    D3DXMatrixRotationY(&m, angle);
    return m;
}

// True once a launch is set or the hover word is 0. The words belong to the player's record, so
// one change releases all waiting blades together, and their own countdowns spread them out.
bool Released()
{
    return gPlayerRecord.bladeLaunch.load(std::memory_order_relaxed) != 0 ||
           gPlayerRecord.bladeHover.load(std::memory_order_relaxed) == 0;
}

// drift turned by the player's root matrix plus its root position.
D3DXVECTOR4 CloudGoal(const D3DXVECTOR4& drift)
{
    // gPlayer must be set; the callers test it first.
    const D3DXMATRIX& root = gPlayer->Root().world;
    const D3DXVECTOR4 t = ObjMath::Turned(drift, root);
    const D3DXVECTOR4& at = gPlayer->Position();
    return D3DXVECTOR4(t.x + at.x, t.y + at.y, t.z + at.z, 1.0f);
}

} // namespace

int et0040::Init()
{
    if (LoadModelFiles(*this, "pl0010.dat\\et0040.wmb", "pl0010.dat\\et0040.wtb") == 0) {
        if (!gBladeNoModelSaid.exchange(true))
            HwDebugPrint("[et0040] no model pl0010.dat\\et0040.wmb: no blade\n");
        return 0;
    }
    return Setup();
}

int et0040::Setup()
{
    effectobj::SetUpLaunched(*this);
    index = static_cast<std::uint32_t>(variant);
    // Words 1 to 3 are kept and anything else, such as 0 or 7, becomes kind 0. The kind is also
    // the number of the starting action.
    kind = spawnWordA >= 1 && spawnWordA <= 3 ? static_cast<std::int32_t>(spawnWordA) : 0;
    SetAction(kModeNormal, kind, 0, 0);
    Scale() = D3DXVECTOR4(2.0f, 2.0f, 2.0f, 1.0f);
    SetHp(1, -1);
    target.Clear();
    lastPos = Position();
    return 1;
}

cAtHit* et0040::Attack() const
{
    return static_cast<cAtHit*>(Member(ObjMem::AtHit, 0));
}

// The flag stays up until PostUpdate clears it, so PreUpdate's effect and the step code in Update
// both see the same hit.
bool et0040::AttackHit() const
{
    const cAtHit* a = Attack();
    return a != nullptr && a->hit.load(std::memory_order_relaxed) != 0;
}

void et0040::PreUpdate()
{
    // Done ahead of the pause test, so that a retired target is dropped on paused frames too.
    if (cObj* t = target.Get(); t != nullptr && t->IsRetired())
        target.Clear();
    if (Frozen())
        return;
    if (GameFlags::Test(ObjFlags::kAppWord, kTakeOverBits)) {
        // Setting the action again each frame would keep restarting the vanish at step 0, and its
        // countdown would never finish.
        if (action != 5)
            SetAction(kModeNormal, 5, 0, 0);
        return;
    }
    if (AttackHit()) {
        SetPadVibration(0, 0.7f, 0.7f, 10, 0);
        EspManager::CallEffectOnObject(kEffects, 208, &timeScaleHandle, this, static_cast<int>(kEffectKey), nullptr, 0);
    }
}

void et0040::Update()
{
    if (Frozen())
        return;
    timeScale = timeScaleHandle.GetScale();
    if (hitStop > 0.0f)
        hitStop -= 1.0f;
    // Lowered on each update, so a step that wants the attack volume has to raise it again every
    // time; PostUpdate reads the result.
    attackOn = 0;
    BladeActions::Run(*this, kBladeExec);
}

// Kind 2 takes its target's rotation and the others the player's. The inverse is rebuilt straight
// away because Aim measures in it. With nothing to copy from, the last rotation stays.
void et0040::CopyReferenceFrame()
{
    const cModel* from = kind == kActTarget ? static_cast<const cModel*>(Target()) : gPlayer;
    if (from == nullptr)
        return;
    SetRotationMatrix(from->RotationMatrix());
    RebuildInverseRotation();
}

void et0040::StartGatherEffect(int effect)
{
    // parameter serves as a once-only mark, so passing here again does not start a second effect.
    if (parameter != 0)
        return;
    parameter = 1;
    EspManager::CallEffectOnObject(kEffects, effect, &timeScaleHandle, this, 0, this, 0);
}

// The root matrix's forward axis at unit length (the root carries scale 2).
D3DXVECTOR4 et0040::RootForward() const
{
    const D3DXMATRIX& m = const_cast<et0040*>(this)->Root().world;
    const float length = std::sqrt(m._31 * m._31 + m._32 * m._32 + m._33 * m._33);
    // A matrix with no length in that axis would divide by zero, so plain +z stands in for it.
    if (length <= 0.0f)
        return D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f);
    return D3DXVECTOR4(m._31 / length, m._32 / length, m._33 / length, 0.0f);
}

// Both points are taken into the blade's reference frame, so the angles come out relative to it.
// An offset of (1, 0, 1) asks for a yaw of 45 degrees and no pitch; (0, 1, 1) asks for a pitch of
// -45, as negative x tilts upward. Without a target the heading is left alone.
void et0040::Aim()
{
    cGameObj* t = Target();
    if (t == nullptr)
        return;
    D3DXVECTOR4 point;
    t->GetTargetPos(&point);
    const D3DXMATRIX& inverse = InverseRotationMatrix();
    const D3DXVECTOR4 a = ObjMath::ThroughPoint(point, inverse), b = ObjMath::ThroughPoint(Position(), inverse);
    const D3DXVECTOR4 d(a.x - b.x, a.y - b.y, a.z - b.z, 0.0f);
    Angles().x = ApproachAngle(Angles().x, -std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)),
                               kAimRate * timeScale, kAimStep);
    Angles().y = ApproachAngle(Angles().y, std::atan2(d.x, d.z), kAimRate * timeScale, kAimStep);
}

void et0040::FindTarget(int fromSelf)
{
    // Cleared first, so that a missing player leaves no target instead of the old one.
    target.Clear();
    if (fromSelf != 0) {
        target.Set(TargetManager::FindFromObject(this, Angles().y, kWindow, 30.0f, nullptr, 1, 0));
        return;
    }
    if (gPlayer == nullptr)
        return;
    target.Set(effectobj::PlayerLockOrSearch(effectobj::PlayerSearchHeading()));
}

// Steps 4-7: launch, fly, the wall, the linger. Returns true when the step
// it left runs on in the same frame.
bool et0040::FlightStep()
{
    switch (step) {
    case 4:
        actionTimer = static_cast<float>(kFlightFrames);
        hp = 0;
        if (kind == kActCloud || kind == kActTarget)
            PlaySe(237, kSounds, 0, 0);
        SetPadVibration(0, 0.5f, 0.5f, kind == kActCloud || kind == kActTarget ? 5 : 10, 0);
        ++launched;
        HwDebugPrint("[et0040] blade %u of kind %d launches%s\n", static_cast<unsigned>(index), kind,
                     Target() != nullptr ? " at a target" : "");
        // Running on at once means the blade already moves on its launch frame.
        step = 5;
        return true;
    case 5: {
        D3DXVECTOR4& p = Position();
        const D3DXVECTOR4 f = RootForward();
        // The axis has unit length, so the blade covers one unit per frame of its own time, or
        // half a unit at scale 0.5.
        p.x += f.x * timeScale;
        p.y += f.y * timeScale;
        p.z += f.z * timeScale;
        p.w = 1.0f;
        D3DXVECTOR4 at;
        // The whole segment is tested, not just the new point, so a thin wall between the two
        // positions still stops the blade. It is then put at the contact point, and attackOn stays
        // 0 for that frame.
        if (ColQueryThreadSegmentPos(&at, lastPos, p, kWallMask, 0, nullptr) != 0) {
            p = D3DXVECTOR4(at.x, at.y, at.z, 1.0f);
            step = 6;
            return true;
        }
        actionTimer -= timeScale;
        if (actionTimer <= 0.0f)
            SetAction(kModeNormal, 5, 0, 0);
        else
            attackOn = 1;
        return false;
    }
    case 6:
        PlaySe(238, kSounds, 0, 0);
        EspManager::EndByKey(30.0f, 0, this, 0);
        // The gathering effect carries key 0 and has just been ended by it. This one has a
        // different key, so the vanish, which ends key 0 again, leaves it to play out.
        EspManager::CallEffectOnObject(kEffects, 209, &timeScaleHandle, this, static_cast<int>(kEffectKey), nullptr, 0);
        HwDebugPrint("[et0040] blade %u meets a wall\n", static_cast<unsigned>(index));
        actionTimer = static_cast<float>(kLingerFrames);
        step = 7;
        return true;
    case 7:
        Deactivate();
        actionTimer -= timeScale;
        if (actionTimer <= 0.0f)
            SetAction(kModeNormal, 5, 0, 0);
        return false;
    default:
        return false;
    }
}

// Returning false leaves step 4 for the next update, even when the count was 0 from the start.
bool et0040::CountToFlight()
{
    actionTimer -= timeScale;
    if (actionTimer <= 0.0f)
        step = 4;
    return false;
}

bool et0040::CloudStep()
{
    switch (step) {
    case 0:
        drift = D3DXVECTOR4(0.0f, 3.0f, 0.5f, 1.0f);
        // Blade 0 stays in the middle and the others alternate outward: 1 at 0.4, 2 at -0.4, 3 at
        // 0.8, 4 at -0.8. The test also keeps the unsigned index from wrapping at index - 1.
        if (index > 0) {
            const float x = static_cast<float>((index - 1) / 2 + 1) * 0.4f;
            drift.x = index % 2 == 0 ? -x : x;
        }
        timer2 = 0.1f;
        timer3 = 25.0f + 10.0f * gRandom.Unit();
        Angles().x = kWindow;
        if (cAtHit* a = Attack())
            a->hit.store(0, std::memory_order_relaxed);
        StartGatherEffect(206);
        step = 1;
        return true;
    case 1:
        timer3 -= timeScale;
        if (timer3 <= 0.0f) {
            // timer2 is the share of the remaining distance covered per frame. Dropping it to 0.1
            // for a new place makes the blade set off gently, then it climbs by 0.01 a frame to at
            // most 0.3.
            timer2 = 0.1f;
            timer3 = 25.0f + 10.0f * gRandom.Unit();
            const float dx = gRandom.Signed(), dy = gRandom.Signed(), dz = gRandom.Signed();
            drift = D3DXVECTOR4(1.5f * dx, 3.0f + 1.2f * dy, 0.5f + 0.6f * dz, 1.0f);
        }
        if (gPlayer == nullptr)
            return false;
        goal = CloudGoal(drift);
        Position() = Position() + (goal - Position()) * (timer2 * timeScale);
        timer2 = std::fmin(timer2 + 0.01f * timeScale, 0.3f);
        targetAngle = gPlayer->Angles().y;
        TurnToTargetAngle(0.1f, 0.17453292f);
        if (Released())
            step = 2;
        return false;
    case 2:
        // Staggers the volley: blade 0 waits no time, blade 3 waits 12 frames.
        actionTimer = static_cast<float>(index * 4);
        FindTarget(0);
        step = 3;
        return true;
    case 3:
        if (gPlayer != nullptr) {
            // The blade keeps following the player while it waits its turn and aims.
            goal = CloudGoal(drift);
            Position() = Position() + (goal - Position()) * 0.1f;
        }
        Aim();
        return CountToFlight();
    default:
        return FlightStep();
    }
}

void et0040::RunSteps(bool (et0040::*next)(), bool endOnHit)
{
    // Has to come before the steps, which turn offsets and aim in this frame.
    CopyReferenceFrame();
    const std::int32_t own = action;
    // A step that changes the action also ends the loop, since step then belongs to another
    // handler.
    while ((this->*next)() && action == own) {
    }
    if (endOnHit && AttackHit())
        SetAction(kModeNormal, 5, 0, 0);
}

void et0040::GatherCloud()
{
    RunSteps(&et0040::CloudStep, true);
}

bool et0040::CircleStep()
{
    const bool wide = kind == kActCircleWide;
    switch (step) {
    case 0: {
        // These are 24 and 40 degrees, so 15 wide or 9 narrow blades fill a ring evenly. Blade 3
        // starts at 72 or 120 degrees.
        const float stepAngle = wide ? 0.418879f : 0.6981317f;
        actionTimer = WrapAngle(static_cast<float>(index) * stepAngle);
        // Phase of the bobbing: in the narrow ring, neighbours start half a cycle apart; in the
        // wide one the phase runs round with the blades as a wave.
        timer2 = wide ? WrapAngle(static_cast<float>(index) * 0.418879f) : (index % 2 != 0 ? 0.0f : Hw::kPi);
        if (cAtHit* a = Attack())
            a->hit.store(0, std::memory_order_relaxed);
        StartGatherEffect(wide ? 207 : 206);
        step = 1;
        return true;
    }
    case 1: {
        if (gPlayer == nullptr)
            return false;
        // The height swings between 1 and 2 at a distance of 2.5 from the player's centre.
        const D3DXVECTOR4 offset(0.0f, 1.5f + 0.5f * std::sin(timer2), 2.5f, 0.0f);
        D3DXMATRIX turn;
        const D3DXMATRIX orbit = RotationY(actionTimer);
        // The orbit turn comes first and the player's rotation second, so the ring tilts together
        // with the player.
        D3DXMatrixMultiply(&turn, &orbit, &gPlayer->RotationMatrix());
        const D3DXVECTOR4 t = ObjMath::Turned(offset, turn);
        goal = D3DXVECTOR4(gPlayer->centre.x + t.x, gPlayer->centre.y + t.y, gPlayer->centre.z + t.z, 1.0f);
        Position() = Position() + (goal - Position()) * (0.3f * timeScale);
        Position().w = 1.0f;
        // Ten degrees a frame makes a full circle in 36 frames; the bobbing at two degrees takes
        // 180.
        actionTimer = WrapAngle(actionTimer + 0.1745329f * timeScale);
        timer2 = WrapAngle(timer2 + 0.0349066f * timeScale);
        Angles().y = gPlayer->GetAngleToPos(Position());
        const D3DXMATRIX& inverse = InverseRotationMatrix();
        D3DXVECTOR4 above = gPlayer->Position();
        above.y += 1.5f;
        // Pitch is measured from a point 1.5 above the player's position out to the blade, so the
        // blade points away from the player.
        const D3DXVECTOR4 a = ObjMath::ThroughPoint(Position(), inverse), b = ObjMath::ThroughPoint(above, inverse);
        const float dx = a.x - b.x, dz = a.z - b.z;
        Angles().x = ApproachAngle(Angles().x, -std::atan2(a.y - b.y, std::sqrt(dx * dx + dz * dz)),
                                   0.5f * timeScale, Hw::kPi * 0.5f);
        if (Released())
            step = 2;
        else
            attackOn = 1;
        return false;
    }
    case 2:
        target.Set(TargetManager::FindFromObject(this, Angles().y, kWindow, 30.0f, nullptr, 1, 0));
        actionTimer = 4.0f;
        step = 3;
        return true;
    case 3:
        Aim();
        return CountToFlight();
    default:
        return FlightStep();
    }
}

void et0040::CirclePlayer()
{
    // A blade that strikes while circling skips the target search and the aiming and launches at
    // once along its present heading.
    if (step == 1 && AttackHit()) {
        step = 4;
        PlaySe(242, kSounds, 0, 0);
    }
    // Hits do not end these kinds; in flight they go on until a wall or the end of the flight
    // time.
    RunSteps(&et0040::CircleStep, false);
}

bool et0040::TargetStep()
{
    switch (step) {
    case 0:
        // Without a target the goal is the present place, so the distance left to travel comes out
        // as zero.
        drift = Position();
        if (cGameObj* t = Target()) {
            const float heading = Hw::kPi * gRandom.Signed();
            const float up = gRandom.Unit(), out = gRandom.Unit();
            const D3DXVECTOR4 offset(0.0f, 1.0f + 2.0f * up, 3.0f + 2.0f * out, 0.0f);
            D3DXMATRIX turn;
            const D3DXMATRIX around = RotationY(heading);
            D3DXMatrixMultiply(&turn, &around, &t->RotationMatrix());
            D3DXVECTOR4 point;
            t->GetTargetPos(&point);
            const D3DXVECTOR4 v = ObjMath::Turned(offset, turn);
            drift = D3DXVECTOR4(point.x + v.x, point.y + v.y, point.z + v.z, 1.0f);
        }
        // From here on drift is the distance still to travel in the blade's reference frame, not
        // an offset from the player as in the cloud. When the target turns, the rest of the path
        // turns with it.
        drift = ObjMath::Turned(drift - Position(), InverseRotationMatrix());
        actionTimer = 25.0f + 10.0f * gRandom.Unit();
        // Only the first pass sets the launch delay and clears the latch; later passes through
        // step 0 just choose a new place around the target.
        if (parameter == 0) {
            parameter = 1;
            timer2 = static_cast<float>(index * 2);
            onceFlag = 0;
            EspManager::CallEffectOnObject(kEffects, 207, &timeScaleHandle, this, 0, this, 0);
        }
        PlaySe(236, kSounds, 0, 0);
        step = 1;
        return false;
    case 1: {
        D3DXVECTOR4 v = drift * 0.1f;
        v.w = 0.0f;
        const float squared = v.x * v.x + v.y * v.y + v.z * v.z;
        // A tenth of the way is covered per frame, but at most 0.5: with 3 left it moves 0.3, with
        // 10 left 0.5 instead of 1. The comparison uses squares, hence 0.25. Time scale is applied
        // after the cap.
        if (squared > 0.25f)
            v = v * (0.5f / std::sqrt(squared));
        v = v * timeScale;
        drift = drift - v;
        const D3DXVECTOR4 w = ObjMath::Turned(v, RotationMatrix());
        Position() = D3DXVECTOR4(Position().x + w.x, Position().y + w.y, Position().z + w.z, 1.0f);
        Aim();
        // Latched, so once released or without its target the blade counts down to launch even if
        // the condition passes. Blade 3 waits 6 frames.
        if (Released() || Target() == nullptr)
            onceFlag = 1;
        if (onceFlag != 0) {
            timer2 -= timeScale;
            if (timer2 <= 0.0f)
                step = 2;
        } else {
            actionTimer -= timeScale;
            // The wait here ran out without a release, so a new random place is picked.
            if (actionTimer <= 0.0f)
                step = 0;
        }
        return false;
    }
    case 2:
        actionTimer = 2.0f;
        EspManager::EndByKey(30.0f, 0, this, 0);
        step = 3;
        return true;
    case 3:
        return CountToFlight();
    default:
        return FlightStep();
    }
}

void et0040::CircleTarget()
{
    RunSteps(&et0040::TargetStep, true);
}

void et0040::Vanish()
{
    if (step == 0) {
        hp = 0;
        EspManager::EndByKey(30.0f, 0, this, 0);
        actionTimer = static_cast<float>(kLingerFrames);
        step = 1;
    }
    Deactivate();
    // Counts on a channel's scale instead of the blade's own, so a blade that is slowed or stopped
    // still retires.
    actionTimer -= TimeScaleManager::GetChannelScale(2);
    if (actionTimer <= 0.0f)
        Retire();
}

void et0040::PostUpdate()
{
    if (Frozen())
        return;
    UpdateAttach();
    // The root matrix must be current before the attack box is built from it below.
    UpdateMatrices();
    FollowAttachParent(*this, true);
    cAtHit* a = Attack();
    if (a == nullptr)
        return;
    // Cleared after Update has read it and before the box is set up again, so the next frame sees
    // only new hits.
    a->hit.store(0, std::memory_order_relaxed);
    if (attackOn == 0)
        return;
    const int power = kind == kActCircle ? 100 : kind == kActCircleWide ? 70 : 50;
    a->SetTypePower(256, power, 0.0f);
    const D3DXMATRIX& root = Root().world;
    a->SetBoxDir(1, &hitOwner, root, D3DXVECTOR4(0.1f, 0.2f, 0.5f, 0.0f), RootForward());
    cGameObj* player = gPlayer;
    a->SetSecondOwner(player != nullptr ? &player->hitOwner : nullptr);
}

void et0040::Release()
{
    // Taken off the attack list before the base class releases the object, so that the list does
    // not go on holding its volume.
    if (cAtHit* a = Attack())
        AtHitList::Remove(a);
    cGameObj::Release();
}

et0040* AsEt0040(cObj* object)
{
    return object != nullptr && object->objId == et0040::kId ? dynamic_cast<et0040*>(object) : nullptr;
}
