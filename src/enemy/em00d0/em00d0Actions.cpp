// em00d0's 26 actions on one table: the face order and the player in face
// space, the follow and face turns, the gate and the decision, the checks
// on the parts (end, chain window, hold step) and the bodies: idle, rise,
// face turn, arm and side attacks, the platform break, the lowered arm and
// the ride to the core, the core phase, the arm down, the finisher and the
// death.

#include "enemy/em00d0.h"

#include "camera/CameraObjectRequests.h"
#include "enemy/em0300/em0306.h"
#include "esp/EspCallEffect.h"
#include "gimmick/gm03/gm0370.h"
#include "hit/ColMeshManager.h"
#include "hw/input/HwPad.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "model/cMotion.h"
#include "model/node/cModelNode.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjLiveAs.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "player/pl0000.h"
#include "state/GameProgress.h"
#include "state/TimeScale.h"

#include <algorithm>
#include <bit>
#include <cmath>

using E = em00d0;

// Five rows a line.
constinit const em00d0::Handler em00d0::ActionCheckTable[kActionCount] = {
    &E::CheckIdle,        &E::CheckNone,           &E::CheckTurnFace,   &E::CheckArm,        &E::CheckArm,
    &E::CheckArmEnd,      &E::CheckArm,            &E::CheckFirstSide,  &E::CheckFirstSide,  &E::CheckFirstSide,
    &E::CheckFirstSide,   &E::CheckFirstTwoStage,  &E::CheckSecondSide, &E::CheckSecondSide, &E::CheckSecondSide,
    &E::CheckSecondSide,  &E::CheckSecondTwoStage, &E::CheckSecondSide, &E::CheckNone,       &E::CheckArmLowered,
    &E::CheckNone,        &E::CheckNone,           &E::CheckArmDown,    &E::CheckNone,       &E::CheckNone,
    &E::CheckNone,
};

// The index is the action number and must line up with the check table and with the action column
// of kArmRows and kSideRows. Action 11, for example, pairs CheckFirstTwoStage with ActSideAttack,
// which then finds its row by the same 11.
constinit const em00d0::Handler em00d0::ActionExecTable[kActionCount] = {
    &E::ActIdle,       &E::ActRise,          &E::ActTurnFace,   &E::ActArmAttack,  &E::ActArmAttack,
    &E::ActArmAttack,  &E::ActArmAttack,     &E::ActSideAttack, &E::ActSideAttack, &E::ActSideAttack,
    &E::ActSideAttack, &E::ActSideAttack,    &E::ActSideAttack, &E::ActSideAttack, &E::ActSideAttack,
    &E::ActSideAttack, &E::ActSideAttack,    &E::ActSideAttack, &E::ActBreakPlatforms, &E::ActArmLowered,
    &E::ActOnArm,      &E::ActCore,          &E::ActArmDown,    &E::ActRide,       &E::ActFinisher,
    &E::ActDeath,
};

namespace em00d0Actions {

constexpr float kPi = 3.1415927f;
constexpr float kBodyBlend = 20.0f, kSideBlend = 10.0f;
// A squared distance, compared with an unrooted sum of squares, so the limit is 20 units.
constexpr float kNear2 = 400.0f;
constexpr int kRiseSound = 149, kDeathSound = 119;
// The camera's looks at the lowered arm and at the dying body.
constexpr float kLookAngle = 0.8726646f;
constexpr int kArmLookBone = 50;

// An arm attack: the front arm's kind, the side kinds (-1 none) and
// whether the face hold runs.
struct cArmRow {
    int action, armKind, firstKind, secondKind;
    bool hold;
};
// The kinds do not follow the action order: action 5 plays arm kind 4 and action 6 plays kind 3.
// Only action 5 moves the two side pieces as well.
constexpr cArmRow kArmRows[] = {
    {3, 1, -1, -1, true}, {4, 2, -1, -1, false}, {5, 4, 18, 19, true}, {6, 3, -1, -1, true}};

// A side attack: which piece (0 first, 1 second, 2 both), its kind (and
// the second's), the two-stage follow kind, the face hold, the aimed
// origin's x and factor (0: not aimed).
struct cSideRow {
    int action, piece, kind, otherKind, secondStage;
    bool hold;
    float aimX, aimFactor;
};
// The aim factors are mirrored because the pieces sit on opposite sides. 1.4323945 is one over 40
// degrees in radians, so the first piece reaches full aim at +40 degrees and the second at -40.
constexpr cSideRow kSideRows[] = {
    {7, 0, 6, -1, -1, true, -10.0f, 1.4323945f},  {8, 0, 8, -1, -1, true, 0, 0},
    {9, 0, 10, -1, -1, true, 0, 0},               {10, 0, 12, -1, -1, true, 0, 0},
    {11, 0, 20, -1, 21, false, 0, 0},             {12, 1, 7, -1, -1, true, 10.0f, -1.4323945f},
    {13, 1, 9, -1, -1, true, 0, 0},               {14, 1, 11, -1, -1, true, 0, 0},
    {15, 1, 13, -1, -1, true, 0, 0},              {16, 1, 22, -1, 23, false, 0, 0},
    {17, 2, 24, 25, -1, false, 0, 0},
};

// Gives null for an action without a row. The bodies then return before any set-up, so an action
// routed to them without a row would stay on step 0.
template <class Row, std::size_t N>
const Row* Find(const Row (&rows)[N], int action)
{
    for (const Row& r : rows)
        if (r.action == action)
            return &r;
    return nullptr;
}

float Draw()
{
    return gRandom.RangeFloat(0.0f, 1.0f);
}

// Only difficulties 2 to 4 let WatchPart cut an attack short and pick the next one; on the others
// an attack runs until its part reports the end.
bool Chains()
{
    const int d = gGameProgress.difficulty;
    return d >= 2 && d <= 4;
}

// Vectors are rows here, so the yaw turn is applied first and the object's own rotation after it.
// The rows of the result are the frame's axes in the world.
D3DXMATRIX FaceFrame(const cGameObj& e, float yaw)
{
    D3DXMATRIX turn;
    D3DXMatrixRotationY(&turn, yaw);
    D3DXMATRIX m;
    D3DXMatrixMultiply(&m, &turn, &e.RotationMatrix());
    return m;
}

pl0000* Pl()
{
    return ObjCastAs<pl0000>(gPlayer);
}

} // namespace em00d0Actions

