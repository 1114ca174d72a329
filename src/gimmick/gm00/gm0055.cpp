/*
 * Drives a set of small stage props: a breakable post and block, a charging pad, an opening switch
 * and a few nearly static objects. The post and block pass hits through cPillarHit and change to a
 * broken action when hp runs out. The pad and the switch measure the player in PreUpdate and leave
 * the answer in playerNear, which their action handlers read in Update, so that order matters.
 * Handlers treat step 0 as entry work and change state through SetAction, so a new action's
 * handler first runs on the following Update.
 */
#include "gimmick/gm00/gm0055.h"

#include "esp/EspCallEffect.h"
#include "hit/cDmgWk.h"
#include "hit/cHitScr.h"
#include "hit/cObjHit.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwMatrix.h"
#include "model/cModelMesh.h"
#include "obj/HitEffects.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjCameraPort.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjSoundPort.h"
#include "obj/Player.h"
#include "obj/RetireAfter.h"
#include "obj/catalogue/ObjClass.h"
#include "state/GameProgress.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace {

using PostActions = ObjActionTable<gm0055, gm0055::kActionCount>;
using BlockActions = ObjActionTable<gm005c, gm005c::kActionCount>;
using PadActions = ObjActionTable<gm0070, gm0070::kActionCount>;
using SwitchActions = ObjActionTable<gm0061, gm0061::kActionCount>;

constexpr int kSmallChannel = 3;
constexpr std::uint32_t kSmallCollisionOff = 0x2;
constexpr std::uint32_t kSmallVolumeFlag = 0x4;
constexpr std::uint32_t kPostChildMeshFlag = 0x20;
constexpr int kFadePoints = 12;
constexpr float kFadeSpacing = 2.0f;
constexpr std::uint32_t kBlockBodyFlag = 0x10000;
constexpr float kBlockBodyWeight = 9999990.0f;
constexpr std::uint32_t kBlockObjectFlag = 0x2;
constexpr const char* kSwitchClose = "gm0061.dat\\gm0061_001.mot";
constexpr const char* kSwitchOpen = "gm0061.dat\\gm0061_002.mot";
constexpr const char* kSwitchIdle = "gm0061.dat\\gm0061_003.mot";
constexpr float kSwitchVolumeRadius = 0.42f;
constexpr int kSwitchCueReset = 4, kSwitchCueMove = 3;

// The forward axis (0, 0, -1) in world space: turned by the Euler angles
// (order 5), where a character keeps its facing, then the rotation matrix.
D3DXVECTOR3 ForwardOf(cGameObj& o)
{
    const D3DXVECTOR4& a = o.Angles();
    // The Euler turn comes first and the matrix second; swapping them would give another heading
    // whenever both hold a rotation.
    const D3DXVECTOR3 f = TurnByEuler(D3DXVECTOR3(0.0f, 0.0f, -1.0f), D3DXVECTOR3(a.x, a.y, a.z), EULER_ZYX);
    D3DXVECTOR3 out;
    // TransformNormal leaves out the matrix's translation, so the result is a direction whatever
    // the object's position.
    D3DXVec3TransformNormal(&out, &f, &o.RotationMatrix());
    return out;
}

// Compares headings, not whether the objects look at each other: as long as the matrices carry no
// scale, 1 means the same heading, 0 a right angle and -1 opposite headings.
float FacingDot(cGameObj& a, cGameObj& b)
{
    const D3DXVECTOR3 fa = ForwardOf(a), fb = ForwardOf(b);
    return fa.x * fb.x + fa.y * fb.y + fa.z * fb.z;
}

} // namespace

// ---- gm0055

cDmgWk* gm0055::HitVolume() const
{
    return static_cast<cDmgWk*>(ObjClassMember(*this, ObjMem::DmgWk, 0));
}

