// em0600's part assaults: the pair assault (1), where the two limbs on the
// camera's side rise and fight with a pattern of their own, and the trio
// assault (2), where three rise and the body fires one of four volleys;
// the camera-side choice, the patterns handed to the limbs, the opening of
// the limb nearest the player in the arena stages, and the shots, the rim
// guardian, the pods and the bomb.

#include "enemy/em0600.h"
#include "enemy/em0600/ArenaSphere.h"
#include "enemy/em0600/Em0600Shared.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "effectobj/et0003.h"
#include "esp/EspCallEffect.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"

#include <cmath>

namespace em0600Assaults {

constexpr float kPi = 3.1415927f;
// Odd multiples of pi/7, the borders of seven sectors each 2*pi/7 wide, with sector 0 centred on
// bearing 0.
constexpr float kSeventh = 0.44879895f, kThreeSevenths = 1.3463969f, kFiveSevenths = 2.2439947f;
constexpr float kTurnRate = 0.2f, kTurnStep = 0.034906585f;
// Squared distance: 60 units.
constexpr float kNearSq = 3600.0f;
constexpr int kMouthBone = 150;
constexpr int kHomingType = 45, kArcType = 47, kFanType = 49;
constexpr std::int32_t kPartHpRaised = 2000;
// Sector 0-6: the lead, second and third limb.
constexpr int kSideLimbs[3][7] = {{3, 2, 1, 4, 5, 6, 0}, {0, 3, 2, 1, 4, 5, 6}, {6, 0, 3, 2, 1, 4, 5}};
// Frames the check of actions 1 and 2 waits in one step without a lead
// limb before the action ends.
constexpr int kStallFrames = 360;

// One row per volley: the shots it may fire, the effect and two cues that step 2 of the trio
// assault starts, and the cue step 4 ends it with.
struct cVolley {
    int kind, shots, effect, startA, startB, endCue;
};
// Found by kind through VolleyOf, not by index, as the kinds have a gap at 4. Kinds 2 and 5 use up
// their whole count in one firing; 1 and 3 spend it shot by shot.
constexpr cVolley kVolleys[] = {
    {1, 30, 2, 38, 82, 38},
    {2, 1, 2, 38, 82, 38},
    {3, 30, 4, 52, 84, 54},
    {5, 30, 3, 45, 83, 47},
};

// Null for a kind without a row, such as 0, so callers must test the result before reading cues or
// effect.
const cVolley* VolleyOf(int kind)
{
    for (const cVolley& v : kVolleys)
        if (v.kind == kind)
            return &v;
    return nullptr;
}

// A bone's world place and turn (rows 0-2), or the object's without it.
void BoneFrame(cGameObj& o, int bone, D3DXVECTOR4* at, D3DXMATRIX* turn)
{
    if (const cModelNode* b = o.GetBone(bone)) {
        *at = D3DXVECTOR4(b->world._41, b->world._42, b->world._43, 1.0f);
        *turn = b->world;
        // Drops the bone's place so that the matrix can serve as a plain turn; the place is
        // returned separately in at.
        turn->_41 = turn->_42 = turn->_43 = 0.0f;
        turn->_44 = 1.0f;
        return;
    }
    *at = o.Position();
    *turn = o.RotationMatrix();
}

} // namespace em0600Assaults

namespace as = em0600Assaults;
using em0600Shared::Local;
using em0600Shared::Normalised;

// ---- the camera's side

void em0600::CameraSideLimbs(int sector, int out[3])
{
    // The unsigned cast sends negative sectors out of range too, so -1 and 7 both fall back to
    // sector 0 and the table is never read outside its columns.
    const int s = static_cast<unsigned>(sector) < 7u ? sector : 0;
    for (int i = 0; i < 3; ++i)
        out[i] = as::kSideLimbs[i][s];
}