namespace ac = em00d0Actions;

// ---- faces

em00d0::cFaceOrder em00d0::FaceOrderOf(int front)
{
    // Compared unsigned: a face outside 0-2 is face 0.
    const int t = static_cast<unsigned>(front) < 3u ? front : 0;
    // Slots 0-2 index the arms from the front one on, and slots 3-5 index the side pieces, which
    // run from a different start. Front 1 gives 1,2,0 then 2,0,1, and front 2 gives 2,0,1 then
    // 1,2,0.
    return {{t, (t + 1) % 3, (t + 2) % 3, (3 - t) % 3, (4 - t) % 3, (5 - t) % 3, t}};
}

// side is read back from slot 0 rather than from the argument, so an out-of-range face is stored
// as 0 in both places.
void em00d0::SetFaceOrder(int front)
{
    faceOrder = FaceOrderOf(front);
    side = faceOrder.slot[0];
}

// Yaw of the face now in front, not of the body: face 1 lies one kFaceTurn below the body's yaw
// and face 2 one above. The const_cast is there because Angles() is called on a non-const object;
// nothing is written.
float em00d0::GetFaceYaw() const
{
    const float yaw = const_cast<em00d0*>(this)->Angles().y;
    if (side == 1)
        return WrapAngle(yaw - kFaceTurn);
    if (side == 2)
        return WrapAngle(yaw + kFaceTurn);
    return yaw;
}

void em00d0::GetPlayerInFaceSpace(D3DXVECTOR4* out)
{
    // The output is left untouched without a player, so a caller that passes an unset vector has
    // to test gPlayer first, as Decide does.
    if (gPlayer == nullptr || out == nullptr)
        return;
    const D3DXMATRIX m = ac::FaceFrame(*this, GetFaceYaw());
    const D3DXVECTOR4 d = gPlayer->centre - Position();
    // The frame is a rotation: its inverse is its transpose.
    *out = D3DXVECTOR4(d.x * m._11 + d.y * m._12 + d.z * m._13, d.x * m._21 + d.y * m._22 + d.z * m._23,
                       d.x * m._31 + d.y * m._32 + d.z * m._33, 1.0f);
}

// With turn 1, as in idle, the body climbs faster than during attacks (turn 0). For a height gap
// of 20 at time scale 1 the step is 0.07 * 20 = 1.4, cut to 1.0, against 0.02 * 20 = 0.4, cut to
// 0.2.
void em00d0::FollowPlayer(int turn)
{
    if (gPlayer == nullptr)
        return;
    const D3DXVECTOR4 c = gPlayer->centre;
    if (turn == 1) {
        SetTargetAngleToPos(c);
        TurnToTargetAngle(0.01f, 0.0008726646f);
    }
    D3DXVECTOR4& p = Position();
    const float dy = c.y - p.y;
    const float stepY = turn == 1 ? std::clamp(0.07f * dy, -1.0f, 1.0f) : std::clamp(0.02f * dy, -0.2f, 0.2f);
    p.y += timeScale * stepY;
    // The x target never drops below one unit past home, however far back the player stands. The
    // step towards it is at most 0.05, so the body drifts rather than tracks.
    const float targetX = homePosition.x + std::max(c.x, 1.0f);
    p.x += timeScale * std::clamp(0.07f * (targetX - p.x), -0.05f, 0.05f);
    p.z += (homePosition.z - p.z) * 0.1f;
    // This replaces the target angle set above: the body mainly turns to world +x, by aiming at a
    // point 100 units along that axis from the position just updated. The turn towards the player
    // is only a slight lean.
    SetTargetAngleToPos(p + D3DXVECTOR4(100.0f, 0.0f, 0.0f, 0.0f));
    TurnToTargetAngle(0.1f * timeScale, 0.17453292f * timeScale);
}

void em00d0::TurnFaceToTarget(float rate, float maxStep)
{
    D3DXVECTOR4 target;
    // A live linked platform comes before the player as the thing to face; with neither, the yaw
    // is left alone.
    if (cGameObj* g = cLinkedPartnerOps::LiveObject(gimmickLink))
        target = g->Position();
    else if (gPlayer != nullptr)
        target = gPlayer->centre;
    else
        return;
    // The error is measured from the front face but applied to the body's yaw, which works because
    // the offset between them is fixed. With rate 0.1, a 10 degree limit and time scale 1, an
    // error of 60 degrees turns 6, and one of 120 turns 10 instead of 12.
    const float want = WrapAngle(GetAngleToPos(target) - GetFaceYaw());
    // A rate of 1 or more means a full correction, so it is not scaled by time; the step limit is
    // not scaled either.
    const float r = rate < 1.0f ? rate * timeScale : rate;
    const float turn = std::clamp(want * r, -maxStep, maxStep);
    Angles().y = WrapAngle(Angles().y + turn);
}