int gm0055::Init()
{
    if (LoadOwnModel() == 0)
        return 0;
    collisionMesh = CreateCollisionFromPack(0, -1, 1);
    bank.Load(*this, kId, "gm0055");
    LoadSoundBank();
    if (cDmgWk* v = HitVolume()) {
        v->SetCapsule(1, &hitOwner, -1, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), gm0050::kRadius, gm0050::kHeight);
        v->flags |= kSmallVolumeFlag;
    }
    SetHp(kMaxHp, kMaxHp);
    timeScale = timeScaleHandle.SetChannel(kSmallChannel);
    UpdateMatrices();
    fade = 1.0f;
    // A spawn word of 1 starts the post disabled; any other value starts it enabled. Activity and
    // collision are set here as well as in the handlers, so they are already right before the
    // first Update.
    if (spawnWordA == 1) {
        Deactivate();
        SetCollisionOff(true);
        SetAction(kModeNormal, kActionDisabled, 0, 0);
    } else {
        Activate();
        SetCollisionOff(false);
        SetAction(kModeNormal, kActionEnabled, 0, 0);
    }
    return 1;
}

void gm0055::CreateChildren()
{
    SetMeshFlag(kPostChildMeshFlag, 1);
}

void gm0055::Release()
{
    bank.Release();
    cGameObj::Release();
}

// Does nothing without a collision mesh, so callers needn't test whether the pack supplied one.
void gm0055::SetCollisionOff(bool off)
{
    if (collisionMesh == nullptr)
        return;
    if (off)
        collisionMesh->SetFlagsChain(kSmallCollisionOff);
    else
        collisionMesh->ClearFlagsChain(kSmallCollisionOff);
}

// Picks the sound cue from the attack number: 5 gives 2, 8 gives 1, and 277 gives -1, which
// CheckHits takes as no sound.
int gm0055::CueOf(int attack)
{
    if (attack == gm0050::kNoSparkAction)
        return -1;
    return attack >= 0 && attack <= 7 ? 2 : 1;
}

int gm0055::CheckHits()
{
    cDmgWk* v = HitVolume();
    // Pending consumes the stored hit, so it is tested after hp and the player; a post already at
    // 0 hp leaves the hit untouched.
    if (hp <= 0 || gPlayer == nullptr || !cPillarHit::Pending(v))
        return 0;
    lastHit.Take(*this, *v);
    lastCue = CueOf(v->attackType);
    if (lastCue >= 0)
        ObjSoundPlaySeOnObject("gm0055", lastCue, this, -1);
    SpawnPropHitEffect(*this, v->attackType, v->contact, v->hitDirection);
    // Reads the hp that Take has just reduced. The zero set here also blocks further hits, so the
    // break happens once.
    if (hp < 1) {
        hp = 0;
        SetAction(kModeNormal, kActionBroken, 0, 0);
    }
    return 1;
}

void gm0055::Update()
{
    static constexpr PostActions::Handler kTable[kActionCount] = {&gm0055::ActEnabled, &gm0055::ActDisabled,
                                                                  &gm0055::ActBroken};
    timeScale = timeScaleHandle.SetChannel(kSmallChannel);
    PostActions::RunEntry(*this, kTable);
}

void gm0055::PostUpdate()
{
    UpdateMatrices();
    highlight = 0;
}

// Activity and collision are set again on every Update of this action, so selecting the action is
// enough to bring a disabled post back; a change made elsewhere lasts until the next Update.
void gm0055::ActEnabled()
{
    Activate();
    SetCollisionOff(false);
    if (step == 0) {
        step = 1;
        HwDebugPrint("[gm0055] enabled\n");
    }
}

void gm0055::ActDisabled()
{
    Deactivate();
    SetCollisionOff(true);
}

// The effect and the break cue belong to entry and run once, while the switching off is repeated
// on each Update. The post is not retired here; it stays as an inactive object.
void gm0055::ActBroken()
{
    if (step == 0) {
        step = 1;
        bank.Start(*this, 0);
        lastCue = 0;
        ObjSoundPlaySeOnObject("gm0055", 0, this, -1);
        HwDebugPrint("[gm0055] broken\n");
    }
    Deactivate();
    SetCollisionOff(true);
}

