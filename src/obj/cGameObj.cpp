/*
 * Gives game objects their common behaviour: hit points and damage, time scale and hit stop,
 * placement and turning, sound cues, and tests against the player and the camera. The object's
 * timeScale ties much of it together, slowing turns and the pull toward the player during a
 * freeze. Damage, pull and contact tests read the global player and cope with there being none.
 * Directions are mostly worked out by taking points through an inverse rotation, so that they
 * become relative to an object's own axes.
 */
#include "obj/cGameObj.h"

#include "hw/math/HwAngle.h"
#include "hw/math/HwGeometry.h"
#include "obj/AttackTypeTables.h"
#include "obj/ObjCameraPort.h"
#include "obj/ObjManager.h"
#include "obj/ObjMath.h"
#include "obj/Player.h"
#include "obj/PlayerRecord.h"
#include "obj/cObjSeqEvents.h"
#include "obj/OnMoveObjList.h"
#include "state/GameProgress.h"
#include "obj/ObjectSoundTable.h"
#include "obj/ObjSoundPort.h"

#include <algorithm>
#include <cmath>

using namespace ObjMath;

namespace {

constexpr float kHitStopScale = 0.01f;
constexpr int kStrongHitStop = 12;
constexpr std::uint32_t kActionFreezesEt0062 = 314;
constexpr int kDoubleFreeDifficultyFirst = 2;
constexpr int kDoubleFreeDifficultyLast = 4;
constexpr int kDoublingAccessory = 11;
constexpr float kCameraViewCosine = 0.8f;
constexpr float kPullRate = 0.2f;
constexpr float kPullDrop = -0.2f;
constexpr float kAtPositionParameter = -1.0f;

} // namespace

cGameObj::cGameObj()
{
    // Code holding a plain cObj tests this flag before casting down to cGameObj.
    flags.fetch_or(kFlagGameObj);
    waterHeight = Position().y;
}

// A listed object deleted before a purge dropped it leaves no entry behind.
cGameObj::~cGameObj()
{
    if (move.owner != nullptr)
        OnMoveObjList::Forget(this);
}

void cGameObj::EventUpdate()
{
    // Only action 0 refreshes timeScale from its handle. Actions 2 and 3 also move the object by
    // root motion and physics, and 3 applies the attack request as well. Other values go straight
    // to the steps below.
    switch (action) {
    case 0:
        timeScale = timeScaleHandle.GetScale();
        motion.Update();
        Activate();
        break;
    case 1:
        motion.Update();
        Activate();
        break;
    case 2:
    case 3:
        motion.Update();
        motion.ApplyRootMotion(1.0f, 1.0f);
        EventPhysicsStep();
        Activate();
        if (action == 3)
            ApplyAttackRequest();
        break;
    default:
        break;
    }
    // A one-time latch: while parameter is 0, running effects, sequence state and sounds are
    // dropped, then it is set to 1 so later frames leave them alone.
    if (parameter == 0) {
        motionEffects.effectA.KillAll(0);
        motionEffects.effectB.KillAll(0);
        motionEffects.effectC.KillAll(0);
        motion.seq.Reset();
        motion.sounds.Clear();
        parameter = 1;
    }
    UpdateMatrices();
}

void cGameObj::Release()
{
    FreeBoneLinks();
    aliveLink = 0;
    // Before the model goes: a player carried by this object keeps the
    // place its bone gave it.
    if (gPlayer != nullptr)
        PlayerForgetObject(this);
    cObjMot::Release();
}

void cGameObj::UpdateCenter()
{
    // The position is the fallback. An attached object uses bone 0's world place instead, when it
    // has that bone.
    centre = Position();
    if (attachParent == nullptr)
        return;
    if (const cModelNode* bone = GetBone(0))
        centre = D3DXVECTOR4(Translation(bone->world), 1.0f);
}

// ---- hit points

int cGameObj::SetHp(int value, int max)
{
    hp = previousHp = value;
    // A max of -1 means the value is also the maximum, so SetHp(300, -1) gives 300 of 300.
    // previousHp is set too, so no earlier loss lingers.
    maxHp = initialMaxHp = max == -1 ? value : max;
    return value;
}