// ---- the dispatcher

void em00d0::RunActions()
{
    // The callback does nothing with what it receives, so commands queued to the body have no
    // effect. The body's state is changed directly, while the parts are driven through commands.
    ObjCommandQueue::Drain(
        *this,
        [](cObj& target, const ObjCommandQueue::cCommand& c, void*) {
            static_cast<void>(target);
            static_cast<void>(c);
        },
        nullptr);
    ObjActionTable<em00d0, kActionCount>::Run(*this, ActionCheckTable, ActionExecTable, [](em00d0& e) {
        ObjLogFirstEntry("em00d0", e.enteredActions, static_cast<int>(e.serial), e.action);
    });
}

// The bodies do their one-off set-up while step is 0 and raise it when done, so a newly started
// action has to begin there.
void em00d0::StartAction(int n, int param)
{
    SetAction(kModeNormal, n, 0, param);
}

int em00d0::PlayBody(int number, float blend, int seq)
{
    return Motions().Play(motion, number, seq, blend, timeScale) != 0 ? 1 : 0;
}

// Advances only on steps 0 and 1. Bodies with later steps, such as ActSideAttack and ActArmDown,
// call motion.Update() themselves.
void em00d0::AdvanceBody()
{
    if (step == 0 || step == 1)
        motion.Update();
}

bool em00d0::PlayerOnFrontArm()
{
    em00d2* a = FrontArm();
    return gPlayer != nullptr && a != nullptr &&
           (gPlayer->IsOnObject(a) != 0 || ColMeshManager::IsStandingOn(&gPlayer->colOwner, &a->colOwner) != 0);
}

// Within 20 units of bone 1 of the front arm. Without the arm or the bone, the distance is taken
// from the body's position instead.
bool em00d0::PlayerNearFrontArmBone()
{
    if (gPlayer == nullptr)
        return false;
    D3DXVECTOR4 at = Position();
    if (em00d2* a = FrontArm())
        if (const cModelNode* b = a->GetBone(1))
            at = D3DXVECTOR4(b->world._41, b->world._42, b->world._43, 1.0f);
    const D3DXVECTOR4 d = gPlayer->centre - at;
    return d.x * d.x + d.y * d.y + d.z * d.z < ac::kNear2;
}

// ---- the gate and the decision

void em00d0::CheckIdle()
{
    // Done before the early returns so that the link stays current even when no attack can start.
    // When no platform is found, the previous link is kept.
    if (cObj* g = ObjManager::FindPlatformUnderPlayer())
        gimmickLink.Set(g);
    if (gPlayer == nullptr || gPlayer->hp <= 0 || hp <= 0)
        return;
    // No attack starts until the heights are within one unit. ActIdle closes that gap through
    // FollowPlayer(1), so a player on the move vertically delays the decision.
    if (std::fabs(gPlayer->centre.y - Position().y) > 1.0f)
        return;
    Decide();
}

// em00d0::Decide. In: the player in face space, the parts' idle words.
// Out: an attack started (1), or none (0; a front-branch 3 or 4 may stay
// set).
int em00d0::Decide()
{
    if (gPlayer == nullptr)
        return 0;
    // CheckIdle already stops at zero hp, so this serves the chain route through WatchPart: a body
    // without hp drops the running attack and goes to idle.
    if (hp < 1) {
        if (action != kActIdle) {
            StartAction(kActIdle);
            return 1;
        }
        return 0;
    }
    D3DXVECTOR4 local;
    GetPlayerInFaceSpace(&local);
    const float x = local.x;
    const auto start = [this](int n) {
        StartAction(n);
        lastDecision = n;
        ++decisions;
    };
    // The front branch is tried when the player is within 4 units of the middle, or once after a
    // side attack whatever x is. sideChain is cleared here, so side attacks far from the middle
    // alternate with a try at the front.
    if ((x > -4.0f && x < 4.0f) || sideChain != 0) {
        sideChain = 0;
        const float r = ac::Draw();
        if (em00d2* a = FrontArm(); a != nullptr && a->idleMotion != 0) {
            // With the front arm idle the shares are 40% arm 1, 20% arm 2, 20% arm 3 and 20% both
            // sides. The last needs both pieces idle and otherwise falls through to the
            // single-side tests.
            if (r <= 0.4f) {
                // Arm 1 and arm 2 do not return, so the side tests below still run. At x = 2 with
                // the second piece idle, a side attack replaces the arm attack in the same call,
                // and decisions goes up by two.
                start(kActArm1);
            } else if (r <= 0.6f) {
                start(kActArm2);
            } else if (r <= 0.8f) {
                start(kActArm3);
                return 1;
            } else {
                const em00d3* f = FirstSide();
                const em00d3* s = SecondSide();
                if (f != nullptr && s != nullptr && f->idleMotion != 0 && s->idleMotion != 0) {
                    start(kActBothSides);
                    return 1;
                }
            }
        }
    }
    // The second piece covers x from 0 to 15 and the first the mirrored range; x of exactly 0
    // belongs to neither.
    if (const em00d3* s = SecondSide(); x > 0.0f && x < 15.0f && s != nullptr && s->idleMotion != 0) {
        sideChain = 1;
        if (ac::Draw() > 0.5f) {
            start(kActSecond13);
        } else {
            // Reached half the time, with a fresh draw: 20% kActSecond9, 20% kActSecond11 and the
            // rest aimed. Overall that is 50% kActSecond13, 10%, 10% and 30% aimed. The first
            // piece uses the same split.
            const float r2 = ac::Draw();
            start(r2 > 0.2f && r2 <= 0.4f ? kActSecond9 : r2 > 0.4f && r2 <= 0.6f ? kActSecond11 : kActSecondAimed);
        }
        return 1;
    }
    if (const em00d3* f = FirstSide(); x > -15.0f && x < 0.0f && f != nullptr && f->idleMotion != 0) {
        sideChain = 1;
        if (ac::Draw() > 0.5f) {
            start(kActFirst12);
        } else {
            const float r2 = ac::Draw();
            start(r2 > 0.2f && r2 <= 0.4f ? kActFirst8 : r2 > 0.4f && r2 <= 0.6f ? kActFirst10 : kActFirstAimed);
        }
        return 1;
    }
    return 0;
}

