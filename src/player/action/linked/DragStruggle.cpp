// The drag of an em0000 (283): the motions of the haul, but the player
// places the soldier itself and carries it round the stick's turns; the
// repeat comes only in slow time.

#include "player/pl0000.h"

#include "esp/EspCallEffect.h"
#include "model/MotQuery.h"
#include "player/action/PairedMot.h"
#include "obj/SlowMotionManager.h"

#include <cstdio>

namespace {

// Plays the paired drag motions as a step machine and keeps the linked soldier in place beside the
// player. PlayDragMotion starts a motion and sets the soldier at its start pose; from then on
// CarryDragPartner adds the player's own movement and turning to it. Step 0 opens, steps 1 and 3
// wait out the start and repeat motions, 4 and 5 close, and 6 to 9 are the two finishers. The step
// also decides whether the soldier's blend anchor (below 2) or its body is written, so both
// helpers must agree with it.
constexpr std::uint32_t kDragSoldier = 0x20000;
constexpr int kDragStart = 0x511, kDragRepeat = 0x512, kDragClose = 0x513, kDragFinishA = 0x514,
              kDragFinishB = 0x515;
constexpr std::uint32_t kDragFirstFlags = 0x20;
constexpr float kDragChoiceFrames = 20.0f;
constexpr std::uint32_t kDragBank = 0x10000;
constexpr int kDragFinishEffect = 65;
// The step, 0.5235988 radians, is 30 degrees.
constexpr float kDragTurnRate = 0.3f, kDragTurnStep = 0.5235988f;
// The work values (shared with the haul): choice, speed, press window,
// the closing motion's choice window.
constexpr int kDragChoice = 0, kDragSpeed = 1, kDragPressWindow = 2, kDragCloseWindow = 3;

D3DXVECTOR4 InFrame(const D3DXMATRIX& m, const D3DXVECTOR3& v)
{
    // With w at 1 the transform adds the matrix's translation row; with 0 the offset would only be
    // rotated.
    const D3DXVECTOR4 in(v.x, v.y, v.z, 1.0f);
    D3DXVECTOR4 out;
    D3DXVec4Transform(&out, &in, &m);
    return out;
}

} // namespace

// The soldier at the motion's pair offset from the player: its stored
// blend target during the first motion, its body afterwards.
void pl0000::PlaceDragPartner(const MotFile& m, bool blendTarget)
{
    // A partner with another object id is left where it stands, though the motion itself still
    // plays.
    cGameObj* e = LinkedPartner();
    if (e != nullptr && e->objId == kDragSoldier)
        PlacePartnerByPose(e, m, blendTarget);
}

void pl0000::PlacePartnerByPose(cGameObj* e, const MotFile& m, bool blendTarget, int bone)
{
    if (e == nullptr || !m.IsValid())
        return;
    D3DXVECTOR3 pos(0.0f, 0.0f, 0.0f), rot(0.0f, 0.0f, 0.0f);
    // The bone's start pose is an offset in the player's frame. With no rotation, a player at (10,
    // 0, 5) and an offset of (0, 0, 1) put the partner at (10, 0, 6).
    MotGetBoneStartPose(m, &pos, &rot, bone);
    D3DXMATRIX frame = RotationMatrix();
    frame._41 = Position().x;
    frame._42 = Position().y;
    frame._43 = Position().z;
    const D3DXVECTOR4 at = InFrame(frame, pos);
    // Only the yaw of the start pose is used; the other components come straight from the player.
    const D3DXVECTOR4 angles(Angles().x, Angles().y + rot.y, Angles().z, Angles().w);
    if (blendTarget) {
        // The old w is kept, and so it is in the body branch.
        e->anchorPosition = D3DXVECTOR4(at.x, at.y, at.z, e->anchorPosition.w);
        e->anchorAngles = angles;
        e->baseMatrix = RotationMatrix();
    } else {
        e->Position() = D3DXVECTOR4(at.x, at.y, at.z, e->Position().w);
        e->Angles() = angles;
        e->ApplyRotationMatrix(RotationMatrix());
    }
}

// Returns 0 when the motion isn't found, leaving the running motion and the soldier untouched.
int pl0000::PlayDragMotion(int number, std::uint32_t flags)
{
    char path[48];
    // The number is written in hex, so 0x511 gives "pl0010_511.mot".
    std::snprintf(path, sizeof(path), "em000e.dat\\pl0010_%03x.mot", static_cast<unsigned>(number));
    const void* seq = nullptr;
    std::uint32_t seqSize = 0;
    const MotFile m = player_paired::FindMot(path, &seq, &seqSize);
    if (!m.IsValid())
        return 0;
    motion.PlaySeq(m, seq, seqSize, 3.0f, 0.0f, timeScale, flags, 0);
    PlaceDragPartner(m, number == kDragStart);
    return 1;
}