int cGameObj::AddHp(int n)
{
    // An object at 0 is not revived here, and the sum stops at the maximum: 90 plus 20 with a
    // maximum of 100 gives 100.
    if (hp > 0 && n > 0)
        hp = std::min(hp + n, maxHp);
    return hp;
}

int cGameObj::ApplyDamage(int n, int keepAlive, int noDouble)
{
    const int difficulty = gGameProgress.difficulty;
    // Difficulties 2 to 4 are exempt from this doubling, and noDouble turns off this one alone.
    if ((flags.load() & kFlagAlwaysLockable) != 0 &&
        (difficulty < kDoubleFreeDifficultyFirst || difficulty > kDoubleFreeDifficultyLast) && noDouble == 0)
        n *= 2;
    // The record word and the accessory share one doubling, so having both still gives times two.
    // It stacks with the doubling above: 10 becomes 20, then 40.
    if (gPlayer != nullptr &&
        (gPlayerRecord.damageDouble.load() == 1 ||
         (gGameProgress.weaponSets.IsAccessoryEquipped(kDoublingAccessory) != 0 &&
          gPlayerRecord.accessoryBlock.load() == 0)))
        n *= 2;
    // Placed after the doublings so that it overrides them. previousHp is still refreshed below.
    if (damageFree[2] != 0)
        n = 0;
    previousHp = hp;
    hp -= n;
    if (hp <= 0)
        hp = keepAlive != 0 || damageFree[1] != 0 ? 1 : 0;
    // Matters when n is negative or hp began above the maximum, as nothing earlier limits it from
    // the top.
    hp = std::min(hp, maxHp);
    return hp;
}

// ---- time scale and hit stop

float cGameObj::GetTimeScale() const
{
    // Only the direct parent's own field is read, so in a chain of attachments a grandparent's
    // scale is not looked up.
    if (attachParent != nullptr && (attachParent->flags.load() & kFlagGameObj) != 0)
        return attachParent->timeScale;
    return timeScale;
}

void cGameObj::SetFreeze(float frames)
{
    // Zero or fewer frames cancels a running freeze by setting scale 1 for no time. Otherwise the
    // scale is 0.01 rather than 0, so the object still creeps forward.
    if (frames <= 0.0f)
        timeScaleHandle.SetOwnScaleFor(1.0f, 0.0f);
    else
        timeScaleHandle.SetOwnScaleFor(kHitStopScale, frames);
}

void cGameObj::EnterPairedAction(int action, int step)
{
    pairHeld = 1;
    // Cancels a freeze still running on this object, so the paired action does not start slowed.
    timeScaleHandle.SetOwnScaleFor(1.0f, 0.0f);
    pairTimer = 0.0f;
    SetAction(kModeNormal, action, step, 0);
}

int cGameObj::ApplyHitStop(std::uint32_t playerAction, bool strong)
{
    // Clamped before the cast so that a large unsigned id cannot turn into a negative key.
    const int action = playerAction > 0x7FFF ? 0x7FFF : static_cast<int>(playerAction);
    int frames = AttackTypes::kHitStopFrames.LookupInt(action);
    // Strong hits raise the length to at least 12: a table value of 5 becomes 12, 20 stays 20, and
    // even 0 gives a stop.
    if (strong)
        frames = std::max(frames, kStrongHitStop);
    if (frames == 0)
        return 0;
    ObjManager::RequestHitStopFreeze(static_cast<float>(frames), playerAction == kActionFreezesEt0062);
    hitStopLength = static_cast<float>(frames);
    return frames;
}

int cGameObj::GetPlayerActionGroup(std::uint32_t playerAction)
{
    return playerAction > 0x7FFF ? 0 : AttackTypes::kActionGroups.LookupInt(static_cast<int>(playerAction));
}

// ---- placement and transforms

