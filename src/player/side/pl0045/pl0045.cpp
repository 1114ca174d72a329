// pl0045: load, children, the operations of the stage script and the
// player, the post-update, fade, cloth and release.

#include "player/side/pl0045/pl0045.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "hit/cColck.h"
#include "hit/cDmgWk.h"
#include "hit/cObjHit.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwGeometry.h"
#include "hw/memory/HwHeap.h"
#include "model/ExpFile.h"
#include "model/cCloth.h"
#include "model/cMeshCtrl.h"
#include "model/cModelMesh.h"
#include "model/cMotion.h"
#include "obj/EyeFade.h"
#include "obj/cLookAtCtrl.h"
#include "obj/ObjFlags.h"
#include "obj/ObjManager.h"
#include "obj/OnMoveObjList.h"
#include "obj/Player.h"
#include "obj/PlayerSideCharacters.h"
#include "obj/TargetManager.h"
#include "obj/catalogue/ObjClass.h"
#include "player/pl0000.h"
#include "player/side/SidePackFiles.h"
#include "prop/PartnerPropState.h"
#include "scene/GameOver.h"
#include "ui/hud/HudFacadeRows.h"

#include <algorithm>
#include <atomic>

namespace {

// Every pack lookup in Init passes this name, both as the pack and as the stem of the model and
// cloth members, so it must match the strings that Play is given.
constexpr char kPack[] = "pl0045";
// Both pause bits sit in word 6 but stop different steps: kPaused ends PostUpdate at once, while
// kClothPaused ends only UpdateCloth.
constexpr int kPauseWord = 6;
constexpr std::uint32_t kPaused = 0x20000000u, kClothPaused = 0x40000000u;
// Word 2: a cut-scene holds her meshes as it set them.
constexpr std::uint32_t kEventScene = 0x40000000u;
constexpr std::uint32_t kEt000e = 0x6000e, kEs0075 = 0xb0075;
// The first two are bones of her own skeleton that carry the prop; kSeizeBone is a bone of the
// enemy that seizes her.
constexpr int kPropBone = 17, kCaptivePropBone = 12, kSeizeBone = 6;
constexpr int kTimeChannel = 2;
constexpr int kDrawLayer = 7;
constexpr std::uint32_t kSortKey = 2;
constexpr float kClothWeight = 0.5f;
// Radians, as are the two head limits below: 0.698 is 40 degrees, 0.524 is 30 and 0.349 is 20.
constexpr float kLookAngle = 0.6981317f;
constexpr int kHeadBone = 4;
constexpr int kMarkedDrawMesh = 8;
constexpr std::uint32_t kMarkedDrawFlag = 0x2000000u;
constexpr float kHeadYawLimit = 0.5235988f, kHeadPitchLimit = 0.3490658f;

// Null when there is no player or when gPlayer is not a pl0000, so callers test the result before
// use.
pl0000* ThePlayer() { return dynamic_cast<pl0000*>(gPlayer); }

// Each missing pack member is told once for the class.
std::atomic<bool> gModelReported{false};

} // namespace