// The player's move since the last frame carried to the soldier (its blend
// target in the first motions), and a turn of the player carried round.
void pl0000::CarryDragPartner(const D3DXVECTOR4& moved, float turned)
{
    cGameObj* e = LinkedPartner();
    if (e == nullptr)
        return;
    const D3DXVECTOR4 d(moved.x, moved.y, moved.z, 0.0f);
    // The references pick one target for the whole call: the anchor in steps 0 and 1, the body
    // later. Step must therefore still hold its old value when a waiting step hands over the
    // movement.
    D3DXVECTOR4& at = step < 2 ? e->anchorPosition : e->Position();
    at = at + d;
    if (turned == 0.0f)
        return;
    D3DXMATRIX turn;
    D3DXMatrixRotationY(&turn, turned);
    // The arm runs from the player to the soldier and is swung about the vertical axis through the
    // player. An arm of (0, 0, 2) turned by a quarter circle becomes (2, 0, 0).
    const D3DXVECTOR3 arm(at.x - Position().x, at.y - Position().y, at.z - Position().z);
    D3DXVECTOR3 out;
    D3DXVec3TransformNormal(&out, &arm, &turn);
    at = D3DXVECTOR4(Position().x + out.x, Position().y + out.y, Position().z + out.z, at.w);
    D3DXVECTOR4& angles = step < 2 ? e->anchorAngles : e->Angles();
    // The same angle goes into the soldier's yaw, so it keeps its facing relative to the player.
    angles.y += turned;
}

// pl0000::em0000DragStruggle. In: linkPartner, the pad, slow time. State:
// step, actInt/actFloat. Out: linkState, motionSpeedFactor, the soldier's
// transform.
void pl0000::em0000DragStruggle()
{
    LinkBlock(kLinkAttackFrame | kLinkAuxMove);
    auto& w = actionWork;
    cGameObj* e = LinkedPartner();
    const bool alive = e != nullptr && e->hp >= 1;
    // linkSavedPos is stored at the end of the previous frame. In step 0 it may still be an old
    // value, but that step sets it anew and doesn't use the difference.
    const D3DXVECTOR4 moved = Position() - linkSavedPos;
    switch (step) {
    case 0:
        ResetWeaponMotions();
        w.ClearLinked();
        PlayDragMotion(kDragStart, kDragFirstFlags);
        w.actFloat[kDragSpeed] = 1.0f;
        pairedHold.linkState = 0;
        linkSavedPos = Position();
        step = 1;
        break;
    case 1:
    case 3: {
        HaulMash(true);
        HaulChoice();
        CarryDragPartner(moved, 0.0f);
        // The outcome is read only once the motion has ended. A dead or missing soldier comes
        // first, then choice 1, then choice 2, then the repeat, which needs both an open press
        // window and slow time; otherwise the drag closes.
        if (motion.Update() == 0)
            break;
        const int choice = w.actInt[kDragChoice];
        if (!alive) {
            step = 4;
            pairedHold.linkState = 2;
        } else if (choice == 1) {
            step = 6;
            pairedHold.linkState = 3;
        } else if (choice == 2) {
            step = 8;
            pairedHold.linkState = 4;
        } else if (w.actFloat[kDragPressWindow] > 0.0f && SlowMotionManager::IsRunning() != 0) {
            step = 2;
            pairedHold.linkState = 1;
        } else {
            step = 4;
            pairedHold.linkState = 2;
        }
        break;
    }
    case 2:
        PlayDragMotion(kDragRepeat, 0);
        step = 3;
        break;
    case 4:
        PlayDragMotion(kDragClose, 0);
        // The window falls by timeScale, so 20 lasts 20 frames at full speed and 40 at half speed.
        w.actFloat[kDragCloseWindow] = kDragChoiceFrames;
        step = 5;
        break;
    case 5:
        HaulChoice();
        w.actFloat[kDragCloseWindow] -= timeScale;
        // The end of the motion is tested before the choice, so a finisher chosen on that very
        // frame no longer starts.
        if (motion.Update() != 0) {
            EndLinked();
            return;
        }
        if (w.actFloat[kDragCloseWindow] > 0.0f && e != nullptr) {
            if (w.actInt[kDragChoice] == 1) {
                step = 6;
                pairedHold.linkState = 3;
            } else if (w.actInt[kDragChoice] == 2) {
                step = 8;
                pairedHold.linkState = 4;
            }
        }
        break;
    case 6:
        PlayDragMotion(kDragFinishA, 0);
        EspManager::CallEffectOnHandle(&espHandle[0], kDragBank, kDragFinishEffect, &timeScaleHandle, this, -1,
                                       nullptr, 0);
        step = 7;
        break;
    case 8:
        PlayDragMotion(kDragFinishB, 0);
        step = 9;
        break;
    case 7:
    case 9:
        if (motion.Update() != 0) {
            EndLinked();
            return;
        }
        break;
    default: break;
    }
    if (motion.seq.TestFlagA(3) != 0) {
        // The yaw is taken before turning so that the soldier receives the turn actually made, not
        // the one the stick asked for.
        const float before = Angles().y;
        FaceStickDirection();
        TurnToTargetAngle(kDragTurnRate, kDragTurnStep);
        CarryDragPartner(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f), Angles().y - before);
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    // Stored after the root motion, as the starting point for the next frame's difference.
    linkSavedPos = Position();
    if (motion.seq.TestFlagA(4) == 0) {
        frame.forcedActionFrame = 1;
        pairedHold.linkedFrame = 1;
    }
}