// Finds the sector by testing the borders from the outside in, so the order of the tests matters.
// With centred set, bearing 1.0 passes only pi/7 (0.449) and gives 6. With centred 0 it is first
// shifted to 1.449, passes 3*pi/7 (1.346) and gives 5. The shift puts bearing 0 on the border of
// sectors 0 and 6 instead of in the middle of 0.
int em0600::SectorOf(float bearing, int centred)
{
    float b = bearing;
    // The shift can push a bearing past pi: 3.0 becomes 3.449, which unwrapped would land in
    // sector 4; wrapped to -2.834 it gives 3.
    if (centred == 0)
        b = WrapAngle(b + as::kSeventh);
    if (b > as::kFiveSevenths)
        return 4;
    if (b > as::kThreeSevenths)
        return 5;
    if (b > as::kSeventh)
        return 6;
    if (b < -as::kFiveSevenths)
        return 3;
    if (b < -as::kThreeSevenths)
        return 2;
    if (b < -as::kSeventh)
        return 1;
    return 0;
}

// em0600::PickCameraSideParts: the camera's target and eye in the frame of
// the body turned fully onto the player give the bearing; the turn (and
// its inverse) is put back after. Without a camera: sector 0.
void em0600::PickCameraSideParts(int centred)
{
    // The turn below is a temporary one, needed just to measure the bearing. Without this copy,
    // picking limbs would snap the body onto the player at once.
    const D3DXMATRIX savedTurn = RotationMatrix();
    TurnTowardPlayer(1.0f, as::kPi);
    int sector = 0;
    if (const cCameraBase* camera = CameraManager::GetCurrentCamera()) {
        D3DXMATRIX euler;
        MatrixRotationEuler(&euler, D3DXVECTOR3(Angles().x, Angles().y, Angles().z), EULER_ZYX);
        D3DXMATRIX frame;
        // Row-vector order: the Euler angles apply first and the body's turn second. The position
        // goes into the last row so that the inverse maps world points into the body's frame.
        D3DXMatrixMultiply(&frame, &euler, &RotationMatrix());
        frame._41 = Position().x;
        frame._42 = Position().y;
        frame._43 = Position().z;
        D3DXMATRIX inverse;
        // A frame that can't be inverted leaves sector 0, the same as having no camera: limbs 3, 0
        // and 6.
        if (D3DXMatrixInverse(&inverse, nullptr, &frame) != nullptr) {
            const D3DXVECTOR4& t = camera->View().GetTarget();
            const D3DXVECTOR4& e = camera->View().GetEye();
            D3DXVECTOR4 lt, le;
            D3DXVec3Transform(&lt, reinterpret_cast<const D3DXVECTOR3*>(&t), &inverse);
            D3DXVec3Transform(&le, reinterpret_cast<const D3DXVECTOR3*>(&e), &inverse);
            // The view direction as an angle about the frame's z axis, measured from +y toward +x;
            // its depth along z plays no part.
            sector = SectorOf(std::atan2(lt.x - le.x, lt.y - le.y), centred);
        }
    }
    int picked[3];
    CameraSideLimbs(sector, picked);
    leadPart = picked[0];
    secondPart = picked[1];
    thirdPart = picked[2];
    SetRotationMatrix(savedTurn);
    RebuildInverseRotation();
}

// ---- the patterns

void em0600::SetLimbPattern(int k, int n)
{
    PushLimb(k, Em0600Commands::kLimbPattern, n);
}

void em0600::PushLimbSet(const int* limbs, int n, std::int32_t command, std::int32_t value)
{
    for (int i = 0; i < n; ++i)
        PushLimb(limbs[i], command, value);
}

void em0600::PickPairPattern(int a, int b)
{
    if (Limb(a) == nullptr || Limb(b) == nullptr)
        return;
    const float r = random.RangeFloat(0.0f, 1.0f);
    int n = 1;
    if (r > 1.0f / 3.0f)
        n = 4;
    if (r > 2.0f / 3.0f)
        n = 5;
    SetLimbPattern(a, n);
    SetLimbPattern(b, n);
}

int em0600::TrioPatternFor(float first, float second, int phaseNow, int* volley)
{
    int n = 1;
    if (first > 1.0f / 3.0f)
        n = 4;
    if (first > 2.0f / 3.0f)
        n = 5;
    // From phase 7 on the first draw no longer counts, which leaves volleys 1 and 2 as the
    // possible results.
    if (phaseNow >= 7)
        n = 1;
    if (n == 4) {
        *volley = 5;
        return 12;
    }
    if (n == 5) {
        *volley = 3;
        return second > 0.5f ? 10 : 11;
    }
    if (second > 0.5f) {
        *volley = 1;
        return 8;
    }
    *volley = 2;
    return 9;
}

