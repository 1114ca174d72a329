/*
 * Moves a missile through one of two chains of actions chosen in Init: appear, shake and flight,
 * or homing and, once StartLinked is called, the linked sequence. Update refreshes the time scale
 * and the partner, runs the handler, then for the first chain limits the fins and checks the
 * room's ending, and rebuilds the matrices last. Handlers keep their place in `step` and share
 * `timer`, so a step that starts a count sets it first. Travel is along minus local Z, read from
 * the world matrix, which must be fresh when LocalZ is called.
 */
#include "gimmick/gm05/gm0507.h"

#include "esp/EspCallEffect.h"
#include "gimmick/gm05/R510Hooks.h"
#include "hit/ColQueryThread.h"
#include "hit/cAtHit.h"
#include "hw/math/HwMatrix.h"
#include "hw/math/cRandom.h"
#include "model/node/cModelNode.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjManager.h"
#include "obj/ObjSoundPort.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/PlayerPairedHold.h"
#include "obj/RetireAfter.h"
#include "obj/cPlayerView.h"
#include "obj/catalogue/ObjClass.h"
#include "state/TimeScale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

using MissileActions = ObjActionTable<gm0507, gm0507::kActionCount>;
constexpr float kGm0507Pi = std::numbers::pi_v<float>;
constexpr int kGm0507NoKey = static_cast<int>(0x80000000u);
// The flight may still be cut by the room's ending in its first frames of
// the dive.
constexpr int kEndingDiveFrames = 120;
constexpr float kOfferRange = 30.0f, kHomingOff = 5.0f;

float MissileLength3(const D3DXVECTOR4& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// A zero vector stays zero instead of being divided by its length. The result has w 0, so adding
// it to a position leaves the position's w alone.
D3DXVECTOR4 MissileUnit3(const D3DXVECTOR4& v)
{
    const float n = MissileLength3(v);
    return n > 0.0f ? D3DXVECTOR4(v.x / n, v.y / n, v.z / n, 0.0f) : D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
}

D3DXVECTOR4 MissileRow(const D3DXMATRIX& m, int r)
{
    return D3DXVECTOR4(m.m[r][0], m.m[r][1], m.m[r][2], 0.0f);
}

// Rotates a row vector by the matrix's upper three rows; translation is ignored.
D3DXVECTOR4 MissileTurn(const D3DXVECTOR4& v, const D3DXMATRIX& m)
{
    return MissileRow(m, 0) * v.x + MissileRow(m, 1) * v.y + MissileRow(m, 2) * v.z;
}

} // namespace

int gm0507::Init()
{
    attack_ = static_cast<cAtHit*>(ObjClassMember(*this, ObjMem::AtHit, 0));
    if (InitModel() == 0)
        return 0;
    mesh = CreateCollisionFromPack(0, -1, 1);
    LoadEffectBank(kId, "gm0507");
    DisableCollision();
    if (spawnWordA == kThrown) {
        SetAction(kModeNormal, kActionHoming, 0, 0);
    } else if (spawnWordA == kMounted) {
        Deactivate();
        SetAction(kModeNormal, kActionAppear, 0, 0);
    } else {
        // Any other spawn word leaves the missile inactive in the empty action.
        SetAction(kModeNormal, kActionNone, 0, 0);
        Deactivate();
    }
    // Init overwrites both delays, `side` and the owner link, so whoever spawns the missile must
    // set them after Init.
    flightDelay = kNeverLeaves;
    marker.Clear();
    ownerLink.Clear();
    partner = nullptr;
    launchDelay = 0.0f;
    savedPos = Position();
    savedAngles = Angles();
    side = -1;
    return 1;
}

void gm0507::Release()
{
    // The marker is a separate object, so it is retired here before the reference is dropped. The
    // test keeps it from being retired twice.
    if (cObj* m = marker.Get(); m != nullptr) {
        m->Deactivate();
        if (!m->IsRetired())
            m->Retire();
    }
    marker.Clear();
    cCatalogueObj<cRoomObj>::Release();
}

