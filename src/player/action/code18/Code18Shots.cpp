// The shots of hand weapon code 18: FireCode18Shot, the shot barrage 224,
// the charged shot 237 and the aimed shot 238 with their aim layers.

#include "player/action/code18/Code18Set.h"

#include "effectobj/et0004.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "obj/ObjManager.h"
#include "obj/TargetManager.h"
#include "state/GameProgress.h"

#include <algorithm>
#include <cmath>

namespace code18 {

namespace {

constexpr float kShotSpeed = 90.0f;
constexpr float kShotRadius = 0.5f;
// The one angle is both the yaw offset of the side cones and the window passed to the search, so
// changing it moves and resizes the cones together.
constexpr float kSearchWindow = 0.5235988f;  // pi/6
constexpr float kSearchRange = 30.0f;
constexpr float kSideTurn = 0.3f;
constexpr int kShotCue[2] = {21, 22};
// Read twice: step 5 of the barrage ends the loop at this count and step 6 grants the two extra
// shots at it. Both must use the same value, or a full hold would not be recognised as full.
constexpr float kHeldLoopFrames = 60.0f;
constexpr int kCycles = 3;
// SmoothAim reaches full weight at this same angle, since it scales by 3/pi. A change here needs
// the matching change there.
constexpr float kAimLimit = 1.0471976f;  // pi/3
constexpr float kAimDead = 0.0017453292f;
constexpr float kAimKeep = 0.9f;
constexpr float kAimGain = 0.1f;
constexpr int kAimBone = 3;
// Both indices are 0 but name different words: SetInt counts from action word 0 and SetFloat from
// word 8, so the cycle count and the loop time do not overlap.
constexpr int kCyclesWord = 0;  // actInt[0]
constexpr int kLoopWord = 0;    // actFloat[0]

// One record per mode of FireCode18Shot, indexed directly by the mode. A cue of kNone means the
// shot itself stays silent; the barrage modes use that because their release step plays one cue
// for the whole volley.
struct cShotMode {
    int type;
    float power;
    int cue;
    float vib;
};
constexpr cShotMode kModes[5] = {
    {222, 1500.0f, kShotCue[0], 0.5f}, {223, 1500.0f, kShotCue[1], 1.0f}, {221, 2000.0f, kNone, 0.5f},
    {221, 2000.0f, kNone, 0.5f},       {221, 2000.0f, kNone, 0.5f},
};

// Turns an offset in the player's own axes into a world direction: the point is placed in the
// world by the facing, then the position is taken off again. The result is not normalised, so
// (0.3, 0, 1) keeps its length of about 1.044.
D3DXVECTOR4 Turned(pl0000& p, float x, float y, float z)
{
    const D3DXVECTOR4 at = p.LocalToWorld(D3DXVECTOR4(x, y, z, 1.0f), p.Angles().y);
    const D3DXVECTOR4& o = p.Position();
    return D3DXVECTOR4(at.x - o.x, at.y - o.y, at.z - o.z, 1.0f);
}

// The unit vector from start to the target's lock-on point; a point at
// the start gives a zero direction (the shot then takes the owner's facing).
bool TowardLockOn(cGameObj& target, const D3DXVECTOR4& start, D3DXVECTOR4* out)
{
    D3DXVECTOR4 at;
    // On failure *out is left untouched. FireAimedShot relies on this: it ignores the result and
    // keeps the direction it had already filled in.
    if (target.AimPoint(target.lockOnBone, target.lockOnOffset, &at) == 0)
        return false;
    const float dx = at.x - start.x, dy = at.y - start.y, dz = at.z - start.z;
    const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
    *out = length > 0.0f ? D3DXVECTOR4(dx / length, dy / length, dz / length, 1.0f)
                         : D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    return true;
}

} // namespace

} // namespace code18

using namespace code18;
using own_moves::eFrame;

