/*
 * Runs two linked halves that share one set of actions: being used and carried together, returning
 * to idle, or breaking and being put back. Update drains queued commands, runs the current
 * action's handler, then fires sequence events and rebuilds the matrices. Each half reaches the
 * other through a partner handle, which use offers and the beam depend on. The first derived half
 * swaps meshes, draws the beam and restores itself with a motion, while the second scatters its
 * pieces and brings them back frame by frame.
 */
#include "gimmick/gm02/gm0228.h"

#include "effectobj/et0001.h"
#include "esp/EspCallEffect.h"
#include "gimmick/gm02/gm0205.h"
#include "hit/cHitScr.h"
#include "hit/cObjHit.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/ActionPromptManager.h"
#include "hw/input/HwPad.h"
#include "model/node/cModelNode.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjFlags.h"
#include "obj/ObjManager.h"
#include "obj/PropCommands.h"
#include "obj/cPlayerView.h"
#include "obj/catalogue/ObjClass.h"
#include "obj/Player.h"
#include "state/TimeScale.h"

#include <cstdio>

namespace {

using Gm0228Actions = ObjActionTable<cShatterPair, cShatterPair::kActionCount>;

// ExecRestore and ExecBroken raise this flag on each run, and the idle, used, carried, returned
// and shatter handlers clear it, so a value written elsewhere lasts only until the next handler.
constexpr std::uint32_t kP8ObjectFlag2 = 0x2;
constexpr std::uint32_t kP8ModelMeshFlag10 = 0x10;
// GameFlags word 2's script control and event bits.
constexpr std::uint32_t kP8ScriptOrEvent = 0x40400000;
constexpr int kP8LastBrokenMesh = 15;

// The w of 1 lets the bone's translation apply. The two offsets differ only in the sign of x.
const D3DXVECTOR4 kP8BeamStart(-0.4f, 3.0f, 0.8f, 1.0f);
const D3DXVECTOR4 kP8BeamEnd(0.4f, 3.0f, 0.8f, 1.0f);

constexpr const char* kP8RestoreMotion = "gm0228.dat\\gm0228_001.mot";
constexpr const char* kP8RestoreSeq = "gm0228.dat\\gm0228_001_0.seq";
constexpr const char* kP8BrokenMotion = "gm0228.dat\\gm0228_000.mot";

// The rumbles of gm0228's restore by its sequence's first flag word.
constexpr ObjSeqRumble kP8RestoreRumble[] = {{30, 0.7f}, {31, 1.0f}, {20, 0.2f}, {21, 0.5f}};

D3DXVECTOR4 BeamBonePoint(const cModelNode& bone, const D3DXVECTOR4& offset)
{
    D3DXVECTOR4 out;
    D3DXVec4Transform(&out, &offset, &bone.world);
    return out;
}

} // namespace

// ---- the pair

cDmgWk* cShatterPair::HurtVolume() const
{
    return static_cast<cDmgWk*>(ObjClassMember(*this, ObjMem::DmgWk, 0));
}

cObjHit* cShatterPair::BodyVolume() const
{
    return static_cast<cObjHit*>(ObjClassMember(*this, ObjMem::ObjHit, 0));
}

void cShatterPair::SetUpBody()
{
    cDmgWk* hurt = HurtVolume();
    cObjHit* body = BodyVolume();
    gm0205::SetUpVolumes(*this, hurt, nullptr);
    if (body != nullptr) {
        body->SetUprightCapsule(D3DXVECTOR4(0.0f, 0.5f, 0.0f, 1.0f), 0.5f, 1.0f, -1, &hitOwner, 0, kImmovable);
        body->weight = kBodyWeight;
    }
}

int cShatterPair::Init()
{
    if (GimmickInitModel() == 0)
        return 0;
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    LoadSoundBank();
    SetUpBody();
    SetHp(1, -1);
    SetHitMesh(CreateCollisionFromPack(0, -1, 1));
    SetMeshFlag(kP8ModelMeshFlag10, 1);
    flags.fetch_and(~kP8ObjectFlag2);
    // Variant 1 starts broken and the rest start idle. Derived Init code reads the action set here
    // to choose the matching look.
    SetAction(kModeNormal, variant == 1 ? kActionBroken : kActionIdle, 0, 0);
    restoreRequest = 0;
    homeYaw = Angles().y;
    // Init drops the partner, so the halves have to be linked after both have been initialised.
    partner.Clear();
    EnableCollision();
    return 1;
}