void gm0055::UpdateFade()
{
    // The flag restores full opacity at once instead of ramping up to it.
    if ((GameFlags::Get(2) & kFadeOffFlags) != 0) {
        fade = 1.0f;
    } else {
        // Twelve points back along the post's local -z: the camera's eye
        // near any of them fades it out.
        const D3DXVECTOR4& eye = ObjCameraEye(0);
        // Row 3 of the world matrix is the position and row 2 the local z axis, which is why the
        // loop can place its points without a transform.
        const D3DXMATRIX& w = Root().world;
        bool near = false;
        for (int k = 0; k < kFadePoints && !near; ++k) {
            // The offsets run from 0 to -22: for k = 3 the point lies 6 units back along the axis,
            // if the matrix has no scale.
            const float d = -kFadeSpacing * static_cast<float>(k);
            const float x = w.m[3][0] + w.m[2][0] * d - eye.x, y = w.m[3][1] + w.m[2][1] * d - eye.y,
                        z = w.m[3][2] + w.m[2][2] * d - eye.z;
            // Compares squared distances, so no root is needed; the loop ends at the first point
            // that is near.
            near = x * x + y * y + z * z < kEyeNearSq;
        }
        // The fade moves one step per call in either direction, so it ramps instead of jumping,
        // and the clamp keeps it between kFadeMin and 1.
        fade = std::clamp(fade + (near ? -kFadeStep : kFadeStep), kFadeMin, 1.0f);
    }
    SetFadeAlpha(fade);
}

// ---- gm005c

cDmgWk* gm005c::HitVolume() const
{
    return static_cast<cDmgWk*>(ObjClassMember(*this, ObjMem::DmgWk, 0));
}

cObjHit* gm005c::BodyVolume() const
{
    return static_cast<cObjHit*>(ObjClassMember(*this, ObjMem::ObjHit, 0));
}

int gm005c::Init()
{
    if (LoadOwnModel() == 0)
        return 0;
    bank.Load(*this, kId, "gm005c");
    LoadSoundBank();
    if (cDmgWk* v = HitVolume()) {
        v->SetBox(1, &hitOwner, 0, D3DXVECTOR4(0.0f, 0.4f, 0.0f, 1.0f), D3DXVECTOR4(1.6f, 1.0f, 1.2f, 0.0f));
        v->flags |= kSmallVolumeFlag;
        // CheckHits tests this type again through IsRejectType before it applies damage.
        v->AddRejectType(kRefusedAttack);
    }
    if (cObjHit* body = BodyVolume()) {
        body->SetCapsule(D3DXVECTOR4(0.0f, 0.4f, 0.0f, 1.0f), 1.2f, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f), -1, &hitOwner,
                         0, kBlockBodyFlag);
        body->weight = kBlockBodyWeight;
    }
    // With a single hit point, the first accepted hit that does damage breaks the block.
    SetHp(1, 1);
    timeScale = timeScaleHandle.SetChannel(kSmallChannel);
    UpdateMatrices();
    SetAction(kModeNormal, kActionWhole, 0, 0);
    return 1;
}

void gm005c::Release()
{
    cGameObj::Release();
    bank.Release();
}

int gm005c::CheckHits()
{
    cDmgWk* v = HitVolume();
    if (hp <= 0 || gPlayer == nullptr || !cPillarHit::Pending(v))
        return 0;
    // Pending has already cleared the stored hit, so a refused attack is used up here without
    // damage, spark or hit stop.
    if (v->IsRejectType(v->attackType) != 0)
        return 0;
    lastHit.Take(*this, *v);
    SpawnPropHitEffect(*this, v->attackType, v->contact, v->hitDirection);
    if (hp <= 0) {
        hp = 0;
        SetAction(kModeNormal, kActionBroken, 0, 0);
    }
    return 1;
}

void gm005c::Update()
{
    static constexpr BlockActions::Handler kTable[kActionCount] = {&gm005c::ActWhole, &gm005c::ActBroken};
    timeScale = timeScaleHandle.SetChannel(kSmallChannel);
    BlockActions::RunEntry(*this, kTable);
}

void gm005c::PostUpdate()
{
    UpdateMatrices();
    highlight = 0;
}

// Entry plays the effect and loads the timer, then returns, so the countdown begins on the next
// Update. Deactivation and the cleared object flag are repeated on each Update until the block is
// retired.
void gm005c::ActBroken()
{
    Deactivate();
    flags.fetch_and(~kBlockObjectFlag);
    if (step == 0) {
        step = 1;
        // The effect is skipped when the bank was not registered; the timer and the retirement go
        // on without it.
        if (bank.registered != 0)
            EspManager::CallEffectMatrixDefault(kId, 0, &timeScaleHandle, &Root().world, 0, this, 0);
        timer = kRetireFrames;
        hp = 0;
        HwDebugPrint("[gm005c] broken\n");
        return;
    }
    // Counts scaled time: at a time scale of 0.5 the wait takes twice as many Updates, and at 0 it
    // stands still.
    timer -= timeScale;
    // The timer stays at or below zero afterwards, so the IsRetired test keeps Finish from being
    // called again.
    if (timer <= 0.0f && !IsRetired())
        RetireAfter::Finish(*this);
}