pl0045::pl0045(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cEnemyObj>(cls, storage)
{
    // The index tells members of one kind apart, and the casts are unchecked, so kind, index and
    // type must agree. Init shapes each member by its role: exchanging the two DmgWk indices, for
    // example, would give the hurt sphere's reject list to the touch sphere.
    sweep_ = static_cast<cColck*>(Member(ObjMem::Colck, 0));
    ground_ = static_cast<cColck*>(Member(ObjMem::Colck, 1));
    body_ = static_cast<cObjHit*>(Member(ObjMem::ObjHit, 0));
    hurt_ = static_cast<cDmgWk*>(Member(ObjMem::DmgWk, 0));
    touch_ = static_cast<cDmgWk*>(Member(ObjMem::DmgWk, 1));
    meshGroups_ = static_cast<cMeshCtrl*>(Member(ObjMem::MeshCtrl, 0));
    face_ = static_cast<cMotion*>(Member(ObjMem::Motion, 0));
    look_ = static_cast<cLookAtCtrl*>(Member(ObjMem::LookAtCtrl, 0));
}

pl0045* pl0045::Of(cObj* object)
{
    // A null or foreign object gives null. The static entry points and ApplyCommand rely on this
    // to ignore whatever is not a companion.
    return dynamic_cast<pl0045*>(object);
}

cCloth* pl0045::Cloth(int i) const
{
    // Indices outside 0 to 3 give null. The loops in Init, UpdateCloth and EventHide stay below
    // kCloths and use the result untested.
    return i >= 0 && i < kCloths ? static_cast<cCloth*>(Member(ObjMem::Cloth, i)) : nullptr;
}

// A referenced object that has retired reads null (the reference itself
// clears when the object goes at its purge).
cGameObj* pl0045::Ref(const cObjRef& r) const
{
    // The cast also gives null for a live object that is not a cGameObj, so one null test covers
    // unset, retired and wrong type.
    cObj* o = r.Get();
    return o != nullptr && !o->IsRetired() ? dynamic_cast<cGameObj*>(o) : nullptr;
}

// pl0045::Init. Out: model, expressions, the cloths, the volumes and
// probes, 1000 points, the idle motion in action 0, gCompanion; 0 without
// the model.
int pl0045::Init()
{
    cSidePackFile wmb, wtb;
    // LoadModel runs only once both members were found. The model is the one required asset:
    // expressions, cloth data and the effect bank are each skipped when their member is missing.
    if (!SidePackFiles::FindModel(kPack, kPack, &wmb, &wtb) || LoadModel(wmb.data, wmb.size, wtb.data, wtb.size) == 0) {
        // exchange returns the old value, so only the first failing instance prints even if
        // several load at once. Relaxed order is enough because no other data depends on the flag.
        if (!gModelReported.exchange(true, std::memory_order_relaxed))
            HwDebugPrint("[pl0045] pl0045.dat\\pl0045.wmb does not load: no companion is made\n");
        return 0;
    }
    if (const cSidePackFile exp = SidePackFiles::Find(kPack, "pl0045.exp"); exp.Found())
        expression.Bind(this, ExpFile::Make(exp.data, exp.size));
    for (int k = 0; k < kCloths; ++k) {
        if (const cSidePackFile clp = SidePackFiles::FindCloth(kPack, kPack, 0, k, "clp"); clp.Found())
            Cloth(k)->LoadClp(clp.data, clp.size, this, this, kClothWeight);
        if (k == 1 || k == 2)
            if (const cSidePackFile clh = SidePackFiles::FindCloth(kPack, kPack, 0, k, "clh"); clh.Found())
                Cloth(k)->LoadClh(clh.data, clh.size, this);
    }
    UpdateMatrices();
    LoadSoundBank();
    SetupMeshGroups();
    if (const cSidePackFile eff = SidePackFiles::Find(kPack, "pl0045.eff"); eff.Found())
        EspManager::RegisterBank(kId, kPack, eff.data, eff.size);

    const D3DXVECTOR4 origin(0.0f, 0.0f, 0.0f, 1.0f);
    sweep_->BeginAttackSweep(D3DXVECTOR4(0.0f, 0.45f, 0.0f, 1.0f), 0.3f, -1, &colOwner, 1, 2);
    ground_->BeginOwnerQuery(&colOwner, 1, 0);
    body_->SetUprightCapsule(D3DXVECTOR4(0.0f, 0.6f, 0.0f, 1.0f), 0.3f, 0.0f, -1, &hitOwner, 4, 0x10000);
    body_->weight = kImmovable;
    hurt_->SetSphere(0, &hitOwner, 1, origin, 1.0f);
    hurt_->flags |= 2;
    // Type 372 is refused here and is the one type touch_ accepts below, which keeps that contact
    // apart from ordinary hits.
    for (int type : {401, 402, 403, 372})
        hurt_->AddRejectType(type);
    touch_->SetSphere(0, &hitOwner, 0, origin, 0.5f);
    touch_->flags |= 2;
    touch_->AddAcceptType(372);

    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    gravity = 0.01f;
    velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    previousPosition = Position();
    groundFlag = 1;
    SetMeshFlag40000Off();
    cowerTarget.Set(nullptr);
    captor.Set(nullptr);
    fleeTimer = timerA = timerB = 0.0f;
    cameraLookAngle = kLookAngle;
    HeadLook().Set(this, kHeadBone, -1);
    HeadLook().SetOffset(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), kHeadYawLimit, kHeadPitchLimit);

    // One motion step and a matrix rebuild put the bones into the idle pose before anything reads
    // them. SetAction then enters idle at step 0, so ExecIdle plays the same motion again on its
    // first frame.
    Play("pl0045.dat\\pl0045_000.mot", nullptr, 0.0f);
    motion.Update();
    UpdateMatrices();
    // A starting value for the point from which UpdateFade measures the distance to the camera's
    // eye.
    bone0Position = Position();
    SetAction(kModeNormal, kIdle, 0, 0);
    // An object of this class made under another id does not become the companion, and both
    // globals keep what they held.
    if (objId == kId) {
        gCompanion.Set(this);
        gPlayerPartner = this;
    }

    SetDrawLayer(kDrawLayer);
    SetLightMask(kSortKey);
    SetMeshFlag2000(1);
    if (cModelMesh* m = GetMesh(kMarkedDrawMesh))
        m->SetFlags(kMarkedDrawFlag, 1);
    // Must come before drainTarget is copied from hp: with the two equal, she starts with nothing
    // left to drain.
    SetHp(kStartHp, -1);
    enemyTargetable = 1;
    drainTarget = hp;
    drainCounter = damaged = bitten = poisoned = poisonFirstHit = 0;
    biteTick = poisonTick = poisonCooldown = regenDelay = 0.0f;
    hpBand = -1;
    bandEffectOn = auraOn = 0;
    OnMoveObjList::Add(this, 1, 1);
    periodicMuted = 0;
    gameOverStarted = 0;
    FaceMotion().Bind(this, Hw::GetDefaultHeap());
    faceOncePlaying = faceOnceEnded = faceFromPlaying = faceFromEnded = 0;
    SetMeshFlag8(0);
    return 1;
}