void cGameObj::SetPosRot(const D3DXVECTOR4& position, const D3DXVECTOR4& angles, int refresh)
{
    Position() = position;
    // The saved copies change with the live values, so the jump does not show up as a difference
    // between them. With refresh 0 the matrices stay old until they are updated elsewhere.
    savedPosition = position;
    Angles() = angles;
    savedRotation = angles;
    if (refresh != 0)
        UpdateMatrices();
    positionSet = 1;
}

void cGameObj::TransformPositions(const D3DXMATRIX& m)
{
    // The saved points go through the same matrix, keeping their relation to the position. Each w
    // is left as it was.
    for (D3DXVECTOR4* p : {&Position(), &savedPosition, &savedPoint}) {
        const D3DXVECTOR3 out = Through(*p, m);
        p->x = out.x;
        p->y = out.y;
        p->z = out.z;
    }
}

void cGameObj::ApplyRotationMatrix(const D3DXMATRIX& m)
{
    D3DXMATRIX r;
    D3DXMatrixMultiply(&r, &RotationMatrix(), &m);
    // Clears translation that m may have brought in, leaving a pure rotation. The inverse is then
    // rebuilt because GetAngleToPos and others rely on it matching.
    r._41 = r._42 = r._43 = 0.0f;
    SetRotationMatrix(r);
    RebuildInverseRotation();
}

// ---- turning

void cGameObj::TurnToTargetAngle(float rate, float maxStep)
{
    // Rates below 1 are per-frame fractions and follow the time scale: 0.2 at half speed becomes
    // 0.1. A rate of 1 or more is passed on at full strength, even in a freeze.
    if (rate < 1.0f) {
        rate *= timeScale;
        maxStep *= timeScale;
    }
    Angles().y = ApproachAngle(Angles().y, targetAngle, rate, maxStep);
}

float cGameObj::TurnWithAngle(float a, float rate, float maxStep)
{
    if (rate < 1.0f)
        rate *= timeScale;
    // The step that would bring a toward the target is applied to the object's yaw instead.
    // Wrapping takes the short way round: from 3.1 to -3.1 is about 0.08, not -6.2.
    const float d = WrapAngle(ApproachAngle(a, targetAngle, rate, maxStep) - a);
    Angles().y = WrapAngle(Angles().y + d);
    return WrapAngle(a + d);
}

float cGameObj::GetAngleToPos(const D3DXVECTOR4& point)
{
    const D3DXMATRIX& inverse = InverseRotationMatrix();
    // Subtracting after both transforms leaves an offset in the object's axes, so 0 means straight
    // ahead along +z and a positive angle lies toward +x.
    const D3DXVECTOR3 d = Through(point, inverse) - Through(Position(), inverse);
    return std::atan2(d.x, d.z);
}

// ---- sound cues

namespace {

// The cue of the owner's table's entry for the index (the offset stored,
// the index mapped by the class), or -1 with the table unknown or the index
// outside it.
int CueOf(cGameObj& o, int index, int ownerId, int offset, const ObjectSoundTable** table)
{
    *table = GetObjectSoundTable(&o, static_cast<std::uint32_t>(ownerId));
    if (*table == nullptr || index < 0 || index >= (*table)->cueCount)
        return -1;
    // Stored before MapSoundIndex and read back after it, so a class that changes cueOffset while
    // mapping affects the result. The mapped index is range-checked again because it may differ
    // from the one passed in.
    o.cueOffset = offset;
    const int mapped = o.MapSoundIndex(*table, index);
    if (mapped < 0 || mapped >= (*table)->cueCount)
        return -1;
    return (*table)->cues[mapped].cue + o.cueOffset;
}

} // namespace

int cGameObj::PlaySe(int index, int ownerId, int unused, int offset)
{
    static_cast<void>(unused);
    const ObjectSoundTable* table = nullptr;
    const int cue = CueOf(*this, index, ownerId, offset, &table);
    if (cue < 0)
        return 0;
    int part = soundPart;
    // The one-shot part serves a single sound and is then cleared. A failed lookup returns
    // earlier, leaving it for the next call.
    if (oneShotPart != kNoOneShotPart) {
        part = oneShotPart;
        oneShotPart = kNoOneShotPart;
    }
    return ObjSoundPlaySeOnObject(table->bankName, cue, this, part);
}