void em0600::PickTrioPattern(int a, int b, int c)
{
    if (Limb(a) == nullptr || Limb(b) == nullptr || Limb(c) == nullptr)
        return;
    const float first = random.RangeFloat(0.0f, 1.0f);
    // Has to agree with TrioPatternFor's path to volley 5, the one that ignores the second draw. A
    // first draw of 0.5 in phase 7 becomes the volley 1 or 2 case there and so does need it.
    const bool four = first > 1.0f / 3.0f && !(first > 2.0f / 3.0f) && phase < 7;
    // The second draw is made only where the pattern needs it.
    const float second = four ? 0.0f : random.RangeFloat(0.0f, 1.0f);
    // Stores the volley in the body as well; ActTrioAssault fires from volleyKind in its later
    // steps.
    const int n = TrioPatternFor(first, second, phase, &volleyKind);
    for (int k : {a, b, c})
        SetLimbPattern(k, n);
}

// ---- the check of actions 1 and 2

void em0600::CheckPartReady()
{
    // The wait is counted per step, so time lost in step 1 isn't charged to step 5.
    if (step != stallStep) {
        stallStep = step;
        stallFrames = 0;
    }
    em0601* lead = Limb(leadPart);
    if (lead == nullptr) {
        // The count rises only in steps 1 and 5, since the && stops before the increment in the
        // others. It counts calls, not scaled time, and a lead limb that comes back doesn't reset
        // it.
        if ((step == 1 || step == 5) && ++stallFrames >= as::kStallFrames) {
            HwDebugPrint("[em0600] action %d: no lead limb for %d frames, back to 0\n", static_cast<int>(action),
                         as::kStallFrames);
            StartAction(kActIdle);
        }
        return;
    }
    if (lead->endWord == 0)
        return;
    if (step == 1)
        step = 2;
    else if (step == 5)
        StartAction(kActIdle);
}

// ---- action 1: the pair assault

void em0600::ActPairAssault()
{
    flags.fetch_and(~kFlagTargetable);
    // Copied before step 0 picks new limbs, so it holds the current pair from step 1 on; step 0
    // has to read the fields again.
    const int pair[2] = {leadPart, secondPart};
    switch (step) {
    case 0:
        PickCameraSideParts(0);
        PlayBody(0x100, -1, 0.0f);
        {
            const int now[2] = {leadPart, secondPart};
            PushLimbSet(now, 2, Em0600Commands::kPlayMotion, 19);
            // The limb numbers run 0-6, so 7 fills the third place without naming a limb.
            SwapSeals(leadPart, secondPart, 7);
            PickPairPattern(leadPart, secondPart);
        }
        turnTimer = 30.0f;
        motion.Update();
        step = 1;
        break;
    case 1: motion.Update(); break;
    case 2:
        PushLimbSet(pair, 2, Em0600Commands::kPlayMotion, 20);
        for (int k : pair)
            SetPartHp(k, as::kPartHpRaised);
        stepTimer = 240.0f;
        step = 3;
        break;
    case 3:
        cameraCuePart = 1;
        PushLimbSet(pair, 2, Em0600Commands::kTargetable, 1);
        motion.Update();
        stepTimer -= timeScale;
        if (stepTimer <= 0.0f)
            step = 4;
        break;
    case 4:
        // The range test comes before partHp is indexed, and limbs whose hp has run out are left
        // out of motion 21.
        for (int k : pair)
            if (static_cast<unsigned>(k) < static_cast<unsigned>(kLimbs) && partHp[k] >= 1)
                PlayLimbMotionOn(k, 21);
        SpawnPods();
        stepTimer = 5.0f;
        step = 5;
        break;
    case 5:
        // Once the 5 units are over, turnTimer is refilled on each call, so the body keeps turning
        // to the player until the action ends.
        stepTimer -= timeScale;
        if (stepTimer <= 0.0f)
            turnTimer = 2.0f;
        motion.Update();
        break;
    default: break;
    }
    if (turnTimer > 0.0f) {
        turnTimer -= timeScale;
        TurnTowardPlayer(as::kTurnRate, as::kTurnStep);
    }
    // Read again rather than taken from pair, so that on the call that runs step 0 the command
    // goes to the newly picked limbs.
    const int now[2] = {leadPart, secondPart};
    PushLimbSet(now, 2, Em0600Commands::kLockFlags, 0);
}