// ---- the checks

int em00d0::WatchPart(MotionTablePart* part)
{
    if (part == nullptr)
        return 0;
    // The end is tested before the chain window, so a finished part goes to idle even if its
    // window flag is still up. The result 1 tells the caller that the action has changed.
    if (part->endWord != 0) {
        StartAction(kActIdle);
        return 1;
    }
    if (part->motion.seq.TestFlagA(2) != 0 && ac::Chains())
        return Decide();
    return 0;
}

void em00d0::CheckArm()
{
    // On step 0 the body has not yet given the part its motion, so the end word could still belong
    // to the previous one. The other part checks wait for step 1 for the same reason.
    if (step >= 1)
        WatchPart(FrontArm());
}

void em00d0::CheckFirstSide()
{
    if (step >= 1)
        WatchPart(FirstSide());
}

void em00d0::CheckSecondSide()
{
    if (step >= 1)
        WatchPart(SecondSide());
}

void em00d0::CheckFirstTwoStage()
{
    // Leaves at once if WatchPart has started something, so that the step of a new action is not
    // overwritten.
    if (step < 1 || WatchPart(FirstSide()) != 0)
        return;
    // Step 2 is a request to ActSideAttack, which plays the second kind and moves on to 3. Action
    // 11 thus goes from kind 20 to 21, but only if the piece holds something when flag 6 comes up;
    // otherwise the first kind runs to its end.
    if (const em00d3* p = FirstSide(); step == 1 && p != nullptr && p->motion.seq.TestFlagA(6) != 0 && p->held != 0)
        step = 2;
}

void em00d0::CheckSecondTwoStage()
{
    if (step < 1 || WatchPart(SecondSide()) != 0)
        return;
    if (const em00d3* p = SecondSide(); step == 1 && p != nullptr && p->motion.seq.TestFlagA(6) != 0 && p->held != 0)
        step = 2;
}

// Watches the first side piece alone as the measure for all six parts, and offers no chain.
void em00d0::CheckTurnFace()
{
    if (const em00d3* p = FirstSide(); step >= 1 && p != nullptr && p->endWord != 0)
        StartAction(kActIdle);
}

void em00d0::CheckArmEnd()
{
    if (const em00d2* a = FrontArm(); step >= 1 && a != nullptr && a->endWord != 0)
        StartAction(kActIdle);
}

void em00d0::CheckArmLowered()
{
    if (const em00d2* a = FrontArm(); step >= 1 && gPlayer != nullptr && a != nullptr && a->endWord != 0)
        StartAction(kActOnArm);
}

void em00d0::CheckArmDown()
{
    // Tested before the steps, so stepping onto the arm leads to the ride at any point of this
    // action.
    if (PlayerOnFrontArm()) {
        StartAction(kActArmLowered);
        return;
    }
    const em00d2* a = FrontArm();
    const bool ended = a != nullptr && a->endWord != 0;
    // Shares its steps with ActArmDown: this check moves 1 to 2 and leaves 5, while the body does
    // 2 to 5. Changing a step number in one means changing it in the other.
    if (step == 1 && ended) {
        step = 2;
        return;
    }
    if (step == 5 && ended)
        StartAction(kActIdle);
    // Only pulls back a body that is past one unit short of home on z. With home at 0 and the body
    // at 4, the limit is -1 and the step is -0.5, giving 3.5.
    const float floorZ = homePosition.z - 1.0f;
    if (Position().z > floorZ)
        Position().z += (floorZ - Position().z) * 0.1f;
}

// ---- the bodies

void em00d0::FaceHold()
{
    // Only face 1 in front sends the hold. It is sent to both side pieces on each call while the
    // attack runs.
    if (side != 1)
        return;
    ObjCommandQueue::Push(FirstSide(), Em00d0Commands::kHold, 1);
    ObjCommandQueue::Push(SecondSide(), Em00d0Commands::kHold, 1);
}

void em00d0::ActIdle()
{
    pushOut = 1;
    if (step == 0) {
        PlayBody(0x000, ac::kBodyBlend);
        for (int i = 0; i < 3; ++i)
            PartMotion(Arm(faceOrder.slot[i]), 0);
        // The kind follows the place in the order, not the piece's own number. With face 1 in
        // front the slots hold 2,0,1, so piece 2 gets kind 0 and piece 0 gets kind 1.
        for (int i = 0; i < 3; ++i)
            PartMotion(Side(faceOrder.slot[3 + i]), i, ac::kSideBlend);
        step = 1;
    }
    AdvanceBody();
    FollowPlayer(1);
}

