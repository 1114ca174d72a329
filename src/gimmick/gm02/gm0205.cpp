/*
 * Runs a usable object through an action table: idle offers the use, the use plays its motions and
 * waits, and a queued command then starts the shatter. The shatter launches the pieces and hands
 * over to the restore, which brings back the whole mesh and returns to idle. Update drains the
 * command queue before it reads the time scale and runs the current action, and each action keeps
 * its progress in the shared step counter. The scattered action stands apart: it launches once and
 * then only moves the pieces.
 */
#include "gimmick/gm02/gm0205.h"

#include "esp/EspCallEffect.h"
#include "gimmick/gm00/gm00Ride.h"
#include "hit/cDmgWk.h"
#include "hit/cHitScr.h"
#include "hit/cObjHit.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjSoundPort.h"
#include "obj/Player.h"
#include "obj/PropCommands.h"
#include "obj/SlowMotionManager.h"
#include "obj/cPlayerView.h"
#include "obj/catalogue/ObjClass.h"

#include <cmath>

namespace {

using Gm0205Actions = ObjActionTable<gm0205, gm0205::kActionCount>;

constexpr std::uint32_t kS5ObjectFlag2 = 0x2;
constexpr std::uint32_t kS5HurtFlag = 0x4;
constexpr std::uint32_t kS5ModelMeshFlag10 = 0x10;
constexpr int kS5InteractionKind = 3;
// The reach is a squared distance, 2.5 * 2.5 = 6.25, and the facing limit is a quarter of pi in
// radians.
constexpr float kS5UpDot = 0.9f, kS5Level = 1.0f, kS5ReachSq = 6.25f, kS5Facing = 0.7853982f;

constexpr const char* kS5Motions[] = {"gm0205.dat\\gm0205_000.mot", "gm0205.dat\\gm0205_001.mot",
                                    "gm0205.dat\\gm0205_002.mot", "gm0205.dat\\gm0205_003.mot"};
constexpr const char* kS5ShatterSeq = "gm0205.dat\\gm0205_003_0.seq";

} // namespace

cDmgWk* gm0205::HurtVolume() const
{
    return static_cast<cDmgWk*>(ObjClassMember(*this, ObjMem::DmgWk, 0));
}

cObjHit* gm0205::BodyVolume() const
{
    return static_cast<cObjHit*>(ObjClassMember(*this, ObjMem::ObjHit, 0));
}

void gm0205::SetUpVolumes(cGameObj& o, cDmgWk* hurt, cObjHit* body)
{
    // Either volume may be null; the other one is still set up.
    if (hurt != nullptr) {
        hurt->SetCapsuleTwoBones(1, &o.hitOwner, 0, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 0.3f, 0,
                                 D3DXVECTOR4(0.0f, 2.5f, 0.0f, 1.0f));
        hurt->flags |= kS5HurtFlag;
    }
    if (body != nullptr)
        body->SetUprightCapsule(D3DXVECTOR4(0.0f, 0.5f, 0.0f, 1.0f), 0.5f, 1.0f, -1, &o.hitOwner, 0, 0);
}

int gm0205::Init()
{
    if (GimmickInitModel() == 0)
        return 0;
    LoadEffectBank(kId, "gm0205");
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    LoadSoundBank();
    SetUpVolumes(*this, HurtVolume(), BodyVolume());
    SetHp(1, -1);
    SetHitMesh(CreateCollisionFromPack(0, -1, 1));
    SetMeshFlag(kS5ModelMeshFlag10, 1);
    flags.fetch_and(~kS5ObjectFlag2);
    // This comes last because the chosen action relies on the banks, time channel and volumes set
    // up above. Variant 1 goes straight to the scattered action and so skips idle, where the use
    // is offered.
    SetAction(kModeNormal, variant == 1 ? kActionScattered : kActionIdle, 0, 0);
    return 1;
}

void gm0205::Release()
{
    pieces.Release(*this);
    cRoomObj::Release();
}

void gm0205::ApplyCommand(std::int32_t command, std::int32_t value)
{
    // Both the command and its value must match; any other pair is ignored.
    if (command == PropCommands::kLinkCall && value == PropCommands::kLinkTurn)
        Shatter();
}

void gm0205::Update()
{
    // Entries are picked by action number, so their order must follow eAction.
    static constexpr Gm0205Actions::Handler kTable[kActionCount] = {
        &gm0205::ActIdle, &gm0205::ActUsed, &gm0205::ActShatter, &gm0205::ActRestore, &gm0205::ActScattered};
    ObjCommandQueue::Drain(
        *this,
        [](cObj& target, const ObjCommandQueue::cCommand& c, void*) {
            static_cast<gm0205&>(target).ApplyCommand(c.command, c.value);
        },
        nullptr);
    timeScale = timeScaleHandle.GetScale();
    // The scale is applied every frame, before the action runs, so the motion and the flying
    // pieces slow down together.
    motion.SetSpeed(timeScale);
    scriptMotion = 0;
    Gm0205Actions::RunEntry(*this, kTable);
    UpdateMatrices();
}

bool gm0205::SlowMotionOver()
{
    return SlowMotionManager::secondaryRunning.load(std::memory_order_acquire) == 0 &&
           SlowMotionManager::playerSlowState.load(std::memory_order_acquire) == 0;
}

void gm0205::AwaitLaunch(cObjMot& o)
{
    o.motion.Update();
    if (o.motion.seq.TestFlagA(2) != 0)
        o.step = 2;
}