// pl0000::FireCode18Shot. In: the mode (0 charged, 1 aimed, 2-4 barrage
// straight, right, left), the hand weapon and its display object A, the
// attack target. Out: one et0004 flying at 90 with the mode's record.
void pl0000::FireCode18Shot(int mode)
{
    // The range test guards the index into kModes, and an empty hand slot fires nothing.
    cHandSlotTarget t(*this);
    if (!t.Exists() || mode < 0 || mode > 4)
        return;
    // The player's position is the fallback start; it stays in use when the weapon has no display
    // object A or that object has no bone 0. Otherwise the shot leaves from the translation row of
    // the bone's world matrix.
    D3DXVECTOR4 start = Position();
    if (cGameObj* a = t.DisplayObjectA())
        if (const cModelNode* bone = a->GetBone(0))
            start = D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f);
    const cShotMode& m = kModes[mode];
    const int side = mode == 3 ? 1 : mode == 4 ? -1 : 0;
    // The cue and the vibration belong to a shot that exists, so a failed creation ends here
    // without either.
    if (FireAimedShot(*this, start, side, m.type, m.power) == nullptr)
        return;
    HwDebugPrint("[Player] code 18 shot, mode %d\n", mode);
    if (m.cue != kNone)
        PlaySe(m.cue, static_cast<int>(kCues), 1, 0);
    Vib(*this, m.vib, 10);
}

namespace code18 {

// Picks the direction first, then creates and launches the shot. Returns null when no object could
// be created, and callers must test for that.
et0004* FireAimedShot(pl0000& p, const D3DXVECTOR4& start, int side, int type, float power)
{
    // Straight ahead is the default that survives when there is no target or its lock-on point
    // cannot be found.
    D3DXVECTOR4 direction = Turned(p, 0.0f, 0.0f, 1.0f);
    if (side != 0) {
        const float yaw = side > 0 ? kSearchWindow : -kSearchWindow;
        // The search is centred 30 degrees to the side of the facing, with the sum wrapped because
        // it can pass a half turn: a facing of 170 degrees plus 30 gives 200, which is the same
        // heading as -160.
        cGameObj* found = TargetManager::FindFromObject(&p, WrapAngle(p.Angles().y + yaw), kSearchWindow,
                                                        kSearchRange, p.mAttackTarget, 0, 0);
        // A found object without a usable lock-on point leaves the shot going straight ahead; the
        // slanted direction below is only for an empty cone.
        if (found != nullptr)
            TowardLockOn(*found, start, &direction);
        else
            direction = Turned(p, side > 0 ? kSideTurn : -kSideTurn, 0.0f, 1.0f);
    } else if (auto* target = dynamic_cast<cGameObj*>(p.mAttackTarget)) {
        TowardLockOn(*target, start, &direction);
    }
    et0004* shot = AsEt0004(ObjManager::Create(et0004::kId, nullptr, ObjManager::kCategoryAsTable));
    if (shot == nullptr)
        return nullptr;
    ShotRecord r;
    r.owner.Set(&p);
    r.targetFilter = 1;
    r.attackType = type;
    r.radius = kShotRadius;
    r.power = power;
    r.direction = direction;
    shot->Fire(r, kShotSpeed, start);
    shot->impactSounds = 0;
    return shot;
}

} // namespace code18

namespace {

// Indexed by stage: 0 lead-in, 1 wind-up, 2 held loop, 3 release, 4 close. The codes go to the
// weapon so that it follows the same stage and the same ground or air choice.
struct cBarrageMotion {
    int ground, air;
    int groundCode, airCode;
};
constexpr cBarrageMotion kBarrage[5] = {
    {0x880, 0x885, 22, 27}, {0x881, 0x886, 23, 28}, {0x882, 0x887, 24, 29}, {0x883, 0x888, 25, 30},
    {0x884, 0x889, 26, 31}};
constexpr int kBarrageCue[2] = {42, 43};
constexpr int kLoopEffect = 18;
constexpr int kReleaseEffect = 19;

void PlayBarrage(pl0000& p, cCode18Target& t, int stage)
{
    // Ground or air is decided anew at the start of each stage, so a player who leaves the ground
    // during a stage keeps its motion until the next one begins.
    const bool ground = p.IsGrounded() != 0;
    const cBarrageMotion& m = kBarrage[stage];
    Play(p, ground ? m.ground : m.air, 1);
    t.SendCode(ground ? m.groundCode : m.airCode);
}

// The foot hold of the barrage: the pad itself, without the auto input.
void BarrageHold(pl0000& p)
{
    // Counts held time in scaled frames and raises attackHold once it reaches kHoldFrames. A
    // single frame without the button drops both to zero, so the hold must be unbroken.
    if ((p.mPadInput.down & cGameProgress::GetActionButtons(own_moves::kFootButton)) != 0) {
        SetFloat(p, 4, Float(p, 4) + p.timeScale);
        if (Float(p, 4) >= own_moves::kHoldFrames)
            p.attackHold = 1;
    } else {
        SetFloat(p, 4, 0.0f);
        p.attackHold = 0;
    }
}

} // namespace