void em00d0::ActRise()
{
    pushOut = 1;
    if (step == 0) {
        PlayBody(0x000, ac::kBodyBlend);
        // Saved before the body is moved, since it is the point the rise eases back to. Without a
        // player the body stays where it is and only the timers run.
        entryHome = Position();
        if (gPlayer != nullptr) {
            // Levelled before the matrix is read, because the body is then lowered 100 units along
            // its own up axis, the matrix's second row.
            LevelBody();
            const D3DXMATRIX& m = RotationMatrix();
            D3DXVECTOR4& at = Position();
            at.x -= 100.0f * m._21;
            at.y -= 100.0f * m._22;
            at.z -= 100.0f * m._23;
            Angles().y = WrapAngle(GetAngleToPos(gPlayer->centre) + ac::kPi);
        }
        for (int i = 0; i < 3; ++i)
            PartMotion(Arm(faceOrder.slot[i]), 0);
        for (int i = 0; i < 3; ++i)
            PartMotion(Side(faceOrder.slot[3 + i]), i, ac::kSideBlend);
        actionTimer2 = 60.0f;
        actionTimer = 120.0f;
        PlaySe(ac::kRiseSound, static_cast<int>(kOwner), 1, 0);
        step = 1;
    }
    AdvanceBody();
    SetTargetAngleToPos(Position() + D3DXVECTOR4(100.0f, 0.0f, 0.0f, 0.0f));
    TurnToTargetAngle(0.1f, 0.17453292f);
    if (actionTimer2 > 0.0f) {
        actionTimer2 -= timeScale;
        SetPadVibration(0, 0.5f, 0.5f, 2, 0);
    }
    D3DXVECTOR4& p = Position();
    const D3DXVECTOR4 d = entryHome - p;
    // Snaps home within 0.01 units; before that a fifth of the remaining way is covered per call
    // at time scale 1, so 100 units become 80, then 64.
    if (d.x * d.x + d.y * d.y + d.z * d.z < 0.0001f)
        p = entryHome;
    else
        p = D3DXVECTOR4(p.x + d.x * 0.2f * timeScale, p.y + d.y * 0.2f * timeScale, p.z + d.z * 0.2f * timeScale,
                        p.w + d.w * 0.2f * timeScale);
    actionTimer -= timeScale;
    if (actionTimer <= 0.0f)
        StartAction(kActIdle);
}

void em00d0::ActTurnFace()
{
    if (step == 0) {
        PlayBody(0x000, ac::kBodyBlend);
        // The order has to change before the motions are handed out, because the slots below and
        // FirstSide(), which CheckTurnFace watches, depend on it.
        SetFaceOrder(requestedFace);
        for (int i = 0; i < 3; ++i)
            PartMotion(Arm(faceOrder.slot[i]), 0);
        for (int i = 0; i < 3; ++i)
            PartMotion(Side(faceOrder.slot[3 + i]), 3 + i, ac::kSideBlend);
        step = 1;
    }
    AdvanceBody();
}

void em00d0::ActArmAttack()
{
    pushOut = 1;
    const ac::cArmRow* row = ac::Find(ac::kArmRows, action);
    if (row == nullptr)
        return;
    if (step == 0) {
        PlayBody(0x000, ac::kBodyBlend);
        PartMotion(FrontArm(), row->armKind);
        if (row->firstKind >= 0)
            PartMotion(FirstSide(), row->firstKind, ac::kSideBlend);
        if (row->secondKind >= 0)
            PartMotion(SecondSide(), row->secondKind, ac::kSideBlend);
        step = 1;
    }
    if (row->hold)
        FaceHold();
    AdvanceBody();
    FollowPlayer(0);
}

void em00d0::ActSideAttack()
{
    pushOut = 1;
    const ac::cSideRow* row = ac::Find(ac::kSideRows, action);
    if (row == nullptr)
        return;
    // For a two-piece attack (piece 2) this is the first piece, and the second is started
    // separately below. The check table gives action 17 to CheckSecondSide, so it is the second
    // piece that ends the attack.
    em00d3* piece = row->piece == 1 ? SecondSide() : FirstSide();
    if (step == 0) {
        PlayBody(0x000, ac::kBodyBlend);
        PartMotion(piece, row->kind, ac::kSideBlend);
        if (row->piece == 2)
            PartMotion(SecondSide(), row->otherKind, ac::kSideBlend);
        // Starts the aim from zero, so that the last attack's value does not carry over.
        sideAim = 0.0f;
        step = 1;
    } else if (step == 2 && row->secondStage >= 0) {
        PartMotion(piece, row->secondStage, ac::kSideBlend);
        step = 3;
    }
    if (row->hold)
        FaceHold();
    // The aim moves only while the piece's flag 3 is up; outside that window no aim command is
    // sent.
    if (row->aimFactor != 0.0f && piece != nullptr && piece->motion.seq.TestFlagA(3) != 0 && gPlayer != nullptr) {
        const D3DXMATRIX m = ac::FaceFrame(*this, GetFaceYaw());
        const D3DXVECTOR4 o(row->aimX, 0.0f, 65.0f, 0.0f);
        // The aim starts from a point 65 units in front of the body and 10 to the piece's side,
        // carried from face space into the world. The y terms are left out since the offset has no
        // height.
        const D3DXVECTOR4 origin = Position() + D3DXVECTOR4(o.x * m._11 + o.z * m._31, o.x * m._12 + o.z * m._32,
                                                            o.x * m._13 + o.z * m._33, 0.0f);
        const D3DXVECTOR4 d = gPlayer->centre - origin;
        const float lx = d.x * m._11 + d.y * m._12 + d.z * m._13;
        const float lz = d.x * m._31 + d.y * m._32 + d.z * m._33;
        // The angle becomes a 0 to 1 value: 20 degrees towards the first piece's positive side
        // gives 0.349 * 1.432 = 0.5, and anything past 40 gives 1. sideAim then closes a tenth of
        // the gap per call, so the first step from 0 is 0.05.
        const float u = std::clamp(std::atan2(lx, lz) * row->aimFactor, 0.0f, 1.0f);
        sideAim += (u - sideAim) * 0.1f * timeScale;
        // The command carries an integer, so the float's bits are sent unchanged; the receiver has
        // to read them back as a float, not convert the number.
        ObjCommandQueue::Push(piece, Em00d0Commands::kAim, std::bit_cast<std::int32_t>(sideAim));
    }
    if (step == 0 || step == 1 || step == 3)
        motion.Update();
    FollowPlayer(0);
}

