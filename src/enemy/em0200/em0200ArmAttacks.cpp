// em0200's attacks that leave the platform in place (2, 3, 6-17) and the
// summons (40-42): one row each on the handler frame, with the stagger
// window, the bend toward the player's place on the platform, the core
// shots and the em0209 pairs.

#include "enemy/em0200.h"
#include "enemy/em0200/em0200Shared.h"

#include "effectobj/et0002.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "model/node/cModelNode.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/TargetManager.h"
#include "state/GameProgress.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace em0200Attack {

// Where the start effect stands.
enum eOn : std::uint8_t { kOnNone, kOnBody, kOnCore, kOnPlatform, kOnArmA };
// How the body turns with the platform.
enum eSpin : std::uint8_t { kSpinNone, kSpinFlagB8, kSpinAlways };
// The layer on the body motion that bends the swing (0: none); the start
// effect on the motion's kill handle or free.
struct cAttackRow {
    // number is the action the row is looked up by. The poses are numbers of the arm's motion
    // table: CoreVolleyA has body file 0x024 and pose 22, and row 22 of the arms is their file
    // 0x024 as well. An effect of -1 starts none.
    int number, body;
    bool mirrored;
    int tag, targetable, poseA, poseB, platform, effect;
    eOn on;
    bool onMotion;
    eSpin spin;
    int layer;
    float blend;
};

constexpr cAttackRow kRows[] = {
    {em0200::Act::SwingStaggerA, 0x02f, false, 7, 2, 14, 14, 15, 111, kOnBody, true, kSpinFlagB8, 0, 20.0f},
    {em0200::Act::SwingStaggerB, 0x02f, true, 8, 1, 15, 15, 16, 112, kOnBody, true, kSpinFlagB8, 0, 20.0f},
    {em0200::Act::TrackingSwingA, 0x020, false, 15, 2, 18, 18, 21, -1, kOnNone, false, kSpinFlagB8, 0x038, 20.0f},
    {em0200::Act::TrackingSwingB, 0x020, true, 16, 1, 19, 19, 22, -1, kOnNone, false, kSpinFlagB8, 0x038, 20.0f},
    {em0200::Act::SwingA, 0x031, true, 17, 1, 20, 20, 23, -1, kOnNone, false, kSpinFlagB8, 0, 20.0f},
    // 9 shows the tag 16 of 7, unmirrored.
    {em0200::Act::SwingB, 0x031, false, 16, 2, 21, 21, 24, -1, kOnNone, false, kSpinFlagB8, 0, 20.0f},
    {em0200::Act::CoreVolleyA, 0x024, false, 1, 1, 22, 22, 27, 116, kOnCore, false, kSpinAlways, 0x025, 0.0f},
    {em0200::Act::CoreVolleyB, 0x024, true, 2, 2, 23, 23, 28, 116, kOnCore, false, kSpinAlways, 0x025, 0.0f},
    {em0200::Act::PlatformStrikeA, 0x029, false, 1, 1, 24, 24, 29, 55, kOnPlatform, true, kSpinAlways, 0, 20.0f},
    {em0200::Act::PlatformStrikeB, 0x029, true, 2, 2, 25, 25, 30, 56, kOnPlatform, true, kSpinAlways, 0, 20.0f},
    {em0200::Act::ArmFlareA, 0x02a, false, 1, 1, 26, 26, 31, 47, kOnArmA, true, kSpinFlagB8, 0, 20.0f},
    {em0200::Act::ArmFlareB, 0x02a, true, 2, 2, 27, 29, 32, -1, kOnNone, false, kSpinFlagB8, 0, 20.0f},
    {em0200::Act::CoreBurstA, 0x033, false, 25, 1, 28, 27, 33, 94, kOnCore, true, kSpinAlways, 0, 20.0f},
    {em0200::Act::CoreBurstB, 0x033, true, 26, 2, 29, 28, 34, 94, kOnCore, true, kSpinAlways, 0, 20.0f},
};