cObj* cShatterPair::Partner() const
{
    cObj* o = partner.Get();
    // A handle can still give an object that has been retired; callers get null for that, the same
    // as for no partner.
    return o != nullptr && !o->IsRetired() ? o : nullptr;
}

cShatterPair* cShatterPair::PartnerPair() const
{
    return AsGateHalf(Partner());
}

void cShatterPair::LinkTo(cObj* other)
{
    partner.Set(other);
    if (other != nullptr)
        HwDebugPrint("[%s] %05x linked to %05x\n", GetName(), objId, other->objId);
}

void cShatterPair::PreUpdate()
{
    if (hp > 0 && partner.Get() != nullptr && partner.Get()->IsRetired())
        partner.Clear();
}

void cShatterPair::UpdateFade()
{
    if ((flags.load() & kFlagCollision) == 0)
        return;
    // While a script or event has control the model is shown at full alpha, and the occlusion fade
    // is skipped.
    if (GameFlags::Test(ObjFlags::kAppWord, kP8ScriptOrEvent)) {
        cModel::SetFadeAlpha(1.0f);
        return;
    }
    UpdateOcclusionFadeAnyMesh();
}

void cShatterPair::ApplyCommand(std::int32_t command, std::int32_t value)
{
    if (command != PropCommands::kLinkCall) {
        PropCommands::ApplyPose(*this, command, value);
        return;
    }
    // These values are the shared steps of a linked use. Commands of other kinds are handled as
    // pose changes above.
    switch (value) {
    case PropCommands::kLinkTurn: StartCarry(); break;
    case PropCommands::kLinkEnd: StartReturn(); break;
    case PropCommands::kLinkCancel: SetIdle(); break;
    default: break;
    }
}

void cShatterPair::Update()
{
    static constexpr Gm0228Actions::Handler kTable[kActionCount] = {
        &cShatterPair::ActIdle,    &cShatterPair::ActUsed,    &cShatterPair::ActCarried, &cShatterPair::ActReturned,
        &cShatterPair::ActShatter, &cShatterPair::ActRestore, &cShatterPair::ActBroken};
    // Commands come before the handler, so an action set by a command already runs in this same
    // update.
    ObjCommandQueue::Drain(
        *this,
        [](cObj& target, const ObjCommandQueue::cCommand& c, void*) {
            static_cast<cShatterPair&>(target).ApplyCommand(c.command, c.value);
        },
        nullptr);
    PreUpdate();
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    scriptMotion = 0;
    // Cleared on every update and set again only by ActIdle, so it tells the partner whether this
    // half's latest update was an idle one. Clearing it later, after the handler, would stop use
    // from being offered.
    idleWord = 0;
    Gm0228Actions::RunEntry(*this, kTable);
    ObjFireSeqEvents(*this);
    UpdateMatrices();
}

int cShatterPair::PlayFamilyMotion(int n, float blend, bool withSeq, bool mirrored)
{
    char path[40];
    char seq[40];
    // With n = 4 the names end in gm0205_004.mot and gm0205_004_0.seq. The sequence part takes 17
    // characters, which leaves 22 for the pack name in a 40-byte buffer; a longer one would be cut
    // short and name the wrong file.
    std::snprintf(path, sizeof path, "%s\\gm0205_%03d.mot", Pack(), n);
    std::snprintf(seq, sizeof seq, "%s\\gm0205_%03d_0.seq", Pack(), n);
    return PlayMotionFile(path, blend, 0.0f, 1.0f, mirrored ? FamilyFlags() : 0u, withSeq ? seq : nullptr);
}

void cShatterPair::SetIdle()
{
    PlayFamilyMotion(0, 0.0f, false, false);
    motion.Update();
    MeshOn();
    SetAction(kModeNormal, kActionIdle, 0, 0);
    flags.fetch_and(~kP8ObjectFlag2);
}