void em00d0::ActBreakPlatforms()
{
    pushOut = 1;
    if (step == 0) {
        PlayBody(0x108, 0.0f);
        for (int i = 0; i < 3; ++i)
            PartMotion(Side(faceOrder.slot[3 + i]), 34, ac::kSideBlend);
        breakWord = 1;
        step = 1;
    }
    AdvanceBody();
    if (cObj* g = ObjManager::FindPlatformUnderPlayer())
        gimmickLink.Set(g);
    // breakWord makes this happen once per action, on the first call with a live linked platform.
    // That one is spared while the others break, so the player keeps the ground under them.
    if (cGameObj* g = cLinkedPartnerOps::LiveObject(gimmickLink); g != nullptr && breakWord != 0) {
        breakWord = 0;
        gm0370::QueueSetCollisionAttr0(g);
        ObjManager::BreakPlatformsExcept(g);
    }
}

void em00d0::StartRide()
{
    // Reduced to 0-2 once, so that the player's action and the ride get the same face. The ride
    // starts even when the cast to pl0000 gives nothing.
    const int face = side == 1 || side == 2 ? side : 0;
    if (pl0000* p = ac::Pl())
        p->EnterAction363(this, face);
    StartAction(kActRide, face);
}

void em00d0::ActArmLowered()
{
    grabPhase = 1;
    if (step == 0) {
        PlayBody(0x000, ac::kBodyBlend);
        PartMotion(FrontArm(), 12);
        PartOperation(FrontArm(), Em00d0Commands::kEnableColliders);
        PartMotion(FirstSide(), 26, ac::kSideBlend);
        PartMotion(SecondSide(), 27, ac::kSideBlend);
        arenaGroup61 = 1;
        step = 1;
    }
    AdvanceBody();
    if (gPlayer == nullptr)
        return;
    ObjCommandQueue::Push(gPlayer, kPlayerBossRequest, PlayerBossRequest::Make(PlayerBossRequest::kTimedFloat, 0));
    // Can start the ride before the lowering motion has ended. If the player stays away from the
    // bone, CheckArmLowered moves on to kActOnArm at the end of that motion.
    if (PlayerNearFrontArmBone())
        StartRide();
}

void em00d0::ActOnArm()
{
    grabPhase = 1;
    if (step == 0) {
        PlayBody(0x000, 3.0f);
        PartMotion(FrontArm(), 15);
        PartMotion(FirstSide(), 28, ac::kSideBlend);
        PartMotion(SecondSide(), 29, ac::kSideBlend);
        actionTimer = 60.0f;
        actionTimer2 = 300.0f;
        step = 1;
    }
    AdvanceBody();
    if (gPlayer == nullptr)
        return;
    // Leaving the arm starts the ride just as reaching bone 1 does, so this action has no way back
    // to idle.
    if (PlayerNearFrontArmBone() || !PlayerOnFrontArm()) {
        StartRide();
        return;
    }
    actionTimer -= timeScale;
    if (actionTimer <= 0.0f) {
        // The first climber comes after 60 frames and later ones after 200 to 260. The timer is
        // reset whether or not a climber could be placed.
        actionTimer = ac::Draw() * 60.0f + 200.0f;
        SpawnClimber();
    }
    ObjCommandQueue::Push(gPlayer, kPlayerBossRequest, PlayerBossRequest::Make(PlayerBossRequest::kTimedFloat, 0));
    actionTimer2 -= timeScale;
    // The timer is reset only on success, so a player in the air when it runs out gets the hazard
    // on the first call that finds them grounded.
    if (actionTimer2 <= 0.0f && SpawnHazardAtPlayer() != 0)
        actionTimer2 = 300.0f;
}

// Finds the first bone in 8 to 44 whose space holds the player and starts a climber around it. The
// bone is returned even if the object could not be created; climbers counts only the created ones.
int em00d0::SpawnClimber()
{
    em00d2* a = FrontArm();
    if (a == nullptr || gPlayer == nullptr)
        return kNoClimberBone;
    for (int bone = 8; bone <= 44; ++bone) {
        const cModelNode* b = a->GetBone(bone);
        if (b == nullptr)
            continue;
        const D3DXMATRIX& w = b->world;
        const D3DXVECTOR4 d = gPlayer->centre - D3DXVECTOR4(w._41, w._42, w._43, 1.0f);
        // The bone's frame is a rotation: the transpose takes d into it.
        const float x = d.x * w._11 + d.y * w._12 + d.z * w._13;
        const float y = d.x * w._21 + d.y * w._22 + d.z * w._23;
        const float z = d.x * w._31 + d.y * w._32 + d.z * w._33;
        // Each bone is treated as a cylinder of radius 10, reaching from 0 to 10 along its own z
        // axis.
        if (x * x + y * y > 100.0f || z < 0.0f || z > 10.0f)
            continue;
        ObjSpawnInfo record;
        record.variant = ac::Draw() > 0.5f ? 0 : 1;
        if (cObj* o = ObjManager::Create(kEm0308, &record, -1)) {
            // On the front arm four bones either side, slow.
            if (em0308* climber = AsEm0308(o))
                climber->SetTrack(a, bone - 4, bone + 4, false);
            ++climbers;
        }
        return bone;
    }
    return kNoClimberBone;
}