// pl0045::CreateChildren: the two blockers (et000e push volumes of radius
// 15 and 1.8) and the prop on bone 17.
void pl0045::CreateChildren()
{
    cGameObj::SetMeshFlag10(1);
    for (cObjRef* blocker : {&frontBlocker, &footBlocker}) {
        auto* b = dynamic_cast<cGameObj*>(ObjManager::Create(kEt000e, nullptr, ObjManager::kCategoryAsTable));
        // Stored before the null test, so a failed creation leaves an empty reference and the loop
        // still makes the other blocker.
        blocker->Set(b);
        if (b == nullptr)
            continue;
        const auto* classed = dynamic_cast<const cObjClassed*>(b);
        // Member is reached through cObjClassed, so a blocker that is not one keeps its default
        // shape but still has its push turned off below.
        if (auto* volume = classed != nullptr ? static_cast<cObjHit*>(classed->Member(ObjMem::ObjHit, 0)) : nullptr) {
            volume->SetUprightCapsule(D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f), blocker == &frontBlocker ? 15.0f : 1.8f, 0.0f,
                                      -1, &b->hitOwner, 0, 0);
            volume->weight = kImmovable;
        }
        // Each blocker starts with its push off. The flag word is atomic, so single bits are
        // changed with fetch_and and fetch_or and the other bits survive.
        b->flags.fetch_and(~kFlagBodyPush);
    }
    auto* p = dynamic_cast<cGameObj*>(ObjManager::Create(kEs0075, nullptr, ObjManager::kCategoryAsTable));
    prop.Set(p);
    if (p != nullptr) {
        p->AttachToBone(this, kPropBone);
        partner_prop::Bind(p, this);
    }
    SetPropState(0);
}

void pl0045::SetPropState(int state)
{
    partner_prop::SetState(prop.Get(), state);
}

void pl0045::Effect(int effect, int key)
{
    EspManager::CallEffectOnObject(kId, effect, &timeScaleHandle, this, key, this, 0);
}

void pl0045::BandEffectOff()
{
    // The word latches the effect. PostUpdate calls this on every frame of a scripted scene, and
    // only the first call after the effect was on reaches the effect manager.
    if (bandEffectOn == 0)
        return;
    bandEffectOn = 0;
    EspManager::KillByKey(2, this, 0);
}