void gm0507::Update()
{
    static constexpr MissileActions::Handler kTable[kActionCount] = {
        &gm0507::ExecNone,   &gm0507::ExecShake,  &gm0507::ExecAppear,
        &gm0507::ExecFlight, &gm0507::ExecHoming, &gm0507::ExecLinked};
    timeScale = timeScaleHandle.GetScale();
    // Must precede the handler, because SpawnMarker reads `partner`. A retired owner becomes null
    // here.
    partner = OwnerLink();
    MissileActions::RunEntry(*this, kTable);
    if (action == kActionShake || action == kActionAppear || action == kActionFlight) {
        ClampFins();
        RetireAtEnding();
    }
    UpdateAttach();
    UpdateMatrices();
}

// Keeps four fin bones open by at least 0.3316 radians (19 degrees), bones 1 and 4 to the positive
// side, 2 and 3 to the negative. A yaw of 0.1 on bone 1 becomes 0.3316, while 0.5 stays.
void gm0507::ClampFins()
{
    UpdateMatrices();
    for (int b : {1, 4})
        if (cModelNode* fin = GetBone(b))
            fin->rotation.y = std::max(fin->rotation.y, kFinLimit);
    for (int b : {2, 3})
        if (cModelNode* fin = GetBone(b))
            fin->rotation.y = std::min(fin->rotation.y, -kFinLimit);
}

void gm0507::RetireAtEnding()
{
    if (IsRetired() || R510Hooks::IsEnding() == 0)
        return;
    // Flight can be cut through step 4 and for the first 120 updates of step 5. StartPass zeroes
    // `approachFrames`, so the second pass opens that window again.
    if (action == kActionFlight && !(step <= 4 || (step == 5 && approachFrames <= kEndingDiveFrames)))
        return;
    Deactivate();
    Retire();
}

void gm0507::PlayOwn(int n, float rate)
{
    char path[40];
    // The number is printed as three hex digits, so 0x012 gives gm0507_012.mot.
    std::snprintf(path, sizeof path, "gm0507.dat\\gm0507_%03x.mot", static_cast<unsigned>(n));
    PlayMotionFile(path, 0.0f, 0.0f, rate);
}

D3DXVECTOR4 gm0507::LocalZ() const
{
    return MissileUnit3(MissileRow(const_cast<gm0507*>(this)->Root().world, 2));
}

void gm0507::FaceAlong(const D3DXVECTOR4& direction)
{
    // The direction in the rotation matrix's frame: the pending angles are
    // set from it (not added), so one call faces the nose along it.
    const D3DXVECTOR3 world(direction.x, direction.y, direction.z);
    D3DXVECTOR3 local;
    D3DXVec3TransformNormal(&local, &world, &InverseRotationMatrix());
    // Negated because the nose is minus Z. A local direction of (0, 0, -1) gives zero pitch and
    // yaw, and (1, 0, 0) gives a yaw of -90 degrees. Roll is left as it was.
    const float x = -local.x, y = -local.y, z = -local.z;
    Angles().x = -std::atan2(y, std::sqrt(x * x + z * z));
    Angles().y = std::atan2(x, z);
    UpdateMatrices();
}

// Action 2: hidden for `launchDelay` frames, then the show motion; the
// room's ending retires it instead.
void gm0507::ExecAppear()
{
    if (step == 0) {
        Deactivate();
        timer = 0.0f;
        step = 1;
    }
    if (step == 1) {
        // Counts updates, not scaled time. A `launchDelay` of 30 passes on the thirtieth update,
        // and 0 on the first.
        timer += 1.0f;
        if (timer < launchDelay)
            return;
        if (R510Hooks::IsEnding() != 0) {
            Retire();
            // No branch tests step 100, so nothing more runs after retiring.
            step = 100;
            return;
        }
        step = 2;
        timer = 0.0f;
        PlayOwn(0x012, 1.0f);
        R510Hooks::PlaySideCues(side, 901, 902);
        R510Hooks::PlaySideCues(side, 903, 904);
        return;
    }
    if (step == 2) {
        Activate();
        motion.SetSpeed(timeScale);
        if (StepScriptMotion() != 0)
            step = 3;
        return;
    }
    if (step == 3)
        SetAction(kModeNormal, kActionShake, 0, 0);
}