int em00d0::SpawnHazardAtPlayer()
{
    if (!MainPlayerGrounded() || gPlayer == nullptr)
        return 0;
    ObjSpawnInfo record;
    record.variant = 12;
    record.position = gPlayer->Position();
    record.rotation = gPlayer->RotationMatrix();
    if (ObjManager::Create(kEt0003, &record, -1) == nullptr)
        return 0;
    ++hazards;
    return 1;
}

void em00d0::ActRide()
{
    noDamageTimer = 2.0f;
    if (step == 0) {
        PlayBody(0x200, 0.0f, 0);
        em00d2* a = FrontArm();
        PartMotion(a, 16);
        // The arm gives up its colliders and the front segment below takes them on with the
        // opposite commands. ActFinisher turns the segment back and shows the face meshes hidden
        // here.
        PartOperation(a, Em00d0Commands::kSetCollisionFlag2);
        PartOperation(a, Em00d0Commands::kDisableColliders);
        PartMotion(FirstSide(), 57, ac::kSideBlend);
        PartMotion(SecondSide(), 58, ac::kSideBlend);
        em00d1* s = FrontSegment();
        PartMotion(s, 4, 0.0f);
        PartOperation(s, Em00d0Commands::kClearCollisionFlag2);
        PartOperation(s, Em00d0Commands::kEnableColliders);
        HideFaceMeshes();
        step = 1;
        // The branch for step 1 is skipped on this call, so the motion is advanced here too. A
        // nonzero result means it has ended, and the return keeps the rumble test from running
        // after the action has changed.
        if (motion.Update() != 0) {
            StartAction(kActCore);
            return;
        }
    } else if (step == 1 && motion.Update() != 0) {
        StartAction(kActCore);
        return;
    }
    if (motion.seq.TestFlagA(30) != 0)
        SetPadVibration(0, 1.0f, 1.0f, 15, 0);
}

void em00d0::ActCore()
{
    corePhase = 1;
    if (step == 0) {
        PlayBody(0x010, ac::kBodyBlend);
        em00d2* a = FrontArm();
        PartMotion(a, 13);
        PartOperation(a, Em00d0Commands::kSetObjectFlag2);
        PartMotion(FirstSide(), 32, ac::kSideBlend);
        PartMotion(SecondSide(), 33, ac::kSideBlend);
        PartMotion(FrontSegment(), 2, 0.0f);
        if (parameter == 0)
            parameter = 1;
        actionTimer = 30.0f;
        step = 1;
        return;
    }
    motion.Update();
    actionTimer -= timeScale;
    if (actionTimer > 0.0f)
        return;
    // After the first 30 frames a side motion is picked every 300: about a third each for the
    // first piece, the second, or both together. Nothing in the body ends the action, and its
    // check is CheckNone.
    actionTimer = 300.0f;
    const float r = ac::Draw();
    if (r <= 0.33f) {
        PartMotion(FirstSide(), 53, ac::kSideBlend);
    } else if (r <= 0.66f) {
        PartMotion(SecondSide(), 55, ac::kSideBlend);
    } else {
        PartMotion(FirstSide(), 54, ac::kSideBlend);
        PartMotion(SecondSide(), 56, ac::kSideBlend);
    }
}

void em00d0::ActArmDown()
{
    pushOut = 1;
    noDamageTimer = 2.0f;
    // The arm uses three kinds in a row from here, for the lowering, the hold and the end: 6, 7, 8
    // with parameter 0 and 9, 10, 11 otherwise.
    const int base = parameter == 0 ? 6 : 9;
    em00d2* a = FrontArm();
    if (step == 0) {
        PlayBody(0x000, ac::kBodyBlend);
        PartMotion(a, base);
        for (int i = 0; i < 3; ++i)
            PartMotion(Side(faceOrder.slot[3 + i]), i, ac::kSideBlend);
        cameraTimer = 60.0f;
        step = 1;
    }
    switch (step) {
    case 1:
        // Counts calls, not scaled time, so the camera look lasts 60 frames even in slow motion.
        if (cameraTimer > 0.0f) {
            cameraTimer -= 1.0f;
            ++cameraLooks;
            cameraLook = kLookAtArm;
            if (a != nullptr)
                CameraObjectRequests::AskLookAt(a, ac::kLookAngle, ac::kArmLookBone);
        }
        TurnFaceToTarget(0.1f, 0.17453292f);
        motion.Update();
        break;
    case 2:
        // Runs once, after CheckArmDown has seen the lowering end. Collision flag 2 is cleared for
        // the 600 frame hold and set again when the hold runs out.
        PartMotion(a, base + 1);
        PartOperation(a, Em00d0Commands::kClearCollisionFlag2);
        actionTimer = 600.0f;
        step = 3;
        break;
    case 3:
        trailTimer = 2.0f;
        motion.Update();
        actionTimer -= timeScale;
        if (actionTimer <= 0.0f) {
            PartOperation(a, Em00d0Commands::kSetCollisionFlag2);
            step = 4;
        }
        break;
    case 4:
        PartMotion(a, base + 2);
        // The arm's hp is set to a quarter of its maximum as it starts its last motion; step 5
        // then waits for CheckArmDown to return to idle.
        if (a != nullptr)
            PartHp(a, a->maxHp / 4);
        step = 5;
        break;
    default:
        motion.Update();
        break;
    }
}