void pl0045::StartGameOverOnce()
{
    // Several paths in the actions ask for the game over on consecutive frames; ExecFatalBite, for
    // one, asks again on each frame after its timer has run out. The latch lets one request
    // through, and Init rearms it.
    if (gameOverStarted != 0)
        return;
    gameOverStarted = 1;
    HwDebugPrint("[pl0045] game over\n");
    StartGameOver(1);
}

// ---- the operations

void pl0045::CowerFrom(cGameObj* enemy)
{
    // The target is stored first because the actions that follow read it: the startle leads into
    // the cower, where CheckCower waits for this enemy to be hurt, and CheckFlee later measures
    // her distance to it.
    cowerTarget.Set(enemy);
    SetAction(kModeNormal, kStartle, 0, 0);
}

namespace {

// SeizeBy scales her by the inverse of her captor's size. Off the bone that scale would show as a
// wrong size, so every detach here also puts it back to 1.
void DetachUnscaled(cGameObj& o)
{
    o.Detach(0);
    o.Scale() = D3DXVECTOR4(1.0f, 1.0f, 1.0f, 1.0f);
}

} // namespace

void pl0045::StartCaptive()
{
    DetachUnscaled(*this);
    SetAction(kModeNormal, kCaptive, 0, 0);
    // Stage 0 makes CheckCaptive hold the first loop; a stage left from an earlier captivity would
    // jump her straight to that pose.
    captiveStage = 0;
    // Both values are raised together, otherwise a drain already under way would pull the restored
    // points down again.
    hp = drainTarget = maxHp;
    if (cGameObj* p = Ref(prop)) {
        p->AttachToBone(this, kCaptivePropBone);
        SetPropState(3);
    }
}

void pl0045::ReleaseChildren()
{
    for (cObjRef* r : {&frontBlocker, &footBlocker, &prop, &playerDouble}) {
        // Get is used instead of Ref so that a child already retired is handled as well. Each
        // reference is emptied afterwards, which makes a second call harmless.
        if (cObj* o = r->Get()) {
            o->Deactivate();
            o->Retire();
        }
        r->Set(nullptr);
    }
}

void pl0045::TakeUp()
{
    DetachUnscaled(*this);
    SetAction(kModeNormal, kCarried, 0, 0);
    // From here PostUpdate copies the player's position and rotation onto her each frame, until
    // PutDown or SetDown clears the word.
    held = 1;
    captiveStage = 0;
    partner_prop::SwapMesh(Ref(prop));
    // The double is the one ExecSetDown creates when she is set down; picking her up ends it.
    if (cObj* d = playerDouble.Get()) {
        d->Deactivate();
        d->Retire();
    }
    playerDouble.Set(nullptr);
}

void pl0045::PutDown()
{
    DetachUnscaled(*this);
    SetAction(kModeNormal, kIdle, 0, 0);
    held = 0;
}

void pl0045::TakeUpPose752()
{
    TakeUp();
    // Must follow TakeUp, whose SetAction resets the step to 0. Step 20 makes ExecCarried pick
    // entry 20 / 2 = 10 of its pose table, motion 752 with effect 23.
    step = kSwitchBackStep;
}

void pl0045::SetDown()
{
    DetachUnscaled(*this);
    SetAction(kModeNormal, kSetDown, 0, 0);
    // Ends the copying of the player's placement in PostUpdate, so she stays where she was put
    // while ExecSetDown runs.
    held = 0;
    captiveStage = 0;
}

void pl0045::SetCarryPose(int type)
{
    if (held == 0)
        return;
    // Maps a pose type to the even step that starts it in ExecCarried: type 3 gives step 6, which
    // is table entry 3, motion 303. Step 20 is left out because it belongs to the switch back, so
    // type 10 gives 22. Types outside 1 to 10 fall back to step 0.
    static constexpr std::int32_t kSteps[] = {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 22};
    const std::int32_t s = type >= 1 && type <= 10 ? kSteps[type] : 0;
    SetAction(kModeNormal, kCarried, s, 0);
}

int pl0045::HasEnemyNear(float range)
{
    return TargetManager::FindNearestSeen(this, range, nullptr, nullptr, 1) != nullptr ? 1 : 0;
}