// ---- action 2: the trio assault

void em0600::ActTrioAssault()
{
    flags.fetch_and(~kFlagTargetable);
    // On the call that runs step 0 this still belongs to the last volley. It is read in steps 2
    // and 4, which run on later calls, after the new kind is stored.
    const as::cVolley* volley = as::VolleyOf(volleyKind);
    switch (step) {
    case 0: {
        PickCameraSideParts(1);
        PlayBody(0x100, 0, 0.0f);
        const int now[3] = {secondPart, leadPart, thirdPart};
        PushLimbSet(now, 3, Em0600Commands::kPlayMotion, 19);
        SwapSeals(leadPart, thirdPart, secondPart);
        PickTrioPattern(secondPart, leadPart, thirdPart);
        turnTimer = 30.0f;
        holdFlag = 0;
        step = 1;
        break;
    }
    case 1:
        cameraCueTrio = 1;
        // When the motion reports its end, holdFlag is set and each later call starts the motion
        // over until CheckPartReady moves the step on.
        if (holdFlag != 0)
            PlayBody(0x100, 0, 0.0f);
        else if (motion.Update() != 0)
            holdFlag = 1;
        break;
    case 2: {
        PlayBody(0x100, 0, 0.0f);
        const int trio[3] = {leadPart, secondPart, thirdPart};
        PushLimbSet(trio, 3, Em0600Commands::kPlayMotion, 20);
        for (int k : trio)
            SetPartHp(k, as::kPartHpRaised);
        // Frames at a timeScale of 1. Volley 5 gets twice the time of the others.
        stepTimer = volleyKind == 5 ? 600.0f : 300.0f;
        shotCount = 0;
        if (volley != nullptr) {
            shotCount = volley->shots;
            EspManager::CallEffectOnHandle(&motionEffects.effectC, kOwner, volley->effect, &timeScaleHandle, this,
                                           em0600Shared::kNoKey, nullptr, 0x80000000u);
            PlaySe(volley->startA, static_cast<int>(kOwner), 0, 0);
            PlaySe(volley->startB, static_cast<int>(kOwner), 0, 0);
        }
        lastVolley = volleyKind;
        HwDebugPrint("[em0600] action 2 volley %d\n", volleyKind);
        // Volley 3 waits 100 before its second looping cue; volley 5 starts from 0 and so plays
        // its own on the first call of step 3.
        soundTimerB = volleyKind == 3 ? 100.0f : 0.0f;
        // The same 120 goes to soundTimerA, so the looping shot cue starts together with the first
        // shot.
        shotTimer = 120.0f;
        soundTimerA = 120.0f;
        cameraTimer = 90.0f;
        step = 3;
        break;
    }
    case 3: {
        cameraCuePart = 1;
        if (cameraTimer > 0.0f) {
            cameraTimer -= timeScale;
            cameraCueTrio = 1;
        }
        const int trio[3] = {leadPart, secondPart, thirdPart};
        PushLimbSet(trio, 3, Em0600Commands::kTargetable, 1);
        shotTimer -= timeScale;
        // At a timeScale of 1, volleys 1 and 3 fire at frame 120 and every 10 after it. The 300 of
        // stepTimer ends them at frame 300 after 19 shots, so it is the time and not the 30 in the
        // table that stops them.
        if (shotTimer <= 0.0f && shotCount > 0) {
            switch (volleyKind) {
            case 1:
                // Decremented before the call, so the shots are numbered from 29 downward; the
                // number decides which ones are aimed.
                FireHomingShot(--shotCount, 0);
                shotTimer = 10.0f;
                break;
            case 3:
                FireArcShot(--shotCount, 0);
                shotTimer = 10.0f;
                break;
            case 2:
                SpawnRimGuardian();
                shotCount = 0;
                break;
            case 5:
                // The four directions go out together, and clearing the count keeps the volley
                // from firing again.
                for (int kind = 0; kind < 4; ++kind)
                    FireFanShot(kind);
                PlaySe(48, static_cast<int>(kOwner), 0, 0);
                shotCount = 0;
                break;
            default: shotCount = 0; break;
            }
        }
        if (volleyKind == 1 || volleyKind == 3 || volleyKind == 5) {
            soundTimerA -= timeScale;
            if (soundTimerA <= 0.0f) {
                soundTimerA = volleyKind == 5 ? 40.0f : 30.0f;
                PlaySe(volleyKind == 1 ? 40 : volleyKind == 3 ? 55 : 49, static_cast<int>(kOwner), 0, 0);
            }
        }
        if (volleyKind == 3 || volleyKind == 5) {
            soundTimerB -= timeScale;
            if (soundTimerB <= 0.0f) {
                soundTimerB = 40.0f;
                PlaySe(volleyKind == 3 ? 53 : 46, static_cast<int>(kOwner), 0, 0);
            }
        }
        motion.Update();
        stepTimer -= timeScale;
        if (stepTimer <= 0.0f)
            step = 4;
        break;
    }
    case 4: {
        PlayBody(0x100, 1, 0.0f);
        for (int k : {leadPart, secondPart, thirdPart})
            if (static_cast<unsigned>(k) < static_cast<unsigned>(kLimbs) && partHp[k] >= 1)
                PlayLimbMotionOn(k, 21);
        if (volley != nullptr)
            PlaySe(volley->endCue, static_cast<int>(kOwner), 0, 0);
        stepTimer = 5.0f;
        SpawnPods();
        step = 5;
        break;
    }
    case 5:
        stepTimer -= timeScale;
        if (stepTimer <= 0.0f)
            turnTimer = 2.0f;
        motion.Update();
        break;
    default: break;
    }
    if (turnTimer > 0.0f) {
        turnTimer -= timeScale;
        TurnTowardPlayer(as::kTurnRate, as::kTurnStep);
    }
    const int trio[3] = {leadPart, secondPart, thirdPart};
    PushLimbSet(trio, 3, Em0600Commands::kLockFlags, 0);
    // Raised on each call of this action with a volley chosen, whatever the step.
    if (volleyKind != 0)
        cameraCueVolley = 1;
}