// ---- gm0070, gm0071

int gm0070::Init()
{
    SetAction(kModeNormal, kActionWait, 0, 0);
    if (LoadOwnModel() == 0)
        return 0;
    // The same code serves two object ids; BankOwner decides which bank and name are loaded.
    bank.Load(*this, BankOwner(), BankOwner() == kIdGm0071 ? "gm0071" : "gm0070");
    bank.Start(*this, 0);
    timeScale = timeScaleHandle.SetChannel(kSmallChannel);
    UpdateMatrices();
    return 1;
}

void gm0070::Release()
{
    // The pad's effects are looked up by its address, so they are stopped while the object is
    // still whole.
    EspManager::KillByKey(0, this, 0);
    cGameObj::Release();
    bank.Release();
}

void gm0070::PreUpdate()
{
    // Starts from 0 so that each early return below means "not near": no player, not grounded or
    // too far away.
    playerNear = 0;
    cGameObj* player = gPlayer;
    if (player == nullptr || !MainPlayerGrounded())
        return;
    const D3DXVECTOR4 d = player->Position() - Position();
    if (d.x * d.x + d.y * d.y + d.z * d.z >= kNearSq)
        return;
    // The player must share the pad's heading, not merely stand on it; a dot product equal to
    // kFacing is still refused.
    playerNear = FacingDot(*player, *this) > kFacing ? 1 : 0;
}

void gm0070::Update()
{
    static constexpr PadActions::Handler kTable[kActionCount] = {&gm0070::ActWait, &gm0070::ActCharge};
    timeScale = timeScaleHandle.GetScale();
    Deactivate();
    PadActions::RunEntry(*this, kTable);
    UpdateMatrices();
}

// Only selects the charge action; the first charge is queued by ActCharge on the next Update.
void gm0070::ActWait()
{
    if (playerNear != 0)
        SetAction(kModeNormal, kActionCharge, 0, 0);
}

void gm0070::ActCharge()
{
    // playerNear can be 1 only when PreUpdate found a player, so the push below relies on this
    // test for a valid gPlayer.
    if (playerNear == 0) {
        SetAction(kModeNormal, kActionWait, 0, 0);
        return;
    }
    // The player adds to its own charge as its update starts.
    ObjCommandQueue::Push(gPlayer, kPlayerAddPadCharge, 0);
    // Counts queued charges, one per Update spent charging, regardless of the time scale.
    ++charges;
}

// ---- gm0081, gm0094, gm00e0

int gm0081::Init()
{
    if (InitModel() == 0)
        return 0;
    // Starts from nothing visible, then shows the meshes whose name is exactly "before". If
    // several match, they all appear; if none does, the object stays hidden.
    HideAllMeshes();
    for (int i = 0; i < GetMeshCount(); ++i) {
        const cModelMesh* m = GetMesh(i);
        if (m != nullptr && std::string_view(m->GetNameText()) == "before")
            ShowMesh(i);
    }
    return 1;
}

int gm0094::Init()
{
    if (InitModel() == 0)
        return 0;
    collisionMesh = CreateCollisionFromPack(0, -1, 1);
    LoadEffectBank(kId, "gm0094");
    return 1;
}

void gm0094::Update()
{
    // A turn a frame whatever the time scale.
    Angles().z += kTurnStep;
    // Follows the turn so that the new angle is in the matrices of the same frame.
    UpdateMatrices();
}

int gm00e0::Init()
{
    if (LoadOwnModel() == 0)
        return 0;
    collisionMesh = CreateCollisionFromPack(0, -1, 1);
    UpdateMatrices();
    return 1;
}

// ---- gm0061

cDmgWk* gm0061::HitVolume() const
{
    return static_cast<cDmgWk*>(ObjClassMember(*this, ObjMem::DmgWk, 0));
}