int pl0045::IsTargetableByEnemies()
{
    // The flags come from the action last run: waiting, captive, and carried or still being set
    // down each hide her from enemies. Otherwise she needs at least 1 point and must be active.
    if (Flag(kWaiting | kNotTargetable | kHeld) || hp < 1)
        return 0;
    return IsActive();
}

int pl0045::IsCameraFree()
{
    // The || binds tighter than the conditional, so being attached or having any one of the three
    // flags gives 0.
    return IsAttached() != 0 || Flag(kWaiting | kAlarm | kDistressed) ? 0 : 1;
}

void pl0045::OnBitten()
{
    Effect(2);
    PlaySe(229, 0x10010, 1, 0);
}

void pl0045::StartPose120()
{
    // StartCaptive moves the prop to bone 12; this brings it back to bone 17 in state 0.
    if (cGameObj* p = Ref(prop)) {
        p->AttachToBone(this, kPropBone);
        SetPropState(0);
    }
    SetAction(kModeNormal, kPose120, 0, 0);
}

void pl0045::SetDisabled(int flag)
{
    if (flag != 0)
        flags.fetch_or(kFlagDisabled);
    else
        flags.fetch_and(~kFlagDisabled);
    // The prop is a separate object, so it has to be switched along with her or it would stay
    // behind alone.
    if (cObj* p = prop.Get()) {
        if (flag != 0)
            p->Disable();
        else
            p->Enable();
    }
}

// pl0045::SeizeBy. Out: on the enemy's bone 6, scaled against its y scale
// (a scale of 0 counts as 1), action 14.
void pl0045::SeizeBy(cGameObj* enemy)
{
    if (enemy == nullptr)
        return;
    // Attached first, since the zero position and angles set below are meant as her offset from
    // the bone.
    AttachToBone(enemy, kSeizeBone);
    flags.fetch_and(~(kFlagBodyPush | kFlagBackground));
    Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    // An enemy of scale 2 gives her 0.5, so the two cancel and she keeps her normal size. Only y
    // is read and used for all three axes, which assumes an evenly scaled enemy.
    const float y = enemy->Scale().y;
    const float s = y != 0.0f ? 1.0f / y : 1.0f;
    Scale() = D3DXVECTOR4(s, s, s, 1.0f);
    captor.Set(enemy);
    // The enemy takes her as its held companion at its own update.
    CaptorHoldsCompanion(enemy, this);
    SetAction(kModeNormal, kHeldByEnemy, 0, 0);
}

void pl0045::Resume()
{
    // A live captor takes her back through the whole of SeizeBy, attachment and scale included;
    // without one she goes idle where she is.
    if (cGameObj* c = Ref(captor))
        SeizeBy(c);
    else
        SetAction(kModeNormal, kIdle, 0, 0);
}

// ---- the callers' names

void pl0045::RestoreHealth(cGameObj* child)
{
    if (pl0045* c = Of(child))
        c->RestoreHp();
}

void pl0045::ResumeIdle(cGameObj* child)
{
    if (pl0045* c = Of(child))
        c->Resume();
}

void pl0045::StartWatching(cGameObj* child, cGameObj* target)
{
    // A null target is refused here because CowerFrom would store it, and she would then cower
    // with no enemy whose hurt could release her.
    if (pl0045* c = Of(child); c != nullptr && target != nullptr)
        c->CowerFrom(target);
}

void pl0045::EndWatchPose(cGameObj* child)
{
    if (pl0045* c = Of(child))
        c->StartWait();
}

void pl0045::EnterTakenPose(cGameObj* child)
{
    if (pl0045* c = Of(child))
        c->StartCaptive();
}

void pl0045::StartCarriedBy(cGameObj* child, cGameObj* carrier)
{
    if (pl0045* c = Of(child))
        c->SeizeBy(carrier);
}

void pl0045::SetDisabledWithCompanion(cGameObj* child, int on)
{
    if (pl0045* c = Of(child))
        c->SetDisabled(on);
}