// Action 1: ten frames of the shake motion.
void gm0507::ExecShake()
{
    if (step == 0) {
        timer = 0.0f;
        step = 1;
        PlayOwn(0x010, timeScale);
        R510Hooks::PlaySideCues(side, 905, 906);
    }
    if (step == 1) {
        motion.SetSpeed(timeScale);
        StepScriptMotion();
        // The count ignores the time scale: at 0.5 the shake still lasts ten updates but shows
        // half as much motion.
        timer += 1.0f;
        if (timer >= 10.0f)
            step = 2;
        return;
    }
    if (step == 2)
        SetAction(kModeNormal, kActionFlight, 0, 0);
}

// Counts the pass and picks its aim on a circle in the carrier's rest frame: radius 200 at
// `climbHeight` first, radius 30 at height 411 next. With `orbitAngle` at pi the aims are x 857
// and then x 1027, both at z 1025. `flyDir` is provisional, since step 5 works it out again from
// the carrier's current place before using it.
void gm0507::StartPass()
{
    timer = 0.0f;
    speed = 0.0f;
    step = 5;
    ++passCount;
    if (passCount == 1)
        targetPoint = D3DXVECTOR4(kAimX + 200.0f * std::cos(orbitAngle), climbHeight,
                                  kAimZ + 200.0f * std::sin(orbitAngle), 1.0f);
    else
        targetPoint = D3DXVECTOR4(kAimX + 30.0f * std::cos(orbitAngle), kLowPass,
                                  kAimZ + 30.0f * std::sin(orbitAngle), 1.0f);
    flyDir = MissileUnit3(targetPoint - Position());
    backDir = LocalZ() * -1.0f;
    approachFrames = 0;
}