int gm0061::Init()
{
    playerNear = 0;
    holdTimer = 0.0f;
    flagByte = 0;
    stateWord = 0;
    // Must be 0 before ResetSwitch runs further down, or creating the switch would play the reset
    // cue. Setting the state ahead of the model load also leaves it defined when Init fails.
    effectRunning = 0;
    SetAction(kModeNormal, kActionIdle, 0, 0);
    if (LoadOwnModel() == 0)
        return 0;
    collisionMesh = CreateCollisionFromPack(0, 0, 1);
    bank.Load(*this, kId, "gm0061");
    LoadSoundBank();
    if (cDmgWk* v = HitVolume()) {
        // The radius grows with the vertical scale, as the reach in PreUpdate does: at scale 2 it
        // is 0.84.
        v->SetSphere(1, &hitOwner, 0, D3DXVECTOR4(0.0f, 0.6f, 0.0f, 1.0f), kSwitchVolumeRadius * Scale().y);
        v->flags |= kSmallVolumeFlag;
        v->AddAcceptType(258);
        v->AddAcceptType(259);
    }
    timeScale = timeScaleHandle.SetChannel(kSmallChannel);
    ResetSwitch();
    const int room = cGameProgress::GetCurrentRoom();
    // The facing test is dropped in the listed rooms and kept elsewhere. The room is read once, at
    // creation.
    facingTest = std::find(std::begin(kNoFacingRooms), std::end(kNoFacingRooms), room) == std::end(kNoFacingRooms) ? 1 : 0;
    UpdateMatrices();
    return 1;
}

void gm0061::Release()
{
    EspManager::KillByKey(0, this, 0);
    cGameObj::Release();
    bank.Release();
}

void gm0061::PlayCue(int cue)
{
    lastCue = cue;
    ObjSoundPlaySeOnObject("gm0061", cue, this, -1);
}

void gm0061::PlayNamed(const char* path, float start)
{
    playing = PlayMotionFile(path, 0.0f, start, 1.0f);
}

// Returns 1 when the motion has ended and also when there is none to play, so a file that fails to
// start can't hold the switch in opening or closing forever.
int gm0061::StepNamed()
{
    if (playing == 0 || !motion.GetMotion().IsValid())
        return 1;
    return motion.Update() != 0 ? 1 : 0;
}

void gm0061::ResetSwitch()
{
    // The cue depends on the old value of effectRunning, so this test has to come before the flag
    // is cleared at the end.
    if (effectRunning != 0)
        PlayCue(kSwitchCueReset);
    SetAction(kModeNormal, kActionIdle, 0, 0);
    // Starts the opening motion at its beginning and steps it once, which puts the model in that
    // motion's opening pose while the action is idle.
    PlayNamed(kSwitchOpen, 0.0f);
    StepNamed();
    effectRunning = 0;
}

void gm0061::PreUpdate()
{
    // The handlers raise their own bit again in Update, so these bits follow the action that is
    // currently running.
    flagByte &= static_cast<std::uint8_t>(~(kFlagOpen | kFlagClosing | kFlagForcedClosed));
    // ActForcedClosed holds playerNear at 0 itself, so the player is not measured while the switch
    // is forced shut.
    if (action == kActionForcedClosed)
        return;
    playerNear = 0;
    cGameObj* player = gPlayer;
    if (player == nullptr)
        return;
    const D3DXVECTOR4 d = player->Position() - Position();
    // Both the reach and the distance are squared in the test below, and a player exactly at the
    // reach counts as outside.
    const float reach = kNearRadius * Scale().y;
    if (d.x * d.x + d.y * d.y + d.z * d.z >= reach * reach || !MainPlayerGrounded())
        return;
    if (facingTest != 0 && FacingDot(*player, *this) <= kFacing)
        return;
    playerNear = 1;
}

void gm0061::Update()
{
    static constexpr SwitchActions::Handler kTable[kActionCount] = {
        &gm0061::ActIdle,    &gm0061::ActOpen,         &gm0061::ActOpening,
        &gm0061::ActClosing, &gm0061::ActForcedClosed, &gm0061::ActForcedOpen};
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    SwitchActions::RunEntry(*this, kTable);
    // Runs after the handler so that it sees the action just chosen: when closing ends and idle is
    // selected, the idle effect can start in this same Update, and when idle gives way to opening
    // it is not started again.
    RangeSwitch();
    UpdateMatrices();
}