// ---- the limb nearest the player opens in the stages

void em0600::OpenPartNearPlayer()
{
    if ((stageA == 0 && stageB == 0 && stageC == 0) || phaseDropCue != 0 || summonActive != 0 || gPlayer == nullptr)
        return;
    const D3DXVECTOR4& c = gPlayer->centre;
    int nearest = -1;
    float best = as::kNearSq;
    for (int k = 0; k < kLimbs; ++k) {
        em0601* l = Limb(k);
        if (l == nullptr || partHp[k] <= 0)
            continue;
        const cModelNode* b = l->GetBone(em0601::kBone);
        if (b == nullptr)
            continue;
        const float dx = b->world._41 - c.x, dy = b->world._42 - c.y, dz = b->world._43 - c.z;
        const float d2 = dx * dx + dy * dy + dz * dz;
        // With <=, a limb at exactly 60 units still counts, and of two equally near limbs the
        // higher number wins.
        if (d2 <= best) {
            best = d2;
            nearest = k;
        }
    }
    if (nearest < 0)
        return;
    lastOpened = nearest;
    SwapSeals(nearest, 7, 7);
}

// ---- the spawners

cGameObj* em0600::SpawnEt0003(int type, const D3DXVECTOR4& at, const D3DXMATRIX& rotation, float yaw)
{
    ObjSpawnInfo spawn;
    spawn.variant = type;
    spawn.position = at;
    spawn.rotation = rotation;
    spawn.angles[1] = yaw;
    cObj* o = ObjManager::Create(kEt0003, &spawn, -1);
    // The flag is what makes the static_cast valid: an object that isn't a cGameObj is treated as
    // not made.
    auto* g = o != nullptr && (o->flags.load() & kFlagGameObj) != 0 ? static_cast<cGameObj*>(o) : nullptr;
    if (g != nullptr) {
        g->Position() = D3DXVECTOR4(at.x, at.y, at.z, 1.0f);
        g->SetRotationMatrix(rotation);
        g->RebuildInverseRotation();
    }
    ++et0003Made;
    lastEt0003Type = type;
    HwDebugPrint("[em0600] et0003 type %d%s\n", type, g != nullptr ? "" : " (not made)");
    return g;
}