// Action 3: on the launcher until its wait is over, away along its nose,
// two passes at the carrier's point, then the blast.
void gm0507::ExecFlight()
{
    switch (step) {
    case 0:
        timer = 0.0f;
        step = 1;
        PlayOwn(0x011, timeScale);
        EspManager::CallEffectOnObject(kId, 3, &timeScaleHandle, this, kFlightKey, this, 0);
        R510Hooks::PlaySideCues(side, 907, 908);
        return;
    case 1:
        motion.SetSpeed(timeScale);
        StepScriptMotion();
        timer += 1.0f;
        // A `flightDelay` of 100 leaves the launcher step on the 150th update.
        if (timer >= flightDelay + 50.0f)
            step = 2;
        return;
    case 2:
        Detach(1);
        // Restored after the detach, so the climb starts from the angles recorded in Init and not
        // from those held while attached.
        Angles() = savedAngles;
        step = 3;
        timer = 0.0f;
        speed = 0.01f;
        return;
    case 3: {
        passCount = 0;
        // At time scale 1 the speed runs 1.51, 3.01, 4.51 and then stays at 5 for the rest of the
        // 30 updates.
        speed = std::min(speed + timeScale * 1.5f, 5.0f);
        motion.SetSpeed(timeScale);
        StepScriptMotion();
        UpdateMatrices();
        Position() = Position() - LocalZ() * speed;
        timer += 1.0f;
        if (timer >= 30.0f) {
            step = 4;
            // Gives an angle from pi/2 to pi, or the opposite quarter when pi is added. Both
            // passes use the same angle.
            orbitAngle = gRandom.RangeFloat(0.0f, 1.0f) * (kGm0507Pi * 0.5f) + kGm0507Pi * 0.5f;
            if (gRandom.RangeUInt(0, 1) != 0)
                orbitAngle += kGm0507Pi;
            climbHeight = gRandom.RangeFloat(500.0f, 1500.0f);
        }
        return;
    }
    case 4: StartPass(); return;
    case 5: {
        ++approachFrames;
        D3DXVECTOR4 p = targetPoint;
        // Converted anew each update, so the aim follows the carrier as it moves.
        R510Hooks::CarrierPointToWorld(&p, targetPoint);
        flyDir = MissileUnit3(p - Position());
        backDir = LocalZ() * -1.0f;
        // In this step `speed` is a blend weight, not a velocity. It grows by 0.01 an update, so
        // the nose turns slowly at first and points fully at the aim after about 100 updates.
        speed = std::min(speed + 0.01f, 1.0f);
        D3DXVECTOR3 blend;
        Hw::EulerSlerp(&blend, D3DXVECTOR3(backDir.x, backDir.y, backDir.z), D3DXVECTOR3(flyDir.x, flyDir.y, flyDir.z),
                       speed, 5);
        const D3DXVECTOR4 direction = D3DXVECTOR4(blend.x, blend.y, blend.z, 0.0f) * (timeScale * kFlightSpeed);
        Position() = Position() + direction;
        FaceAlong(direction);
        // The limit equals one full step at time scale 1, so a missile heading straight in cannot
        // step over the point: from 5 away it lands 2 away and arrives.
        if (MissileLength3(p - Position()) < kArrive)
            step = 6;
        return;
    }
    case 6:
        // The first arrival goes back to step 4 for another pass; the second goes on to the blast.
        if (passCount < 2) {
            step = 4;
            return;
        }
        EspManager::EndByKey(10.0f, kFlightKey, this, 0);
        EspManager::CallEffectOnObject(kId, 2, &timeScaleHandle, this, kBlastKey, this, 0);
        step = 7;
        timer = 0.0f;
        ObjSoundPlaySeOnObject("gm0507", 0, this, -1);
        return;
    case 7:
        // The missile flies on for ten updates under the blast effect before it is hidden.
        UpdateMatrices();
        Position() = Position() - LocalZ() * (timeScale * kFlightSpeed);
        timer += 1.0f;
        if (timer >= 10.0f) {
            timer = 0.0f;
            Deactivate();
            step = 8;
        }
        return;
    case 8:
        // The hidden object stays for the blast effect, which is keyed to it, and retires only
        // after step 9 has ended that effect.
        timer += 1.0f;
        if (timer > 180.0f)
            step = 9;
        return;
    case 9:
        EspManager::EndByKey(30.0f, kBlastKey, this, 0);
        Deactivate();
        Retire();
        step = 10;
        return;
    default: return;
    }
}

int gm0507::ProbeGround()
{
    UpdateMatrices();
    const D3DXVECTOR4 from = Position();
    // The probe is longer than the 1.5 that ExecHoming moves at time scale 1, so a surface is
    // found before the missile can pass through it.
    const D3DXVECTOR4 to = from - LocalZ() * 10.0f;
    D3DXVECTOR4 hit, normal;
    if (ColQueryThreadSegmentPosNormal(&hit, &normal, from, to, 0, 0, nullptr) == 0)
        return 0;
    const D3DXVECTOR3 at(hit.x, hit.y, hit.z);
    EspManager::CallEffectAt(kId, 0, &timeScaleHandle, &at, nullptr, kGm0507NoKey, nullptr, 0);
    cGameObj::PlaySe(1, static_cast<int>(kId), 0, 0);
    return 1;
}

void gm0507::SetBlast()
{
    if (attack_ == nullptr)
        return;
    UpdateMatrices();
    attack_->SetTypePower(kBlastType, kBlastPower, 0.0f);
    const D3DXVECTOR4 root(Root().world.m[3][0], Root().world.m[3][1], Root().world.m[3][2], 1.0f);
    // The sphere lies wholly ahead of the root: centred 7 along the nose with radius 5, it spans 2
    // to 12 on that axis.
    attack_->SetSphere(0, &hitOwner, root - LocalZ() * kBlastAhead, kBlastRadius);
}