void em00d0::SpawnExtraArm()
{
    // The previous extra arm is retired first, so the body holds at most one. If the new one
    // cannot be created, extraArm is not set again.
    RetireChild(extraArm);
    ObjSpawnInfo record;
    auto* a = dynamic_cast<em00d2*>(ObjManager::Create(em00d2::kId, &record, -1));
    if (a == nullptr)
        return;
    a->link.Attach(Segment(side == 1 || side == 2 ? side : 0), 25);
    a->keepActive = 0;
    extraArm.Set(a);
}

void em00d0::ActFinisher()
{
    noDamageTimer = 2.0f;
    if (step == 0) {
        PlayBody(0x201, 0.0f, 0);
        PartMotion(FrontArm(), 18);
        // Has to come before the next line, which gives the new arm its motion.
        SpawnExtraArm();
        PartMotion(ExtraArm(), 17);
        em00d1* s = FrontSegment();
        PartMotion(s, 5, 0.0f);
        PartOperation(s, Em00d0Commands::kSetCollisionFlag2);
        PartOperation(s, Em00d0Commands::kDisableColliders);
        gm0370::QueuePlayMotion(cLinkedPartnerOps::LiveObject(gimmickLink), 1);
        ShowFaceMeshes();
        step = 1;
    }
    if (motion.Update() != 0) {
        // Clean-up on the motion's end: the front arm is killed, the extra one retired and the
        // arena group set by ActArmLowered cleared, all before the death starts.
        PartOperation(FrontArm(), Em00d0Commands::kKill);
        RetireChild(extraArm);
        arenaGroup61 = 0;
        StartAction(kActDeath);
        return;
    }
    // At this point in the motion the front arm's main meshes are hidden and the extra arm is told
    // to stay active, so the visible arm changes over mid-motion.
    if (motion.seq.TestFlagA(6) != 0) {
        PartOperation(FrontArm(), Em00d0Commands::kHideMainMeshes);
        PartOperation(ExtraArm(), Em00d0Commands::kKeepActive);
        PartOperation(ExtraArm(), Em00d0Commands::kHideSecondMeshes);
    }
    struct cRumble {
        int flag;
        float strength;
        int frames;
    };
    constexpr cRumble kRumbles[] = {{30, 0.1f, 2}, {31, 1.0f, 5}, {20, 0.3f, 60}, {21, 0.2f, 120}};
    for (const cRumble& r : kRumbles)
        if (motion.seq.TestFlagA(r.flag) != 0)
            SetPadVibration(0, r.strength, r.strength, r.frames, 0);
}

void em00d0::ActDeath()
{
    // These lines run on each call, not only at set-up, so a time scale or push flag set from
    // elsewhere does not last through the death.
    flags.fetch_and(~kFlagBodyPush);
    defeated = 1;
    timeScale = 1.0f;
    motion.SetSpeed(1.0f);
    firstFrame = 1;
    if (step == 0) {
        motionEffects.effectA.KillAll(0);
        motionEffects.effectB.KillAll(0);
        motionEffects.effectC.EndAll(10.0f, 0);
        hp = 0;
        motion.sounds.StopAll();
        motion.seq.Reset();
        AddComboBonusOnce();
        EspManager::KillByKey(0, this, 0);
        StartDeathGlow();
        PlaySe(ac::kDeathSound, static_cast<int>(kOwner), 1, 0);
        cameraTimer = 60.0f;
        cameraDelay = 15.0f;
        step = 1;
    } else if (step == 1 && colourValue >= 10.0f) {
        EspManager::CallEffectOnObject(kOwner, 5, &timeScaleHandle, this, static_cast<int>(0x80000000u), nullptr, 0);
        step = 2;
    }
    // The look runs its 60 frames after the delay whatever the step (the
    // glow moves the step on before the delay and look are through).
    {
        if (cameraDelay > 0.0f) {
            cameraDelay -= 1.0f;
        } else if (cameraTimer > 0.0f) {
            cameraTimer -= 1.0f;
            ++cameraLooks;
            cameraLook = kLookAtBody;
            CameraObjectRequests::AskLookAt(this, ac::kLookAngle, 0);
        }
    }
    if (step == 2) {
        actionTimer = 121.0f;
        rumbleCounter = 30;
        step = 3;
    } else if (step == 3) {
        if (rumbleCounter > 0) {
            --rumbleCounter;
            // The counter is lowered first, so 29 to 16 give 14 strong calls and 15 to 0 give 16
            // weak ones.
            const float s = rumbleCounter > 15 ? 0.7f : 0.3f;
            SetPadVibration(0, s, s, 2, 0);
        }
        Deactivate();
        // The world's countdown (the game's time scale).
        actionTimer -= GlobalTimeScaleHandles[2].GetScale();
        if (actionTimer <= 0.0f && ReturnTrue() != 0) {
            Retire();
            ReleaseChildren();
        }
    }
}