// 224: lead-in, then up to three cycles of wind-up, held loop and release,
// then the close. A loop held 60 frames fires three shots, else one.
void pl0000::ExecCode18Barrage()
{
    RaiseMarks(*this);
    cHandSlotTarget t(*this);
    const eFrame f = own_moves::RunSteps(*this, [&](const own_moves::cStepGo& go) {
        switch (step) {
        case 0:
            mPauseWindowAlt = 1;
            PlayBarrage(*this, t, 0);
            // Counts the cycles left. Step 7 takes one off after each release, so it reads 2, 1
            // and 0 after the three releases.
            SetInt(*this, kCyclesWord, kCycles);
            go(1);
            return eFrame::kOn;
        case 1:
            if (UpdateActionMotion() != 0)
                step = 2;
            else
                Damp(*this, eDamp::kGround);
            return eFrame::kOn;
        case 2:
            PlayBarrage(*this, t, 1);
            TurnForAttack(0);
            // Must be cleared for each cycle. A wind-up without a hold jumps straight to step 6,
            // which would otherwise still read 60 from an earlier loop and fire three shots.
            SetFloat(*this, kLoopWord, 0.0f);
            // The hold flag and its count start over as well, so a hold carried over from the last
            // cycle has to be built up again during this wind-up.
            attackHold = 0;
            SetFloat(*this, 4, 0.0f);
            go(3);
            return eFrame::kOn;
        case 3:
            Vib(*this, 0.2f, 2);
            BarrageHold(*this);
            if (UpdateActionMotion() != 0)
                step = attackHold != 0 ? 4 : 6;
            else
                Damp(*this, eDamp::kGround);
            return eFrame::kOn;
        case 4:
            PlayBarrage(*this, t, 2);
            StartEffect(*this, t, PH(kWp004c, kLoopEffect, 2));
            go(5);
            return eFrame::kOn;
        case 5:
            Vib(*this, 0.2f, 2);
            // The result is ignored on purpose of the loop: time or letting go ends this step, not
            // the motion.
            UpdateActionMotion();
            Damp(*this, eDamp::kGround);
            // Runs before the test below, so letting go ends the loop in the same frame. That
            // frame's time is still added: at time scale 1, a release in the 60th frame still
            // counts as full, one in the 59th does not.
            BarrageHold(*this);
            SetFloat(*this, kLoopWord, Float(*this, kLoopWord) + timeScale);
            if (Float(*this, kLoopWord) >= kHeldLoopFrames || attackHold == 0)
                step = 6;
            return eFrame::kOn;
        case 6: {
            PlayBarrage(*this, t, 3);
            StartEffect(*this, t, PH(kWp004c, kReleaseEffect));
            const bool full = Float(*this, kLoopWord) >= kHeldLoopFrames;
            // The straight shot goes out in either case; modes 3 and 4 add the right and left ones
            // after a full loop.
            FireCode18Shot(2);
            if (full) {
                FireCode18Shot(3);
                FireCode18Shot(4);
            }
            PlaySe(kBarrageCue[full ? 1 : 0], static_cast<int>(kCues), 1, 0);
            go(7);
            return eFrame::kOn;
        }
        case 7:
            if (UpdateActionMotion() != 0) {
                SetInt(*this, kCyclesWord, Int(*this, kCyclesWord) - 1);
                // Either a buffered press or the button still being down asks for another cycle,
                // but only while cycles remain. After the third release the close follows even
                // with the button held.
                const bool again = windows.Window(own_moves::kFootButton) > 0 || IsButtonDown(own_moves::kFootButton) != 0;
                step = Int(*this, kCyclesWord) > 0 && again ? 2 : 8;
            } else {
                Damp(*this, eDamp::kGround);
            }
            return eFrame::kOn;
        case 8:
            PlayBarrage(*this, t, 4);
            go(9);
            return eFrame::kOn;
        case 9:
            return own_moves::EndAtMotionEnd(*this);
        default:
            return eFrame::kOn;
        }
    });
    // The action has already been left, so the tail must not move or turn the player any more.
    if (f == eFrame::kLeft)
        return;
    motion.ApplyRootMotion(1.0f, 1.0f);
    ApplyLocalVelocity(0.95f);
    if (mAttackTarget != nullptr) {
        FaceObject(mAttackTarget, 0);
        TurnToTargetAngle(own_moves::kTurnRate, own_moves::kTurnStep);
    }
    HoldWhileA30(*this, t);
    frame.freezeComboScore = 1;
}