// The thrown missile starts 60 work vectors (0, -1, -2) from the player's
// centre, turned toward the double: above it and toward the double, facing
// the player; its marker on the ground below that start.
void gm0507::SpawnMarker()
{
    cGameObj* player = gPlayer;
    // Without a player the missile keeps its spawn placement and gets no marker.
    if (player == nullptr)
        return;
    D3DXMATRIX turn = player->RotationMatrix();
    if (cGameObj* owner = partner) {
        D3DXMATRIX yaw;
        // With an owner, the player's frame is yawed toward it, so the start lies on the owner's
        // side.
        D3DXMatrixRotationY(&yaw, player->GetAngleToPos(owner->Position()));
        D3DXMatrixMultiply(&turn, &yaw, &player->RotationMatrix());
    } else {
        turn = player->Root().world;
    }
    // Not normalised: with an identity turn the start is the player's centre plus (0, 60, 120),
    // about 134 away.
    const D3DXVECTOR4 v = MissileTurn(D3DXVECTOR4(0.0f, -1.0f, -2.0f, 0.0f), turn);
    // The player's rotation, its inverse and its angles are copied together before FaceAlong,
    // which converts its direction through the inverse matrix.
    SetRotationMatrix(player->RotationMatrix());
    RebuildInverseRotation();
    Angles() = player->Angles();
    const D3DXVECTOR4 c = player->centre;
    Position() = D3DXVECTOR4(c.x - 60.0f * v.x, c.y - 60.0f * v.y, c.z - 60.0f * v.z, 1.0f);
    FaceAlong(v);
    // This is the missile's local Y axis, fresh from FaceAlong; subtracting it below casts the
    // segment downward.
    const D3DXVECTOR4 down = MissileUnit3(MissileRow(Root().world, 1));
    D3DXVECTOR4 hit, normal;
    // With no ground within 120 there is no marker, but the missile still flies.
    if (ColQueryThreadSegmentPosNormal(&hit, &normal, Position(), Position() - down * 120.0f, 0, 0, nullptr) == 0)
        return;
    D3DXMATRIX upright;
    // Tilts the marker from upright to the ground's normal, so it follows a slope.
    MatrixTurnToward(&upright, D3DXVECTOR3(0.0f, 1.0f, 0.0f), D3DXVECTOR3(normal.x, normal.y, normal.z),
                     D3DXVECTOR3(0.0f, 0.0f, 1.0f), 1.0f, kGm0507Pi);
    ObjSpawnInfo s;
    s.Init();
    s.position = D3DXVECTOR4(hit.x, hit.y, hit.z, 1.0f);
    s.rotation = upright;
    s.spawnWordA = kMarkerParameter;
    // Kept so that Release can retire the marker along with the missile.
    if (cObj* made = ObjManager::Create(kMarkerId, &s, ObjManager::kCategoryAsTable))
        marker.Set(made);
}

// Action 4: homing on the player until the ground, the time or the
// counter; the blast then waits out its frames.
void gm0507::ExecHoming()
{
    cGameObj* player = gPlayer;
    switch (step) {
    case 0:
        SpawnMarker();
        timer = 180.0f;
        EspManager::CallEffectOnObject(kDoubleBank, 48, &timeScaleHandle, this, kTrailKey, this, 0);
        alpha = 0.0f;
        cGameObj::PlaySe(0, static_cast<int>(kId), 0, 0);
        homing = 1;
        PlayOwn(0x004, timeScale);
        step = 1;
        break;
    case 1: {
        motion.SetSpeed(timeScale);
        StepScriptMotion();
        // Turns before moving, so each step heads for where the player is now.
        if (player != nullptr && homing != 0)
            FaceAlong(MissileUnit3(player->centre - Position()));
        UpdateMatrices();
        Position() = Position() - LocalZ() * (kHomingSpeed * timeScale);
        // A hit ends the flight before the player tests, so no counter is offered in that update.
        if (ProbeGround() != 0) {
            step = 2;
            break;
        }
        if (player != nullptr) {
            const D3DXVECTOR4 d = player->centre - Position();
            // Squared distances avoid a root: the offer starts below 900 and homing stops below
            // 25.
            const float d2 = d.x * d.x + d.y * d.y + d.z * d.z;
            if (d2 < kOfferRange * kOfferRange)
                if (cPlayerView* view = MainPlayerView())
                    view->OfferEnemyAction(350, this, nullptr);
            // Never set again in this action, so a missile that has come this close flies on
            // straight instead of swinging round the player.
            if (d2 < kHomingOff * kHomingOff)
                homing = 0;
        }
        // Runs on scaled time, unlike the flight's counts: 180 updates at scale 1, 360 at 0.5.
        timer -= timeScale;
        if (timer <= 0.0f)
            step = 2;
        break;
    }
    case 2:
        lifetime = RetireAfter::kFrames;
        EspManager::KillByKey(kTrailKey, this, 0);
        // Set once, while the object is still active; step 3 deactivates it from the next update.
        SetBlast();
        step = 3;
        break;
    case 3:
        Deactivate();
        if (RetireAfter::Tick(lifetime, TimeScaleManager::GetChannelScale(2)) && !IsRetired())
            Retire();
        break;
    default: break;
    }
    // Fades in by 0.1 per update from the 0 set in step 0, so it is opaque on the tenth.
    alpha = std::min(alpha + 0.1f, 1.0f);
    SetAlpha(alpha);
}

