/*
 * Adds a kick block, a script lock and step sounds to a swinging door whose motion comes from its
 * base class. Each Update runs the base's dispatch, works out the kick block from the player's
 * side unless a script holds the lock, then plays a cue if the swing step changed. PreUpdate uses
 * that block on the next frame to decide whether hits are tested. The script entries change the
 * same few state words and leave the swing itself to the base.
 */
#include "gimmick/gm02/gm0210.h"

#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "model/node/cModelNode.h"
#include "obj/ObjSoundPort.h"
#include "obj/ObjLiveAs.h"
#include "obj/Player.h"

#include <cmath>
#include <numbers>

namespace {

constexpr int kHitPoints = 99999;
// Word 6: the update phase holds every object but the player and enemies.
constexpr std::uint32_t kPausedPhase = 0x10000000;
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHalfPi = kPi / 2.0f;
constexpr float kDegrees = kPi / 180.0f;

} // namespace

int gm0210::Init()
{
    currentStep = previousStep = 0;
    options = 0;
    cuesPlayed = 0;
    loggedKickBlock = 0;
    if (cSwingDoorObj::Init() == 0)
        return 0;
    SetHp(kHitPoints, -1);
    previousSwinging = swinging;
    scriptLock = 0;
    return 1;
}

void gm0210::PreUpdate()
{
    if ((options & kOptionHitAlways) != 0 || (kickBlock == 0 && swinging == 0))
        CheckHit();
    Activate();
}

void gm0210::Update()
{
    if ((options & kOptionClearKickBlock) != 0)
        kickBlock = 0;
    Dispatch();
    // While the script lock is set the kick block keeps the value the script gave it; otherwise it
    // is worked out afresh here each frame.
    if (scriptLock == 0)
        UpdateKickBlock();
    previousSwinging = swinging;
    // The base keeps the doorway clear while the wings swing.
    if (swinging == 0)
        MeshOn();
    PlayStepCues();
    LogKickBlock();
}

void gm0210::PostUpdate()
{
    MatricesUnlessHeld();
}

void gm0210::MatricesUnlessHeld()
{
    if (!GameFlags::Test(6, kPausedPhase))
        UpdateMatrices();
}

void gm0210::UpdateKickBlock()
{
    cGameObj* player = gPlayer;
    if (player == nullptr) {
        kickBlock = 0;
        return;
    }
    const D3DXVECTOR4& p = player->Position();
    const D3DXVECTOR4& at = Position();
    // With yaw 0 and openSide not 1, a player straight along +z has angle 0 and is free to open,
    // while one along -z has angle pi and is blocked. openSide 1 adds half a turn and swaps the
    // two. Exactly 90 degrees to the side is not blocked.
    const float yaw = Angles().y + (openSide == 1 ? kPi : 0.0f);
    const float relative = WrapAngle(std::atan2(p.x - at.x, p.z - at.z) - yaw);
    kickBlock = relative < -kHalfPi || relative > kHalfPi ? 1u : 0u;
}

void gm0210::LogKickBlock()
{
    if (kickBlock == loggedKickBlock)
        return;
    loggedKickBlock = kickBlock;
    HwDebugPrint("[%s] %s\n", GetName(), kickBlock != 0 ? "blocked" : "unblocked");
}

void gm0210::PlayStepCues()
{
    currentStep = static_cast<std::uint8_t>(step & 0xff);
    if (currentStep != previousStep && (options & kOptionMute) == 0) {
        int cue = -1;
        if (currentStep == kStepSwinging)
            cue = kCueBurst;
        else if (currentStep == kStepCloseStart)
            cue = kCueClosing;
        // A closing begun between frames (a script's Close) passes step 8
        // within the frame: its cue still plays.
        else if (currentStep == kStepClosing && previousStep != kStepCloseStart)
            cue = kCueClosing;
        else if (currentStep == kStepSettleStart)
            cue = kCueShut;
        if (cue >= 0) {
            ObjSoundPlaySeOnObject(GetName(), cue, this, -1);
            ++cuesPlayed;
            HwDebugPrint("[%s] cue %d\n", GetName(), cue);
        }
    }
    // Stored even when muted, so a step entered in silence doesn't sound later when the mute is
    // lifted.
    previousStep = currentStep;
}

void gm0210::SetSwitch(int code)
{
    switch (code) {
    case kSignalOpen:
        OpenFromSide(1);
        return;
    case kSignalClose:
        SetCloseSpeed(kSignalCloseStep);
        holdOpen = 0;
        // Has to be set by hand, because the lock set next stops UpdateKickBlock from running.
        kickBlock = 1;
        scriptLock = 1;
        Close();
        return;
    default:
        return;
    }
}

void gm0210::SetClosed(int flag, float step)
{
    SetCloseSpeed(step);
    holdOpen = 0;
    // With flag 0 the door still closes, but the next Update works out the kick block from the
    // player again.
    scriptLock = kickBlock = flag != 0 ? 1u : 0u;
    Close();
}

void gm0210::SetOpen(int side, float degrees)
{
    kickBlock = 0;
    holdOpen = 0;
    // The wings get opposite angles: 90 degrees on side 0 gives -pi/2 and pi/2, on another side
    // pi/2 and -pi/2.
    const float angle = side == 0 ? -degrees * kDegrees : degrees * kDegrees;
    SetOpenAngles(angle, -angle);
}

void gm0210::SetLock(int flag)
{
    scriptLock = holdOpen = kickBlock = flag != 0 ? 1u : 0u;
}

void gm0210::OpenFromSide(int flag)
{
    if (flag != 0)
        options |= kOptionOpenFlag;
    else
        options &= ~kOptionOpenFlag;
    kickBlock = 0;
    holdOpen = flag != 0 ? 1u : 0u;
    Open(PlayerSide(nullptr));
}

int gm0210::PlayerSide(const cObj* object)
{
    if (object == nullptr)
        object = gPlayer;
    if (object == nullptr)
        return 0;
    D3DXMATRIX inverse;
    // A world matrix that can't be inverted gives 0, the same answer as for an object in front.
    if (D3DXMatrixInverse(&inverse, nullptr, &Root().world) == nullptr)
        return 0;
    const D3DXVECTOR3 centre(object->centre.x, object->centre.y, object->centre.z);
    D3DXVECTOR3 local;
    D3DXVec3TransformCoord(&local, &centre, &inverse);
    return local.z <= 0.0f ? 1 : 0;
}

void GimmickSwitchSet(cObj* door, int on, float rate)
{
    // A null result, for a door that isn't a live gm0210, makes the call do nothing.
    if (gm0210* d = ObjLiveAs<gm0210>(door))
        d->SetClosed(on, rate);
}

void GimmickSwitchSetState(cObj* door, int flag)
{
    if (gm0210* d = ObjLiveAs<gm0210>(door))
        d->SetLock(flag);
}

void GimmickSwitchTilt(cObj* door, int flag, float degrees)
{
    if (gm0210* d = ObjLiveAs<gm0210>(door))
        d->SetOpen(flag, degrees);
}

int GimmickSwitchIsOn(const cObj* door)
{
    const gm0210* d = ObjLiveAs<gm0210>(door);
    return d != nullptr && d->scriptLock != 0 ? 1 : 0;
}