int cShatterPair::CanOfferUse()
{
    const cShatterPair* other = PartnerPair();
    // Both halves have to be idle. If the partner updates after this one, the word read here is
    // from its previous update.
    if (other == nullptr || other->idleWord == 0)
        return 0;
    return gm0205::CanOfferUseAt(*this);
}

void cShatterPair::ActIdle()
{
    flags.fetch_and(~kP8ObjectFlag2);
    idleWord = 1;
    if (step == 0) {
        PlayFamilyMotion(0, 0.0f, false, true);
        // Entering idle undoes what earlier actions left: the look, the hit points and the yaw go
        // back to their starting values.
        ShowIdleLook();
        hp = 1;
        Angles().y = homeYaw;
        step = 1;
    }
    motion.Update();
    // The use is offered again on each idle update, and withheld while either slow motion state is
    // active.
    if (CanOfferUse() != 0 && SlowMotionManager::secondaryRunning.load(std::memory_order_acquire) == 0 &&
        SlowMotionManager::playerSlowState.load(std::memory_order_acquire) == 0)
        OfferUse();
}

void cShatterPair::ActUsed()
{
    flags.fetch_and(~kP8ObjectFlag2);
    float first = 0.0f, second = 0.0f;
    ExecUsedBlends(&first, &second);
    switch (step) {
    case 0:
        RecordRest();
        PlayFamilyMotion(1, first, true, true);
        step = 1;
        break;
    case 1:
        if (motion.Update() != 0) {
            // Motion 1 hands over to motion 2, each with its own blend time from ExecUsedBlends.
            // Step 3 then keeps updating until a command such as kLinkTurn changes the action.
            PlayFamilyMotion(2, second, false, true);
            step = 3;
        }
        break;
    default: motion.Update(); break;
    }
}

void cShatterPair::ActCarried()
{
    flags.fetch_and(~kP8ObjectFlag2);
    ExecCarriedExtra();
    if (step == 0) {
        PlayFamilyMotion(4, 20.0f, false, true);
        step = 1;
        return;
    }
    motion.Update();
}

void cShatterPair::ActReturned()
{
    flags.fetch_and(~kP8ObjectFlag2);
    if (step == 0) {
        PlayFamilyMotion(5, 20.0f, true, true);
        step = 1;
    }
    // Also tested on the entry update, since step 0 falls through to here, unlike in ActCarried.
    if (motion.Update() != 0) {
        MeshOn();
        SetAction(kModeNormal, kActionIdle, 0, 0);
    }
}

void cShatterPair::ActShatter()
{
    flags.fetch_and(~kP8ObjectFlag2);
    switch (step) {
    case 0:
        PlayFamilyMotion(3, 0.0f, true, true);
        hp = 1;
        step = 1;
        return;
    case 1:
        // This handler does not itself move from step 1 to 2; it hands the object to AwaitLaunch
        // and returns, so no piece moves before the launch.
        gm0205::AwaitLaunch(*this);
        return;
    case 2:
        ShowBrokenLook();
        MeshOff();
        LaunchPieces();
        launchFrame = 1;
        // Leaves the switch instead of returning, so the pieces move and the burst is tested in
        // the launch update too. When the burst is over the half restores itself, without waiting
        // for a restore signal.
        step = 3;
        break;
    default: break;
    }
    MovePieces(ShatterPieceRules::kSpinShatter);
    if (gm0205::BurstOver(launchFrame))
        SetAction(kModeNormal, kActionRestore, 0, 0);
}

cShatterPair* AsGateHalf(cObj* object)
{
    if (object == nullptr || (object->objId != gm0228::kId && object->objId != gm0229::kId))
        return nullptr;
    return dynamic_cast<cShatterPair*>(object);
}

void LinkGatePair(cObj* a, cObj* b)
{
    cShatterPair* first = AsGateHalf(a);
    cShatterPair* second = AsGateHalf(b);
    // Both objects have to pass before either is linked, so this never leaves a link in one
    // direction only.
    if (first == nullptr || second == nullptr)
        return;
    first->LinkTo(second);
    second->LinkTo(first);
}

// ---- gm0228