// Takes the launch word by reference and clears it on each call. With the word at 1 the first call
// returns false whatever the slow-motion words say; the next call finds 0 and lets them decide.
// The launch frame has only queued the player's slow state, so both words may still read 0 then,
// and without this delay the restore could start at once.
bool gm0205::BurstOver(std::int32_t& launchFrame)
{
    const bool launched = launchFrame != 0;
    launchFrame = 0;
    return !launched && SlowMotionOver();
}

int gm0205::CanOfferUseAt(cGameObj& o)
{
    cGameObj* player = gPlayer;
    cPlayerView* view = MainPlayerView();
    // The null tests must stay first, since the later tests dereference both the view and the
    // player.
    if (player == nullptr || view == nullptr || view->CanStartInteraction(kS5InteractionKind) == 0 ||
        view->ArePairedPropsIdle() == 0)
        return 0;
    if (!gm00ride::StandsAt(*player, o, kS5UpDot, kS5Level, kS5ReachSq))
        return 0;
    const D3DXVECTOR4& q = o.Position();
    // The difference is wrapped before the comparison because headings jump at half a turn: 3.1
    // against -3.1 gives 6.2 raw, but only about 0.08 once wrapped, which passes.
    return std::fabs(WrapAngle(player->GetAngleToPos(q) - player->Angles().y)) <= kS5Facing ? 1 : 0;
}

void gm0205::PlayCue(int cue)
{
    lastCue = cue;
    ObjSoundPlaySeOnObject("gm0205", cue, this, -1);
}

void gm0205::ActIdle()
{
    flags.fetch_and(~kS5ObjectFlag2);
    if (step == 0) {
        PlayMotionFile(kS5Motions[0]);
        hp = 1;
        step = 1;
    }
    motion.Update();
    if (CanOfferUse() != 0)
        if (cPlayerView* view = MainPlayerView())
            view->OfferUsePrompt(this);
}

void gm0205::ActUsed()
{
    flags.fetch_and(~kS5ObjectFlag2);
    switch (step) {
    case 0:
        // The rest is recorded before the use motion replaces the idle one.
        pieces.RecordRest(*this);
        PlayCue(kCueUse);
        PlayMotionFile(kS5Motions[1]);
        step = 1;
        break;
    case 1:
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        PlayMotionFile(kS5Motions[2]);
        step = 3;
        break;
    // Step 3 has no exit of its own: the third motion keeps running until the linked call arrives
    // and Shatter changes the action.
    default: motion.Update(); break;
    }
}

void gm0205::ActShatter()
{
    flags.fetch_and(~kS5ObjectFlag2);
    switch (step) {
    case 0:
        PlayMotionFile(kS5Motions[3], 0.0f, 0.0f, 1.0f, 0, kS5ShatterSeq);
        hp = 1;
        step = 1;
        // Steps 0 and 1 return early so that the piece movement and end test below are not reached
        // before the launch.
        return;
    case 1:
        AwaitLaunch(*this);
        return;
    case 2:
        if (effectBank != 0)
            EspManager::CallEffectOnObject(effectBank, kEffectBurst, nullptr, this, kPersistentKey, nullptr, 0);
        PlayCue(kCueShatter);
        // The whole mesh is hidden as the pieces take over; ActRestore shows it again.
        MeshOff();
        if (gPlayer != nullptr)
            ObjCommandQueue::Push(gPlayer, kPlayerStartSlowState, kSlowKind);
        pieces.LaunchAll(*this);
        launchFrame = 1;
        // The launch frame falls out of the switch and already moves the pieces once; later frames
        // match no case and go straight to the move.
        step = 3;
        HwDebugPrint("[gm0205] shattered\n");
        break;
    default: break;
    }
    pieces.MoveAll(*this, timeScale, ShatterPieceRules::kSpinShatter);
    if (BurstOver(launchFrame))
        SetAction(kModeNormal, kActionRestore, 0, 0);
}

void gm0205::ActRestore()
{
    flags.fetch_and(~kS5ObjectFlag2);
    switch (step) {
    case 0:
        if (effectBank != 0)
            EspManager::CallEffectOnObject(effectBank, kEffectRestore, nullptr, this, kPersistentKey, nullptr, 0);
        PlayCue(kCueRestore);
        phaseTimer = kPhaseFrames;
        step = 1;
        break;
    default:
        // The flag is cleared at the top of each frame and set again only in step 3. The test
        // comes before RestoreFrame, so a step reached inside that call shows in the flag one
        // frame later.
        if (step == 3)
            flags.fetch_or(kS5ObjectFlag2);
        // A true result ends the restore: effects under key 0 are killed, the mesh returns and
        // idle starts over from step 0.
        if (pieces.RestoreFrame(*this, step, phaseTimer, timeScale)) {
            EspManager::KillByKey(0, this, 0);
            MeshOn();
            SetAction(kModeNormal, kActionIdle, 0, 0);
            HwDebugPrint("[gm0205] restored\n");
        }
        break;
    }
}

void gm0205::ActScattered()
{
    flags.fetch_and(~kS5ObjectFlag2);
    if (step == 0) {
        if (effectBank != 0) {
            EspManager::CallEffectOnObject(effectBank, kEffectBurst, &timeScaleHandle, this, kPersistentKey, nullptr,
                                           0);
            EspManager::CallEffectOnObject(effectBank, kEffectScattered, &timeScaleHandle, this, 0, this, 0);
        }
        MeshOff();
        pieces.LaunchAll(*this);
        step = 1;
    }
    // There is no end test here, unlike in ActShatter, so this action never moves on to the
    // restore by itself.
    pieces.MoveAll(*this, timeScale, ShatterPieceRules::kSpinScattered);
}