// Action 5: the linked sequence with the player, its branches by the
// player's link result (a result in a step that does not test it waits).
void gm0507::ExecLinked()
{
    // Replaces the object's own scale with channel 1 for this whole action.
    timeScale = TimeScaleManager::GetChannelScale(1);
    const cPlayerPairedHold* hold = MainPlayerPairedHold();
    // With no hold the rate is 1 and the result 0, which matches no branch, so the current motion
    // just plays on.
    const float rate = hold != nullptr ? hold->motionSpeedFactor : 1.0f;
    const int result = hold != nullptr ? hold->linkState.Load() : 0;
    // Tested before the switch, so the new step runs in this same update. From step 1, result 1
    // leads through 4 to 5, where result 2 leads to 6; results 3 and 4 go to the ending in 8.
    if ((step == 1 || step == 7) && result == 1)
        step = 4;
    else if ((step == 1 || step == 7) && result == 3)
        step = 8;
    else if (step == 5 && result == 2)
        step = 6;
    else if (step == 5 && result == 4)
        step = 8;
    switch (step) {
    case 0:
    case 2:
    case 4:
    case 6:
        // Even steps start motion `step` / 2, so step 4 plays motion 2 and step 6 plays 3. The odd
        // step that follows keeps it running.
        PlayOwn(step / 2, timeScale);
        ++step;
        motion.SetSpeed(timeScale * rate);
        StepScriptMotion();
        break;
    case 1:
    case 3:
    case 5:
    case 7:
        motion.SetSpeed(timeScale * rate);
        StepScriptMotion();
        break;
    // Ends with the blast effect and a cue but, unlike homing, sets no attack sphere.
    case 8:
        lifetime = RetireAfter::kFrames;
        EspManager::KillByKey(kTrailKey, this, 0);
        EspManager::CallEffectOnObject(kId, 2, &timeScaleHandle, this, kGm0507NoKey, nullptr, 0);
        cGameObj::PlaySe(10, static_cast<int>(kId), 0, 0);
        step = 9;
        break;
    case 9:
        Deactivate();
        if (RetireAfter::Tick(lifetime, TimeScaleManager::GetChannelScale(2)) && !IsRetired())
            Retire();
        break;
    default: break;
    }
}

cGameObj* gm0507::OwnerLink() const
{
    cObj* owner = ownerLink.Get();
    // A retired owner counts as gone even while the reference still finds it.
    if (owner == nullptr || owner->IsRetired())
        return nullptr;
    return dynamic_cast<cGameObj*>(owner);
}

gm0507* AsGm0507(cObj* object)
{
    // The id is compared first, so the cast runs only for objects that claim this class.
    if (object == nullptr || object->objId != gm0507::kId)
        return nullptr;
    return dynamic_cast<gm0507*>(object);
}