int gm0228::Init()
{
    if (cShatterPair::Init() == 0)
        return 0;
    LoadEffectBank(kId, "gm0228");
    // The idle pose is applied and the matrices rebuilt before the pieces' rest is recorded;
    // recording earlier would take it from an unposed model.
    PlayFamilyMotion(0, 0.0f, false, false);
    UpdateMatrices();
    pieces.RecordRest(*this);
    if (action == kActionBroken)
        ShowBrokenLook();
    else
        ShowIdleLook();
    return 1;
}

void gm0228::CreateChildren()
{
    if (cObj* o = ObjManager::Create(kBeamId, nullptr, -1))
        beam.Set(o);
}

void gm0228::Release()
{
    pieces.Release(*this);
    cRoomObj::Release();
    // The line's effect is stopped while the handle still leads to the object; ReleaseChild gives
    // up the child afterwards.
    if (auto* line = dynamic_cast<cGameObj*>(beam.Get()))
        et0001::StopEffectHandle(line);
    ReleaseChild(beam);
}

void gm0228::ShowIdleLook()
{
    HideAllMeshes();
    ShowMesh(0);
    ShowMesh(1);
}

void gm0228::ShowBrokenLook()
{
    // Meshes 0 and 1 are the whole look and 2 to 15 the broken one. Hiding everything first keeps
    // the two from showing together.
    HideAllMeshes();
    for (int m = 2; m <= kP8LastBrokenMesh; ++m)
        ShowMesh(m);
}

void gm0228::OnSignal(int code)
{
    switch (code) {
    case kSignalBreak:
        SetAction(kModeNormal, kActionBroken, 0, 0);
        ShowBrokenLook();
        break;
    // Only leaves a request; ExecBroken turns it into the restore action when it runs.
    case kSignalRestore: restoreRequest = 1; break;
    case kSignalBreakKeepLook: ResetBroken(); break;
    default: break;
    }
}

void gm0228::ApplyCommand(std::int32_t command, std::int32_t value)
{
    // The two beam stages belong to this half alone, so they are caught here and the other
    // commands go on to the shared handling.
    if (command == PropCommands::kLinkCall && value == PropCommands::kLinkStage2) {
        StartBeam();
        return;
    }
    if (command == PropCommands::kLinkCall && value == PropCommands::kLinkStage3) {
        BeamEffect();
        return;
    }
    cShatterPair::ApplyCommand(command, value);
}

void gm0228::ResetBroken()
{
    SetAction(kModeNormal, kActionBroken, 0, 0);
    // Without this, a request left from before would end the new broken state on its first run.
    restoreRequest = 0;
}