// 30 degrees in radians: the furthest FireCoreShot turns a shot away from the core's forward axis.
constexpr float kShotTurn = 0.5236f;
constexpr int kShotType = 24, kShotSound = 25;
constexpr std::uint32_t kEm0206 = 0x20206;
constexpr float kSummonWatch = 500.0f;

} // namespace em0200Attack

namespace at = em0200Attack;

// 1 at the side's own spot, falling to 0 at a distance of 8. Side 0 has its spot at x = 4: x = 0
// gives 0.5, x = -4 gives 0, x = 8 gives 0.5 again. Side 1 has it at x = -4 and takes no absolute
// value, so places beyond it stay at 1.
float em0200::BendTarget(float x, int side)
{
    const float d = std::clamp(side == 0 ? std::fabs(x - 4.0f) : x + 4.0f, 0.0f, 8.0f);
    return 1.0f - d / 8.0f;
}

// Brings the player's centre into the space of the platform's bone 0 and keeps only x, so the bend
// follows the player also on a turning platform. False, with x untouched, when the player,
// platform or bone is absent or the matrix has no inverse.
bool em0200::PlayerPlatformX(float* x) const
{
    const cGameObj* p = Platform();
    const cModelNode* bone = p != nullptr ? const_cast<cGameObj*>(p)->GetBone(0) : nullptr;
    if (gPlayer == nullptr || bone == nullptr)
        return false;
    D3DXMATRIX inverse;
    if (D3DXMatrixInverse(&inverse, nullptr, &bone->world) == nullptr)
        return false;
    const D3DXVECTOR4& c = gPlayer->centre;
    *x = c.x * inverse._11 + c.y * inverse._21 + c.z * inverse._31 + inverse._41;
    return true;
}