// Switches the object on and off by the player's distance, with kRange unscaled and the limit
// itself inside. A missing player counts as out of range.
void gm0061::RangeSwitch()
{
    cGameObj* player = gPlayer;
    bool inRange = false;
    if (player != nullptr) {
        const D3DXVECTOR4 d = player->Position() - Position();
        inRange = d.x * d.x + d.y * d.y + d.z * d.z <= kRange * kRange;
    }
    if (inRange) {
        Activate();
        // effectRunning keeps the looped call from starting effect 0 anew on each Update; clearing
        // it when the player leaves lets the effect return later.
        if (action == kActionIdle && effectRunning == 0) {
            bank.Start(*this, 0);
            effectRunning = 1;
        }
    } else {
        Deactivate();
        if (effectRunning != 0)
            EspManager::KillByKey(0, this, 0);
        effectRunning = 0;
    }
}

void gm0061::ActIdle()
{
    if (step == 0) {
        PlayNamed(kSwitchIdle, 0.0f);
        step = 1;
    }
    // Tested on the entry Update too, so a player who is already near makes the switch leave idle
    // at once.
    if (playerNear != 0) {
        SetAction(kModeNormal, kActionOpening, 0, 0);
        HwDebugPrint("[gm0061] opens\n");
    }
}

void gm0061::ActOpen()
{
    flagByte |= kFlagOpen;
    if (step == 0) {
        // Loaded on entry alone. The player's return pauses the countdown but doesn't refill it:
        // with a hold of 60 at scale 1, 40 Updates away leave 20, and after a return the switch
        // closes on the 21st further Update away, when the timer drops below 0.
        holdTimer = holdTime;
        PlayNamed(kSwitchIdle, 0.0f);
        step = 1;
    }
    if (playerNear != 0)
        return;
    holdTimer -= timeScale;
    if (holdTimer < 0.0f) {
        SetAction(kModeNormal, kActionClosing, 0, 0);
        HwDebugPrint("[gm0061] closes\n");
    }
}

void gm0061::ActOpening()
{
    if (step == 0) {
        PlayNamed(kSwitchOpen, 0.0f);
        PlayCue(kSwitchCueMove);
        // Effect 0 is stopped before effect 1 starts, and its flag is cleared with it so that
        // RangeSwitch can start it again once the switch is idle.
        EspManager::KillByKey(0, this, 0);
        effectRunning = 0;
        bank.Start(*this, 1);
        step = 1;
        // Leaves the first motion step to the next Update; ActClosing does the same.
        return;
    }
    if (StepNamed() != 0)
        SetAction(kModeNormal, kActionOpen, 0, 0);
}

// playerNear is not read here, so a player who comes back during the closing waits until it has
// finished and idle opens the switch again.
void gm0061::ActClosing()
{
    flagByte |= kFlagClosing;
    if (step == 0) {
        bank.Start(*this, 2);
        PlayNamed(kSwitchClose, 0.0f);
        PlayCue(kSwitchCueMove);
        step = 1;
        return;
    }
    if (StepNamed() != 0)
        SetAction(kModeNormal, kActionIdle, 0, 0);
}

// Holds the switch shut until some other code selects a new action, since this handler never does.
// The flag and playerNear are renewed on each Update; the effect, motion and state word are
// handled once.
void gm0061::ActForcedClosed()
{
    flagByte |= kFlagForcedClosed;
    playerNear = 0;
    if (step != 0)
        return;
    EspManager::KillByKey(0, this, 0);
    effectRunning = 0;
    PlayNamed(kSwitchOpen, 0.0f);
    stateWord = 2;
    step = 1;
}

void gm0061::ActForcedOpen()
{
    flagByte |= kFlagForcedOpen;
    // Overrides what PreUpdate has just measured, so the switch counts the player as near wherever
    // the player stands.
    playerNear = 1;
    if (step != 0)
        return;
    EspManager::KillByKey(0, this, 0);
    effectRunning = 0;
    PlayNamed(kSwitchOpen, -1.0f);
    stateWord = 3;
    step = 1;
}