// Origin 0 fires from the mouth bone, 1 from the body's own place along its z axis, and 2 from 30
// units above the player, pointing down.
void em0600::FireHomingShot(int count, int origin)
{
    if (gPlayer == nullptr)
        return;
    D3DXVECTOR4 from;
    D3DXMATRIX turn;
    as::BoneFrame(*this, as::kMouthBone, &from, &turn);
    D3DXVECTOR3 forward(turn._31, turn._32, turn._33);
    if (origin == 1) {
        from = Position();
        const D3DXMATRIX& r = RotationMatrix();
        forward = D3DXVECTOR3(r._31, r._32, r._33);
    } else if (origin == 2) {
        const D3DXMATRIX& r = gPlayer->RotationMatrix();
        const D3DXVECTOR4& p = gPlayer->Position();
        from = D3DXVECTOR4(p.x + r._21 * 30.0f, p.y + r._22 * 30.0f, p.z + r._23 * 30.0f, 1.0f);
        forward = D3DXVECTOR3(-r._21, -r._22, -r._23);
    }
    D3DXVECTOR3 d;
    // One shot in four is aimed. Counting down from 29, the numbers 28, 24, 20 and so on go at the
    // player and the rest scatter.
    if (count % 4 == 0) {
        const D3DXVECTOR4& p = gPlayer->Position();
        const D3DXVECTOR3 to = Normalised(D3DXVECTOR3(p.x - from.x, p.y - from.y, p.z - from.z));
        D3DXMATRIX aim;
        // Turns forward onto the player with a limit of pi, so the whole angle is covered however
        // far the player is off the axis.
        MatrixTurnToward(&aim, Normalised(forward), to, D3DXVECTOR3(turn._21, turn._22, turn._23), 1.0f, as::kPi);
        D3DXVECTOR3 turned;
        D3DXVec3TransformNormal(&turned, &forward, &aim);
        d = Normalised(turned);
        ++homingAimed;
    } else {
        // Offsets of up to 0.5 against a depth of 1 scatter the shots within about 27 degrees of
        // the axis on either side, or 35 degrees at the corners.
        const float x = random.RangeFloat(-0.5f, 0.5f), y = random.RangeFloat(-0.5f, 0.5f);
        const D3DXVECTOR3 local(x, y, 1.0f);
        D3DXVECTOR3 world;
        D3DXVec3TransformNormal(&world, &local, &turn);
        d = Normalised(world);
        ++homingScattered;
    }
    if (cGameObj* shot = SpawnEt0003(as::kHomingType, from, turn))
        if (auto* e = dynamic_cast<et0003*>(shot))
            e->SetVector(D3DXVECTOR4(d.x, d.y, d.z, 0.0f));
}

// Shares the homing shot's one-in-four rule and scatter, but takes the line to the player directly
// as its direction instead of turning forward onto it.
void em0600::FireArcShot(int count, int origin)
{
    if (gPlayer == nullptr)
        return;
    D3DXVECTOR4 from;
    D3DXMATRIX turn;
    as::BoneFrame(*this, as::kMouthBone, &from, &turn);
    D3DXVECTOR3 forward(turn._31, turn._32, turn._33);
    if (origin == 1) {
        from = Position();
        const D3DXMATRIX& r = RotationMatrix();
        forward = D3DXVECTOR3(r._31, r._32, r._33);
    }
    D3DXVECTOR3 d;
    if (count % 4 == 0) {
        const D3DXVECTOR4& p = gPlayer->Position();
        d = Normalised(D3DXVECTOR3(p.x - from.x, p.y - from.y, p.z - from.z));
        // Normalised gives zero when the player stands on the muzzle itself; the forward axis then
        // keeps the shot from having no direction.
        if (d.x == 0.0f && d.y == 0.0f && d.z == 0.0f)
            d = Normalised(forward);
    } else {
        const float lx = random.RangeFloat(-0.5f, 0.5f);
        const float ly = random.RangeFloat(-0.5f, 0.5f);
        const D3DXVECTOR3 local(lx, ly, 1.0f);
        D3DXVECTOR3 world;
        D3DXVec3TransformNormal(&world, &local, &turn);
        d = Normalised(world);
    }
    if (cGameObj* shot = SpawnEt0003(as::kArcType, from, turn))
        if (auto* e = dynamic_cast<et0003*>(shot))
            e->SetVector(D3DXVECTOR4(d.x, d.y, d.z, 0.0f));
}