void em0200::ActArmAttack()
{
    // The action number selects the row. An action without one goes back to Idle, so a new attack
    // needs its row before it can run.
    const at::cAttackRow* row = em0200Shared::RowOfAction(at::kRows, action);
    if (row == nullptr) {
        StartAction(Act::Idle);
        return;
    }
    // Read before RunFrame, which works on the step: the start work further down must still know
    // that this was the first frame.
    const bool first = step == 0;
    const int n = row->number;
    // The bend's side: |x - 4| in 6 and 10, x + 4 in 7 and 11.
    const int side = n == Act::TrackingSwingA || n == Act::CoreVolleyA ? 0 : 1;
    cFrameRow frame;
    em0200Shared::FillFrame(frame, *row);
    frame.blend = row->blend;
    if (first) {
        // Cleared before the frame runs, because the latch in flagWord would otherwise keep the
        // value of the last action and suppress the platform's shatter.
        ActionScratch = cActionScratch{};
        if (n == Act::SwingStaggerA || n == Act::SwingStaggerB)
            staggerMeter = 6000;
    }
    // On false nothing below runs, neither the start effect nor the bend.
    if (!RunFrame(frame))
        return;
    if (first) {
        cObj* on = row->on == at::kOnBody       ? static_cast<cObj*>(this)
                   : row->on == at::kOnCore     ? static_cast<cObj*>(Core())
                   : row->on == at::kOnPlatform ? static_cast<cObj*>(Platform())
                   : row->on == at::kOnArmA     ? static_cast<cObj*>(Arm(0))
                                                : nullptr;
        if (row->effect >= 0 && row->onMotion)
            StartMotionEffect(row->effect, on);
        else if (row->effect >= 0)
            StartEffect(row->effect, on);
        // Both are reset for rows without a layer too, so a pointer from an earlier attack is not
        // written to at the end of this method.
        bendWeight = 0.0f;
        bendLayer = nullptr;
        if (row->layer != 0)
            if (const MotFile m = Motions().FindMotion(row->layer))
                bendLayer = motion.AddLayer(m, 0.0f, 0);
        if (n == Act::CoreBurstA || n == Act::CoreBurstB) {
            // Without a core the burst spawns no pair either; the body motion still plays.
            if (em0204* core = Core()) {
                ObjCommandQueue::Push(core, em0204::kCommandNumber, 1);
                SpawnEm0209Pair(n == Act::CoreBurstA ? 7 : 8, 0);
            }
        }
    }
    if (row->spin != at::kSpinNone)
        PlatformSpin(row->spin == at::kSpinFlagB8);

    switch (n) {
    case Act::SwingStaggerA:
    case Act::SwingStaggerB:
        if (SeqFlagA(2) != 0)
            (n == Act::SwingStaggerA ? staggerA : staggerB) = 1;
        // Bit 0 of flagWord makes this happen once per attack, even if the sequence flag stays up
        // for several frames.
        if (SeqFlagA(4) != 0 && (ActionScratch.flagWord & 1) == 0) {
            ActionScratch.flagWord |= 1;
            Shatter(Platform());
            if (gPlayer != nullptr) {
                // At the player: its own object is not written from here.
                PlaySeAtPos(gPlayer->Position(), 175, static_cast<int>(kOwner), 0, 0);
                PlayerCommand(kPlayerKnockByEnemy, 0);
            }
        }
        // Ends the swing early. The return leaves the old action's remaining work undone once
        // Recover has been started. Without a player the motion simply goes on.
        if (SeqFlagA(6) != 0 && gPlayer != nullptr) {
            PlayerCommand(kPlayerThrowByEnemy, 0);
            StartAction(Act::Recover, 2);
            return;
        }
        break;
    case Act::TrackingSwingA:
    case Act::TrackingSwingB: {
        if (gGameProgress.difficulty != 3 && gGameProgress.difficulty != 4)
            handImpactLock = 1;
        float x = 0.0f;
        if (PlayerPlatformX(&x)) {
            // Moves a tenth of the gap, but at most 0.05 per full-speed frame. From 0 toward 1 the
            // tenth would be 0.1 and is cut to 0.05; below a gap of 0.5 the cap no longer acts and
            // the bend eases in.
            const float change = std::clamp(0.1f * (BendTarget(x, side) - bendWeight), -0.05f, 0.05f);
            bendWeight += change * timeScale;
        }
        break;
    }
    case Act::CoreVolleyA:
    case Act::CoreVolleyB:
    case Act::ArmFlareB: {
        float x = 0.0f;
        // A blend without a cap: at time scale 1, a weight of 0.4 and a target of 1 give 0.1 +
        // 0.36 = 0.46. At time scale 0 the weight is kept. ArmFlareB shares this case for the
        // shots below but does not bend.
        if (n != Act::ArmFlareB && SeqFlagA(3) != 0 && PlayerPlatformX(&x))
            bendWeight = BendTarget(x, side) * 0.1f * timeScale + (1.0f - 0.1f * timeScale) * bendWeight;
        // Not latched: both shots are fired in each frame in which the sequence flag reads
        // nonzero.
        if (SeqFlagA(6) != 0) {
            FireCoreShot(0);
            FireCoreShot(1);
        }
        if (SeqFlagA(4) != 0 && Core() != nullptr) {
            StartEffect(1, Core());
            StartEffect(2, Core());
        }
        break;
    }
    default: break;
    }
    if (bendLayer != nullptr)
        bendLayer->weight = bendWeight;
    // The arm's layer follows the bend: the B arm's in 6 and 7, the volley
    // side's in 10 and 11.
    const int layerArm = n == Act::TrackingSwingA || n == Act::TrackingSwingB ? 1
                         : n == Act::CoreVolleyA                             ? 0
                         : n == Act::CoreVolleyB                             ? 1
                                                                             : -1;
    // The weight goes through the arm's queue as float bits, which the arm casts back when it
    // drains the queue. The command is sent in each frame that gets here, so the arm follows the
    // body's bend.
    if (layerArm >= 0)
        if (em0200Arm* arm = Arm(layerArm))
            ObjCommandQueue::Push(arm, em0200Arm::kCommandLayerWeight, std::bit_cast<std::int32_t>(bendWeight));
}