namespace {

// One motion with its up and down aim layers, and the code sent to the weapon with it.
struct cAimedRow {
    int motion, up, down, code;
};
struct cShotAction {
    cAimedRow ground, air;
    cEffect player;
    cEffect display;
    int mode;
};
const cShotAction kCharged{{0x831, 0x835, 0x83d, 80}, {0x833, 0x833, 0x833, 82}, P(kWp004a, 7, 2),
                           DA(kWp004a, 7, 3, 2), 0};
const cShotAction kAimed{{0x832, 0x836, 0x83e, 81}, {0x834, 0x839, 0x83a, 83}, P(kWp004a, 6), DA(kWp004a, 6, 3), 1};

// The aim angle from bone 3 toward the target's position (0 without either).
float AimAngle(pl0000& p) { return AimPitch(p, p.mAttackTarget, kAimBone, kAimLimit, false); }

} // namespace

namespace code18 {

void SmoothAim(pl0000& p, float angle)
{
    // Moves the weight a tenth of the way to its goal per call, without time scaling. An angle of
    // pi/6 has the goal 0.5, so from 0 the weight goes 0.05, 0.095 and so on. The goal stays
    // within -1 to 1 and has the angle's sign.
    const float magnitude = std::fabs(angle);
    // Below about 0.1 degree the goal is taken as zero and the weight just fades out.
    if (magnitude < kAimDead) {
        p.blendLayerWeight = kAimKeep * p.blendLayerWeight;
        return;
    }
    const float g = std::min(magnitude * 3.0f / 3.14159265f, 1.0f);
    p.blendLayerWeight = kAimKeep * p.blendLayerWeight + kAimGain * (angle < 0.0f ? -g : g);
}

} // namespace code18

// 237 and 238: one motion with the up and down aim layers; a shot in every
// frame of A6.
void pl0000::ExecCode18Shot()
{
    RaiseMarks(*this);
    cHandSlotTarget t(*this);
    const cShotAction& a = action == Code18ChargedShot ? kCharged : kAimed;
    const eFrame f = own_moves::RunSteps(*this, [&](const own_moves::cStepGo& go) {
        switch (step) {
        case 0: {
            wset::NoteStart(*this);
            mPauseWindowAlt = 1;
            TurnForAttack(0);
            if (action == Code18AimedShot)
                CountChallengeA();
            wset::DischargeAndFlash(*this);
            const cAimedRow& r = IsGrounded() != 0 ? a.ground : a.air;
            // The motion must start before the layers are added and the play count is noted, so
            // that the count identifies the motion these layers belong to.
            Play(*this, r.motion, 1);
            blendLayerA = AddActionLayer(kPack, r.up);
            blendLayerB = AddActionLayer(kPack, r.down);
            blendLayerPlay = motion.PlayCount();
            blendLayerWeight = 0.0f;
            StartEffect(*this, t, a.player);
            t.SendCode(r.code);
            StartEffect(*this, t, a.display);
            go(1);
            return eFrame::kOn;
        }
        case 1: {
            // The weight is smoothed and applied before the motion update, so the update already
            // works with this frame's aim.
            SmoothAim(*this, AimAngle(*this));
            ApplyLayerWeights(*this);
            // The end is stored, not acted on at once, so the damping still runs in the last
            // frame. The end is then tested ahead of the window, so that frame fires no shot.
            const bool ended = UpdateActionMotion() != 0;
            AirDampVelocity(mAttackTarget, 0.0f, 1);
            if (ended) {
                EndMove(*this);
                return eFrame::kLeft;
            }
            if (own_moves::A(*this, kFollowWindow))
                FireCode18Shot(a.mode);
            return eFrame::kOn;
        }
        default:
            return eFrame::kOn;
        }
    });
    if (f == eFrame::kLeft)
        return;
    HoldWhileA30(*this, t);
    RootMotionUnlessNear(*this);
    FaceObject(mAttackTarget, 0);
    TurnToTargetAngle(own_moves::kTurnRate, own_moves::kTurnStep);
}