// The direction lies wholly in the spawn rotation, with no vector set afterwards. Kinds 0 and 1
// pair an x angle of 45 degrees with y angles of 0 and 180, kinds 2 and 3 pair -45 with 90 and
// -90, and a kind out of range uses row 0.
void em0600::FireFanShot(int kind)
{
    if (gPlayer == nullptr)
        return;
    static constexpr float kQuarter = 0.7853982f, kHalf = 1.5707964f;
    static constexpr float kAngles[4][3] = {
        {kQuarter, 0.0f, 0.0f}, {kQuarter, as::kPi, 0.0f}, {-kQuarter, kHalf, 0.0f}, {-kQuarter, -kHalf, 0.0f}};
    const float* a = kAngles[static_cast<unsigned>(kind) < 4u ? kind : 0];
    D3DXVECTOR4 from;
    D3DXMATRIX mouth;
    as::BoneFrame(*this, as::kMouthBone, &from, &mouth);
    D3DXMATRIX euler;
    MatrixRotationEuler(&euler, D3DXVECTOR3(a[0], a[1], a[2]), EULER_ZYX);
    D3DXMATRIX turn;
    // The mouth gives just the starting point. The spread is built on the body's turn, so the fan
    // keeps its shape while the mouth bone moves.
    D3DXMatrixMultiply(&turn, &euler, &RotationMatrix());
    SpawnEt0003(as::kFanType, from, turn);
    ++fanShots;
}

void em0600::SpawnRimGuardian()
{
    if (gPlayer == nullptr)
        return;
    ObjSpawnInfo spawn;
    // One sphere radius along the body's own z axis, so where the guardian appears depends on how
    // the body is turned at that moment.
    spawn.position = Local(*this, 0.0f, 0.0f, ArenaSphere::kRadius);
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    spawn.rotation = ArenaSphere::UpTowardCentre(identity, spawn.position);
    if (ObjManager::Create(kEm0608, &spawn, -1) != nullptr)
        ++guardiansMade;
    HwDebugPrint("[em0600] rim guardian\n");
}

// em0600::SpawnPods: as many em0611 as are missing of 3 (difficulty 3-4)
// or 2, counted and made inside the body's own update.
int em0600::PodsToMake(int live, int strong)
{
    const int wanted = strong != 0 ? 3 : 2;
    return live < wanted ? wanted - live : 0;
}

// Both assaults call this in step 4. As it tops up to a limit instead of adding a fixed number,
// repeated assaults don't pile pods up.
void em0600::SpawnPods()
{
    if (gPlayer == nullptr)
        return;
    const int missing = PodsToMake(ObjManager::CountById(kEm0611, 1), em0600Shared::Strong() ? 1 : 0);
    for (int i = 0; i < missing; ++i) {
        ObjSpawnInfo spawn;
        // All the pods of one call start at the same point, 10 units along the body's z axis, with
        // the player's turn.
        spawn.position = Local(*this, 0.0f, 0.0f, 10.0f);
        spawn.rotation = gPlayer->RotationMatrix();
        if (ObjManager::Create(kEm0611, &spawn, -1) != nullptr)
            ++podsMade11;
    }
}

// em0600::SpawnBomb: one em060b 60 ahead of the body, its spawn word 2
// (the ambush start) 0.
void em0600::SpawnBomb()
{
    if (gPlayer == nullptr)
        return;
    ObjSpawnInfo spawn;
    spawn.position = Local(*this, 0.0f, 0.0f, ArenaSphere::kRadius);
    spawn.spawnWordA = 0;
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    // Oriented in the same way as the rim guardian, from an identity turn, so the body's own turn
    // affects the bomb's place but isn't passed in for its orientation.
    spawn.rotation = ArenaSphere::UpTowardCentre(identity, spawn.position);
    ObjManager::Create(kEm060b, &spawn, -1);
}