bool gm0228::BeamMiddle(D3DXVECTOR4* out)
{
    auto* other = dynamic_cast<cGameObj*>(Partner());
    const cModelNode* own = GetBone(0);
    const cModelNode* far = other != nullptr ? other->GetBone(0) : nullptr;
    // Needs bone 0 of both halves. On false the output is left unwritten, so callers test the
    // result before using it.
    if (own == nullptr || far == nullptr)
        return false;
    const D3DXVECTOR4 a = BeamBonePoint(*own, kP8BeamStart);
    const D3DXVECTOR4 b = BeamBonePoint(*far, kP8BeamEnd);
    *out = D3DXVECTOR4((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f, (a.w + b.w) * 0.5f);
    return true;
}

void gm0228::StartBeam()
{
    auto* other = dynamic_cast<cGameObj*>(Partner());
    if (other == nullptr)
        return;
    // The beam object and its sound are independent: with the line gone, the cue still plays at
    // the middle point.
    if (auto* line = dynamic_cast<cGameObj*>(beam.Get())) {
        et0001::AttachStart(line, this, 0, kP8BeamStart);
        et0001::AttachEnd(line, other, 0, kP8BeamEnd);
        et0001::StartEffect(line, kId, kBeamEffect);
    }
    D3DXVECTOR4 middle;
    if (BeamMiddle(&middle)) {
        lastCue = kCueBeam;
        PlaySeAtPos(middle, kCueBeam, static_cast<int>(kId), 0, 0);
    }
}

void gm0228::CreateBeamFlash()
{
    ObjManager::Create(kFlashId, nullptr, -1);
}

void gm0228::BeamEffect()
{
    D3DXVECTOR4 middle;
    if (Partner() == nullptr || !BeamMiddle(&middle))
        return;
    const D3DXVECTOR3 at(middle.x, middle.y, middle.z);
    EspManager::CallEffectAt(kId, kBeamFlashEffect, &GlobalTimeScaleHandles[1], &at, nullptr, 0, nullptr, 0);
}

void gm0228::OfferUse()
{
    if (cPlayerView* view = MainPlayerView())
        view->OfferUsePrompt129(this);
}

void gm0228::ExecCarriedExtra()
{
    gActionPromptManager.Show(kPrompt111, kPromptPriority);
}

void gm0228::ExecRestore()
{
    flags.fetch_or(kP8ObjectFlag2);
    switch (step) {
    case 0:
        EspManager::CallEffectOnObject(kId, kRestoreEffect, &GlobalTimeScaleHandles[1], this, 0, nullptr, 0);
        lastCue = kCueRestore;
        cGameObj::PlaySe(kCueRestore, static_cast<int>(kId), 0, 0);
        PlayMotionFile(kP8RestoreMotion, 0.0f, 0.0f, 1.0f, 0, kP8RestoreSeq);
        // A motion that finishes on its first update goes straight to step 2, and the block below
        // then completes the restore in the same call.
        step = motion.Update() != 0 ? 2 : 1;
        break;
    case 1:
        if (motion.Update() != 0)
            step = 2;
        break;
    default: break;
    }
    if (step == 2) {
        EspManager::KillByKey(0, this, 0);
        PlayFamilyMotion(0, 0.0f, false, false);
        motion.Update();
        // The pieces are released before the idle look is shown, and the new action is set last,
        // so ActIdle starts from a whole model.
        pieces.Release(*this);
        ShowIdleLook();
        MeshOn();
        SetAction(kModeNormal, kActionIdle, 0, 0);
    }
    for (const ObjSeqRumble& r : kP8RestoreRumble)
        if (motion.seq.TestFlagA(r.flag) != 0)
            SetPadVibration(0, r.strength, r.strength, r.frames, 0);
}

void gm0228::ExecBroken()
{
    flags.fetch_or(kP8ObjectFlag2);
    if (step == 0) {
        PlayMotionFile(kP8BrokenMotion);
        MeshOff();
        ShowBrokenLook();
        step = 1;
    } else {
        motion.Update();
    }
    // Tested on the entry run as well, so a request already waiting ends the broken state after
    // one run.
    if (restoreRequest != 0)
        SetAction(kModeNormal, kActionRestore, 0, 0);
}

// ---- gm0229

int gm0229::Init()
{
    return cShatterPair::Init();
}

void gm0229::Release()
{
    pieces.Release(*this);
    cRoomObj::Release();
}

void gm0229::OfferUse()
{
    if (cPlayerView* view = MainPlayerView())
        view->OfferUsePrompt129Alt2(this);
}

void gm0229::ExecRestore()
{
    flags.fetch_or(kP8ObjectFlag2);
    switch (step) {
    case 0:
        // Step 0 only loads the phase timer; RestoreFrame is first called on the next run, and its
        // true result brings the half back to idle.
        phaseTimer = ShatterPieceRules::kPhaseFrames;
        step = 1;
        break;
    default:
        if (pieces.RestoreFrame(*this, step, phaseTimer, timeScale)) {
            EspManager::KillByKey(0, this, 0);
            MeshOn();
            SetAction(kModeNormal, kActionIdle, 0, 0);
        }
        break;
    }
}

void gm0229::ExecBroken()
{
    flags.fetch_or(kP8ObjectFlag2);
    if (step == 0) {
        MeshOff();
        pieces.LaunchAll(*this);
        step = 1;
    }
    // Runs on the launch update and on each one after it, scaled by timeScale, so the pieces keep
    // moving until a restore is requested.
    pieces.MoveAll(*this, timeScale, ShatterPieceRules::kSpinScattered);
    if (restoreRequest != 0)
        SetAction(kModeNormal, kActionRestore, 0, 0);
}