void em0200::FireCoreShot(int kind)
{
    em0204* core = Core();
    if (gPlayer == nullptr || core == nullptr)
        return;
    // Picks the muzzle: kinds 1 and 3 use bone 12 and effect 114, the others bone 11 and effect
    // 113.
    const bool right = kind == 1 || kind == 3;
    const cModelNode* bone = core->GetBone(right ? 12 : 11);
    const cModelNode* target = gPlayer->GetBone(2);
    if (bone == nullptr)
        return;
    // The third matrix row is the bone's z axis, used as the firing direction, and the fourth row
    // its position.
    const D3DXMATRIX& m = bone->world;
    const D3DXVECTOR4 start(m._41, m._42, m._43, 1.0f);
    D3DXVECTOR3 forward(m._31, m._32, m._33);
    D3DXVec3Normalize(&forward, &forward);
    const D3DXVECTOR4 aim = target != nullptr ? D3DXVECTOR4(target->world._41, target->world._42, target->world._43, 1.0f)
                                              : gPlayer->centre;
    D3DXVECTOR3 to(aim.x - start.x, aim.y - start.y, aim.z - start.z);
    D3DXVECTOR3 dir = forward;
    // With the player exactly on the muzzle there is no direction to normalize, and the shot keeps
    // the forward axis.
    if (D3DXVec3Length(&to) > 0.0f) {
        D3DXVec3Normalize(&to, &to);
        // Rounding can push the dot product just past 1, for which acos has no value; the clamp
        // prevents that.
        const float angle = std::acos(std::clamp(D3DXVec3Dot(&forward, &to), -1.0f, 1.0f));
        // The sine test also catches a player straight behind, where the division below would be
        // by almost zero. The shot then goes directly at the player.
        if (angle <= at::kShotTurn || std::sin(angle) <= 1e-4f) {
            dir = to;
        } else {
            // Turned from the forward axis toward the player by 30 degrees.
            const float s = std::sin(angle);
            // Weights of a spherical blend, which keep the length at 1. For a player 90 degrees
            // off, a is sin 60 = 0.866 and b is sin 30 = 0.5, a direction 30 degrees from forward.
            const float a = std::sin(angle - at::kShotTurn) / s, b = std::sin(at::kShotTurn) / s;
            dir = D3DXVECTOR3(forward.x * a + to.x * b, forward.y * a + to.y * b, forward.z * a + to.z * b);
        }
    }
    const float speed = gGameProgress.difficulty == 3 || gGameProgress.difficulty == 4 ? 1.0f : 0.5f;
    // If no shot object can be made, the effect and the sound below still play.
    if (auto* shot = dynamic_cast<et0002*>(ObjManager::Create(0x60002, nullptr, -1)))
        shot->Start(start, D3DXVECTOR4(dir.x * speed, dir.y * speed, dir.z * speed, 0.0f), at::kShotType);
    StartEffect(right ? 114 : 113, core);
    core->PlaySe(at::kShotSound, static_cast<int>(kOwner), 0, 0);
}

void em0200::ActSummon()
{
    const bool a = action == Act::SummonA;
    // Repeated in each frame of the summon, so the boss loses the targetable flag only while an
    // em0206 is counted near the player.
    if (TargetManager::CountIdNearPlayer(at::kEm0206, at::kSummonWatch) > 0)
        flags.fetch_and(~kFlagTargetable);
    const bool first = step == 0;
    cFrameRow frame;
    frame.body = 0x01d;
    frame.mirrored = !a;
    frame.tag = a ? 19 : 20;
    frame.poseA = frame.poseB = a ? 38 : 39;
    frame.defaultPoses = false;
    if (!RunFrame(frame))
        return;
    if (first)
        StartEffect(a ? 95 : 96, this);
    if (SeqFlagA(6) != 0)
        SpawnEm0209Pair(a ? 3 : 4, 0);
}

void em0200::ActSummonRecover()
{
    cFrameRow frame;
    frame.body = 0x01f;
    frame.seq = -1;
    // Keeps the tag the boss already has, so this recovery serves both summons without knowing
    // which one came before. Nothing follows the frame, so its result is not needed.
    frame.tag = stateTag;
    frame.poseA = frame.poseB = 40;
    frame.defaultPoses = false;
    RunFrame(frame);
}