void pl0045::PlayEventMotion(cGameObj* child, const char* name, float frame)
{
    pl0045* c = Of(child);
    if (c == nullptr || name == nullptr)
        return;
    HwDebugPrint("[pl0045] event motion %s from %.0f\n", name, static_cast<double>(frame));
    // Cuts in without a blend at the given frame. Her action and step stay as they are, so the
    // next motion the action plays replaces this one.
    c->Play(name, nullptr, 0.0f, frame);
}

void pl0045::OnSwitchOut(cGameObj* child)
{
    if (pl0045* c = Of(child)) {
        c->SetDown();
        HwDebugPrint("[pl0045] switch out\n");
    }
}

void pl0045::OnSwitchBack(cGameObj* child)
{
    if (pl0045* c = Of(child)) {
        c->TakeUpPose752();
        HwDebugPrint("[pl0045] switch back\n");
    }
}

// ---- the enemies' queued writes

void pl0045::ApplyCommand(cObj& target, const ObjCommandQueue::cCommand& command, void*)
{
    pl0045* c = Of(&target);
    if (c == nullptr)
        return;
    // Bites and the held mark are only noted in a word for her update to use; the other commands
    // act at once.
    if (command.command == kCompanionBitten)
        c->bitten = 1;
    else if (command.command == kCompanionCaptiveStage)
        c->captiveStage = command.value;
    else if (command.command == kCompanionTaken)
        c->StartTaken(command.value);
    else if (command.command == kCompanionHeldByEnemy)
        c->heldByEnemy = 1;
    else if (command.command == kCompanionEnemyStrike)
        c->OnEnemyStrike();
    else if (command.command == kCompanionPartnerFinish)
        c->OnPartnerFinish(command.value);
    else if (command.command == kCompanionSeized) {
        // The enemy comes from TakeCompanionSeizer, not from the command's value. If that yields
        // nothing usable, the command is dropped.
        if (auto* enemy = dynamic_cast<cGameObj*>(TakeCompanionSeizer()))
            c->SeizeBy(enemy);
    } else if (command.command == kCompanionPlaced) {
        // Angles and matrix are both taken as given, neither derived from the other, and the
        // inverse is then rebuilt from the new matrix.
        const cCompanionPlacement p = CompanionPlacement();
        c->Position() = p.position;
        c->Angles() = p.angles;
        c->SetRotationMatrix(p.rotation);
        c->RebuildInverseRotation();
    }
}

// ---- the post phase

// pl0045::PostUpdate. Out: carried she takes the player's place; attached
// she follows the parent; the band's loop sound. (Her double takes her
// place in its own post step.)
void pl0045::PostUpdate()
{
    // The pause skips everything below, including the gauge, the expression and the loop sound.
    if (GameFlags::Test(kPauseWord, kPaused))
        return;
    StepFaceFrom();
    if (!GameFlags::Test(ObjFlags::kAppWord, kEventScene))
        MeshGroups().Apply();
    UpdatePartnerGauge();
    if (IsAttached() != 0 || held != 0) {
        // Carried, she has no parent to follow, so her placement is copied from the player before
        // the matrices are built. Merely attached, she skips the copy and UpdateAttach places her.
        if (held != 0)
            if (cGameObj* p = gPlayer) {
                Position() = p->Position();
                Angles() = p->Angles();
                SetRotationMatrix(p->RotationMatrix());
                RebuildInverseRotation();
            }
        UpdateAttach();
        UpdateMatrices();
    }
    // Either of the top two bits marks a scripted scene; UpdatePartnerGauge hides the gauge on the
    // same test.
    if ((GameFlags::Get(ObjFlags::kAppWord) & 0xc0000000u) != 0) {
        BandEffectOff();
        UpdateMatrices();
        ClearMeshState8000(0);
    }
    expression.Update();
    UpdateLoopSound();
}

// The HUD's partner gauge: her hit points and drain target, a flash when
// she was damaged, shown outside scripted scenes while she is active and
// enemies may target her.
void pl0045::UpdatePartnerGauge()
{
    HudSetPartnerGauge(maxHp, hp, drainTarget);
    if (damaged != 0)
        HudFlashPartnerGauge();
    const bool scripted = (GameFlags::Get(ObjFlags::kAppWord) & 0xc0000000u) != 0;
    HudShowPartnerGauge(!scripted && IsActive() != 0 && enemyTargetable != 0 ? 1 : 0);
}