int cGameObj::PlaySeAtPos(const D3DXVECTOR4& position, int index, int ownerId, int unused, int offset)
{
    static_cast<void>(unused);
    const ObjectSoundTable* table = nullptr;
    const int cue = CueOf(*this, index, ownerId, offset, &table);
    return cue < 0 ? 0 : ObjSoundPlaySeAt(table->bankName, cue, &position, kAtPositionParameter);
}

// ---- aim points and views

int cGameObj::IsPosInCameraView(const D3DXVECTOR4& point) const
{
    const Hw::cCameraView* view = ObjCurrentCameraView();
    if (view == nullptr)
        return 0;
    const D3DXVECTOR3 eye = Hw::Xyz(view->GetEye());
    D3DXVECTOR3 toPoint = Hw::Xyz(point) - eye;
    D3DXVECTOR3 toTarget = Hw::Xyz(view->GetTarget()) - eye;
    Vec3Normalize(&toPoint, &toPoint);
    Vec3Normalize(&toTarget, &toTarget);
    // A cosine of 0.8 accepts points within about 37 degrees of the view line, whatever their
    // distance.
    return D3DXVec3Dot(&toPoint, &toTarget) >= kCameraViewCosine ? 1 : 0;
}

int cGameObj::IsInCameraCone()
{
    D3DXVECTOR4 point;
    GetSubTargetPos(&point);
    return IsPosInCameraView(point);
}

void cGameObj::UpdatePullToPlayer()
{
    cGameObj* player = gPlayer;
    if (player == nullptr || pullTimer <= 0.0f)
        return;
    pullTimer -= timeScale;
    const D3DXMATRIX& inverse = player->InverseRotationMatrix();
    const D3DXVECTOR3 p = Through(player->Position(), inverse);
    const D3DXVECTOR3 o = Through(Position(), inverse);
    // At normal speed each frame closes a fifth of the horizontal gap: 10 apart moves 2, then 1.6.
    // The vertical step is a steady 0.04 down the player's axis, regardless of height difference.
    const float h = timeScale * kPullRate;
    const D3DXVECTOR3 step((p.x - o.x) * h, kPullDrop * h, (p.z - o.z) * h);
    const D3DXVECTOR3 world = Through(step, player->RotationMatrix());
    Position().x += world.x;
    Position().y += world.y;
    Position().z += world.z;
    Position().w += (player->Position().w - Position().w) * h;
}

int cGameObj::IsNearPlayer()
{
    cGameObj* player = gPlayer;
    if (player == nullptr || hp <= 0 || IsActive() == 0 || contactTest == 0)
        return 0;
    const cModelNode* playerBone = player->GetBone(0);
    // Without a bone 0 the player's position fills both places, so the second test merely repeats
    // the first.
    const D3DXVECTOR3 points[2] = {Hw::Xyz(player->Position()),
                                   playerBone != nullptr ? Translation(playerBone->world)
                                                         : Hw::Xyz(player->Position())};
    const D3DXMATRIX& inverse = player->InverseRotationMatrix();
    for (int i = 0; i < 2; ++i) {
        contactBones[i] = 0;
        const cModelNode* bone = GetBone(0);
        if (bone == nullptr)
            return 0;
        const D3DXVECTOR3 b = Through(Translation(bone->world), inverse);
        const float r = contactRadii[i] * Scale().y;
        for (const D3DXVECTOR3& point : points) {
            const D3DXVECTOR3 p = Through(point, inverse);
            const float dx = p.x - b.x, dz = p.z - b.z, dy = p.y - b.y;
            // A cylinder around this object's bone 0, upright along the player's axis: radius r
            // across and r above and below. A contact radius of 2 at scale 1.5 reaches 3.
            if (std::sqrt(dx * dx + dz * dz) <= r && dy >= -r && dy <= r)
                return 1;
        }
    }
    return 0;
}