// pl0045::UpdateFade. Out: the model alpha down by 0.1 a frame while the
// eye is within 1 unit of her or the player is bound to an enemy within 10
// units (to 0 within 5), else up; opaque in scripted scenes, the fade lock
// and event mode.
void pl0045::UpdateFade()
{
    pl0000* p = ThePlayer();
    if (p == nullptr)
        return;
    const float d2 = Hw::DistanceSq(Position(), p->Position());
    const bool near = p->IsInEnemyBoundAction() != 0 && d2 < 100.0f;
    // With the player bound at 4 units, d2 is 16 and she may fade out fully; at 7 units it is 49,
    // so she still fades but stops at EyeFade::kMin.
    const float minimum = near && d2 < 25.0f ? 0.0f : EyeFade::kMin;
    // Without a camera the distance stays huge, so the eye test cannot fade her.
    float eyeSq = 1.0e9f;
    if (const cCameraBase* camera = CameraManager::GetCurrentCamera())
        eyeSq = Hw::DistanceSq(camera->View().GetEye(), bone0Position);
    float a = EyeFade::Step(GetAlpha(), near || eyeSq < 1.0f, EyeFade::kStep, minimum);
    // Applied after the step and stored, so when the scene ends the fade starts again from opaque.
    if ((GameFlags::Get(ObjFlags::kAppWord) & EyeFade::kOpaqueBits) != 0 || mode == kModeEvent || Flag(kFadeLock))
        a = 1.0f;
    SetAlpha(a);
    if (cGameObj* pr = Ref(prop))
        pr->SetAlpha(a);
}

void pl0045::UpdateCloth()
{
    if (GameFlags::Test(kPauseWord, kClothPaused) || clothEnabled == 0)
        return;
    // The time scale is passed on so that the cloth slows down together with her motion.
    for (int k = 0; k < kCloths; ++k)
        Cloth(k)->Simulate(timeScale);
}

// Hidden by a cut-scene: the cloths start from the bones at their next step.
void pl0045::EventHide()
{
    for (int k = 0; k < kCloths; ++k)
        Cloth(k)->resetRequest = 1;
}

void pl0045::SetMeshFlag40000On()
{
    cGameObj::SetMeshFlag40000On();
    flag40000Word = 1;
    // The prop is a separate object and has to be told too. Init calls the matching Off before a
    // prop exists, hence the null test.
    if (cObj* p = prop.Get())
        p->SetMeshFlag40000On();
}

void pl0045::SetMeshFlag40000Off()
{
    cGameObj::SetMeshFlag40000Off();
    flag40000Word = 0;
    if (cObj* p = prop.Get())
        p->SetMeshFlag40000Off();
}

// pl0045::Release: the children retired, her effects and bank gone,
// gCompanion cleared.
void pl0045::Release()
{
    ReleaseChildren();
    cowerTarget.Set(nullptr);
    captor.Set(nullptr);
    // Cleared directly instead of through BandEffectOff, because the key 2 effects are killed
    // below in any case.
    bandEffectOn = 0;
    UpdateLoopSound();
    cEnemyObj::Release();
    HudClosePartnerGauge();
    EspManager::KillByKey(0, this, 0);
    EspManager::KillByKey(2, this, 0);
    // Cleared only while it still names her, so a companion that has already taken her place is
    // not lost. The same holds for gPlayerPartner.
    if (gCompanion.Get() == this)
        gCompanion.Set(nullptr);
    if (gPlayerPartner == this)
        gPlayerPartner = nullptr;
    // Comes last: the bank may go only after the effects that draw on it have been killed.
    EspManager::ReleaseBank(kId, 1);
}

// An escorting enemy's strike while it holds her: the hit, never below 1.
void pl0045::OnEnemyStrike()
{
    ++enemyStrikes;
    TakeDamage(kHitDamage, 1);
    HwDebugPrint("[pl0045] struck by the escort (%d)\n", static_cast<int>(enemyStrikes));
}

// The escort's scripted finish: she keeps its parameter for her scene.
void pl0045::OnPartnerFinish(int parameter)
{
    partnerFinish = parameter;
    HwDebugPrint("[pl0045] partner finish %d\n", parameter);
}
