// pl0046: the player's costume on a still figure, its hit intake for the
// player, the band effects, the return prompt and the fade.

#include "player/side/pl0046/pl0046.h"

#include "camera/CameraObjectRequests.h"
#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "hit/cDmgWk.h"
#include "hit/cObjHit.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/ActionPromptManager.h"
#include "hw/memory/HwHeap.h"
#include "hw/thread/HwCriticalSection.h"
#include "model/cMotion.h"
#include "obj/ObjFlags.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/PlayerSideCharacters.h"
#include "obj/RetireAfter.h"
#include "player/pl0000.h"
#include "player/side/BandLoopSound.h"
#include "player/side/SidePackFiles.h"
#include "player/side/SidePrompt.h"

#include <atomic>

namespace {

constexpr int kPauseWord = 6;
constexpr std::uint32_t kPaused = 0x20000000u;
constexpr std::uint32_t kPlayerTable = 0x10010;
constexpr int kTimeChannel = 2;
constexpr float kLookAngle = 0.6981317f;

// Null both when there is no player and when gPlayer is some other class, so callers test the
// result before using it.
pl0000* ThePlayer() { return dynamic_cast<pl0000*>(gPlayer); }

// A double asked for without a player is told once.
std::atomic<bool> gNoPlayerReported{false};

// The still pose its second motion player holds.
constexpr char kPoseLayerMotion[] = "pl0010.dat\\pl0010_910.mot";

// The costume the player wears (its own id before one is loaded).
int CostumeOf(const pl0000& p)
{
    return p.mCostumeId != 0 ? p.mCostumeId : static_cast<int>(p.objId);
}

// Variant 0 has its own pose; 1, 2 and any other value share the second one.
const char* PoseMotion(std::int32_t variant)
{
    return variant == 0 ? "pl0010.dat\\pl0010_750.mot" : "pl0010.dat\\pl0010_753.mot";
}

} // namespace

// Indexed by action number: entry 0 is kHoldAction and entry 1 is kReleasedAction, so the order
// must follow those constants.
const pl0046::Actions::Handler pl0046::kExec[kActions] = {&pl0046::ExecHold, &pl0046::ExecFade};

pl0046::pl0046(const ObjClass& cls, std::byte* storage) : cCatalogueObj<pl0000base>(cls, storage)
{
    // The three parts are looked up once and used later without null checks, so the object's class
    // must supply one of each.
    body_ = static_cast<cObjHit*>(Member(ObjMem::ObjHit, 0));
    hurt_ = static_cast<cDmgWk*>(Member(ObjMem::DmgWk, 0));
    pose_ = static_cast<cMotion*>(Member(ObjMem::Motion, 0));
}

pl0046* pl0046::Of(cObj* object)
{
    return dynamic_cast<pl0046*>(object);
}

// pl0046::Init. In: the player (its costume), the variant. Out: the
// player's model in the variant's pose, action 0; variant 2 takes the
// player's maximum and is gPlayerDouble. 0 without a player or its model.
int pl0046::Init()
{
    pl0000* p = ThePlayer();
    if (p == nullptr) {
        // exchange returns the old value, so the message is printed by the first caller alone,
        // even when several threads get here.
        if (!gNoPlayerReported.exchange(true, std::memory_order_relaxed))
            HwDebugPrint("[pl0046] no player: no double is made\n");
        return 0;
    }
    costumeId = CostumeOf(*p);
    if (pl0000::LoadCostumeModel(*this, costumeId) == 0) {
        HwDebugPrint("[pl0046] the player's costume does not load: no double is made\n");
        return 0;
    }
    UpdateMatrices();
    // The effect bank is optional: when the file is not found the figure is still made.
    if (const cSidePackFile eff = SidePackFiles::Find("pl0046", "pl0046.eff"); eff.Found())
        EspManager::RegisterBank(kId, "pl0046", eff.data, eff.size);
    LoadSoundBank();
    if (variant == 2)
        body_->SetUprightCapsule(D3DXVECTOR4(0.0f, 0.6f, 0.0f, 1.0f), 1.8f, 0.0f, -1, &hitOwner, 0, 0x10000);
    body_->weight = 9999990.0f;
    flags.fetch_and(~kFlagBodyPush);
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    previousPosition = Position();
    groundFlag = 1;
    SidePackFiles::PlayMotion(motion, PoseMotion(variant), nullptr, 0.0f, 0.0f, 1.0f, 0);
    // Advances the pose once so that the matrices rebuilt on the next line come from the motion;
    // the earlier UpdateMatrices ran before it was started.
    motion.Update();
    UpdateMatrices();
    SetAction(kModeNormal, kHoldAction, 0, 0);
    // The second motion player must be bound to this model before a motion is started on it.
    pose_->Bind(this, Hw::GetDefaultHeap());
    if (SidePackFiles::PlayMotion(*pose_, kPoseLayerMotion, nullptr, 0.0f, 0.0f, 1.0f, 0))
        pose_->Update();
    pl0000::UpdateCarrierMeshes(*this, costumeId, 0);
    cameraCooldown = cameraLookTime = 0.0f;
    cameraLookAngle = kLookAngle;
    // -1 means no band is showing. It differs from the bands 0, 1 and 2, so the first
    // UpdateBandEffects that may show one starts its effect.
    hpBand = -1;
    bandEffectOn = shown = 0;
    if (variant == 2) {
        SetHp(p->maxHp, -1);
        // Follows SetHp so that the player's current hit points replace whatever that call left in
        // hp.
        hp = p->hp;
        // From here others can find this object as the double; ExecFade and Release take the
        // reference back before the object goes away.
        gPlayerDouble.Set(this);
        hurt_->SetSphere(0, &hitOwner, 1, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 1.0f);
        hurt_->flags |= 2;
        for (int type : {401, 402, 403, 372})
            hurt_->AddRejectType(type);
    }
    return 1;
}

// pl0046::CreateChildren: the costume's part on its bone 6, as the player
// wears it.
void pl0046::CreateChildren()
{
    costumePart.Set(pl0000::ResetCostumePart(*this, costumePart.Get(), costumeId));
    cGameObj::SetMeshFlag10(1);
}

void pl0046::Dismiss()
{
    // Zero hit points also stop PreUpdate from taking hits and keep Update from copying the
    // player's value back in, so the double cannot come alive again during the fade.
    hp = 0;
    Deactivate();
    SetAction(kModeNormal, kReleasedAction, 0, 0);
    HwDebugPrint("[pl0046] dismissed\n");
}

void pl0046::DismissObject(cGameObj* character)
{
    if (pl0046* d = Of(character))
        d->Dismiss();
}

// pl0046::TakeHit: a hit outside the grace costs the player 100.
int pl0046::TakeHit()
{
    pl0000* p = ThePlayer();
    // The hit is ignored without a player, while the player is bound in an enemy's action, during
    // the grace, or when the hurt volume reports nothing.
    if (p == nullptr || p->IsInEnemyBoundAction() != 0 || noDamageTimer > 0.0f || HurtVolume().IsHit() == 0)
        return 0;
    // The grace starts before the power is looked at, so a hit without power also blocks the next
    // 60 updates, though it costs nothing and shows no effect.
    noDamageTimer = kGraceFrames;
    if (HurtVolume().power <= 0)
        return 1;
    {
        // The object manager's lock is held just for the damage; the inner braces release it
        // before the effects and sounds are started.
        HwLockGuard hold(ObjManager::Lock());
        p->ApplyDamage(kHitCost, 1);
    }
    // Asks for a camera look unless a recent hit did. The look lasts 60 updates and the cooldown
    // 300 frames scaled by time, so at normal speed a second hit after 100 frames does not restart
    // it.
    if (cameraCooldown <= 0.0f) {
        cameraCooldown = 300.0f;
        cameraLookTime = 60.0f;
        cameraLookAngle = kLookAngle;
    }
    // Judged on the hit points left by ApplyDamage: a player still alive gets the hit effect and
    // sound, otherwise the final pair is used and the band effects end.
    if (p->hp > 0) {
        EspManager::CallEffectOnObject(kId, 2, &timeScaleHandle, this, static_cast<int>(0x80000000u), this, 0);
        PlaySe(229, static_cast<int>(kPlayerTable), 1, 0);
    } else {
        EspManager::CallEffectOnObject(kId, 19, &timeScaleHandle, this, static_cast<int>(0x80000000u), this, 0);
        PlaySe(231, static_cast<int>(kPlayerTable), 1, 0);
        BandOff();
    }
    return 1;
}

void pl0046::PreUpdate()
{
    if (GameFlags::Test(kPauseWord, kPaused) || hp <= 0)
        return;
    if (variant == 2)
        TakeHit();
}

// pl0046::Update. Out: the action's frame, the band effects; variant 2
// copies the player's hit points while both live.
void pl0046::Update()
{
    if (GameFlags::Test(kPauseWord, kPaused))
        return;
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    // Counts updates, not scaled time, so slow motion does not lengthen the grace in updates.
    if (noDamageTimer > 0.0f)
        noDamageTimer -= 1.0f;
    // Set first because the action decides last: ExecHold clears the push flag again unless this
    // is an active variant 2, and ExecFade clears it in all cases.
    flags.fetch_or(kFlagBodyPush | kFlagBackground);
    previousPosition = Position();
    // The action goes before the band effects because ExecHold sets shown, which UpdateBandEffects
    // requires.
    Actions::Run(*this, kExec);
    if (variant == 2)
        UpdateBandEffects();
    if (cameraCooldown > 0.0f)
        cameraCooldown -= timeScale;
    if (cameraLookTime > 0.0f) {
        cameraLookTime -= 1.0f;
        CameraObjectRequests::AskLookAt(this, cameraLookAngle, 0);
    }
    // Copied at the end, so the band effects above used the previous update's value. Once hp has
    // reached 0 the copy stops and the double stays at 0.
    if (variant == 2)
        if (const pl0000* p = ThePlayer(); p != nullptr && hp > 0)
            hp = p->hp;
}

void pl0046::BandOff()
{
    // May be called repeatedly: the closing effect 23 plays just when the band effect was on. The
    // keys 0 and 1 killed here are the values UpdateBandEffects passes when starting effect 17 and
    // the band's own effect.
    if (bandEffectOn != 0) {
        bandEffectOn = 0;
        EspManager::KillByKey(0, this, 0);
        EspManager::CallEffectOnObject(kId, 23, &timeScaleHandle, this, static_cast<int>(0x80000000u), this, 0);
    }
    if (hpBand >= 0)
        EspManager::KillByKey(1, this, 0);
    hpBand = -1;
}

void pl0046::UpdateBandEffects()
{
    if (IsActive() == 0)
        return;
    // Integer thirds. With a maximum of 1000 the third is 333: 332 gives band 2, 333 to 665 give
    // band 1, and 666 upward gives band 0.
    const std::int32_t third = maxHp / 3;
    const std::int32_t band = hp < third ? 2 : hp < 2 * third ? 1 : 0;
    if (shown != 0 && hp > 0) {
        if (bandEffectOn == 0) {
            bandEffectOn = 1;
            EspManager::CallEffectOnObject(kId, 17, &timeScaleHandle, this, 0, this, 0);
        }
        // The effect is swapped on a change of band alone, the old one being killed first; bands
        // 0, 1 and 2 use effects 20, 21 and 22.
        if (band != hpBand) {
            EspManager::KillByKey(1, this, 0);
            hpBand = band;
            EspManager::CallEffectOnObject(kId, 20 + band, &timeScaleHandle, this, 1, this, 0);
        }
    } else {
        BandOff();
    }
}

void pl0046::ExecHold()
{
    if (variant == 2 && IsActive() != 0)
        flags.fetch_or(kFlagBodyPush);
    else
        flags.fetch_and(~kFlagBodyPush);
    // One-time start of the action. Effect 24 is attached to the player, not to this figure, and a
    // variant outside 0 to 2 keeps the motion Init started.
    if (step == 0) {
        if (variant == 2)
            if (pl0000* p = ThePlayer())
                EspManager::CallEffectOnObject(kId, 24, nullptr, p, static_cast<int>(0x80000000u), p, 0);
        if (variant >= 0 && variant <= 2)
            SidePackFiles::PlayMotion(motion, PoseMotion(variant), nullptr, 0.0f, 0.0f, timeScale, 0);
        step = 1;
    }
    motionEnded = motion.Update();
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (variant == 2)
        RequestReturnPrompt();
    // Set after the first motion step, so no band effect appears before the figure has been posed
    // by this action.
    shown = 1;
}

// The fade: inactive, 120 frames, then retired; gPlayerDouble is cleared
// before the retire (enemies read it on the workers).
void pl0046::ExecFade()
{
    flags.fetch_and(~kFlagBodyPush);
    Deactivate();
    if (step == 0) {
        timerA = kRetireFrames;
        // The fade's cue goes with the band effect it ends.
        if (bandEffectOn != 0)
            PlaySe(253, static_cast<int>(kPlayerTable), 1, 0);
        BandOff();
        // The countdown begins on the next update, since this step returns without ticking the
        // timer.
        step = 1;
        return;
    }
    if (step != 1)
        return;
    if (RetireAfter::Tick(timerA, timeScale)) {
        // Clears the reference just when it still names this figure, so a newer double is left in
        // place.
        if (gPlayerDouble.Get() == this)
            gPlayerDouble.Set(nullptr);
        RetireAfter::Finish(*this);
        step = 2;
    }
}

void pl0046::RequestReturnPrompt()
{
    pl0000* p = ThePlayer();
    // Asked again on each held update of variant 2, so the prompt request ends as soon as the
    // player may not take it or moves out of reach.
    if (p == nullptr || !side_prompt::PlayerMayTake(*p) || !side_prompt::WithinReach(*p, Position()))
        return;
    gActionPromptManager.Request(
        1, 120, 2,
        [](std::uint32_t) {
            // The player is looked up again when the callback runs instead of being captured,
            // because the one seen at request time may be gone by then.
            if (pl0000* player = ThePlayer())
                player->EnterAction400();
        },
        0);
}

void pl0046::PostUpdate()
{
    if (GameFlags::Test(kPauseWord, kPaused))
        return;
    // Done before UpdateMatrices so that the matrices are built from the companion's place of this
    // frame.
    if (variant == 1)
        FollowCompanion();
    UpdateMatrices();
    expression.Update();
    pl0000::UpdateOutfitMeshes(*this, costumeId, 0);
    side_sound::UpdateBandLoop(*this, bandEffectOn != 0, loopSound);
}

// Where the companion was set down: her place, angles and rotation, read in
// the post step (her own post step leaves her place alone while she is set
// down).
void pl0046::FollowCompanion()
{
    auto* companion = dynamic_cast<cGameObj*>(gCompanion.Get());
    if (companion == nullptr)
        return;
    Position() = companion->Position();
    Angles() = companion->Angles();
    SetRotationMatrix(companion->RotationMatrix());
    // The inverse is derived from the rotation just copied and would be stale without this.
    RebuildInverseRotation();
}

void pl0046::Release()
{
    // Also covers a release that did not pass through the fade, so gPlayerDouble does not keep
    // naming this object.
    if (gPlayerDouble.Get() == this)
        gPlayerDouble.Set(nullptr);
    if (cObj* part = costumePart.Get()) {
        part->Deactivate();
        part->Retire();
    }
    costumePart.Set(nullptr);
    // Passing false ends the band's loop whatever bandEffectOn says, since no later PostUpdate
    // will do it.
    side_sound::UpdateBandLoop(*this, false, loopSound);
    cEnemyObj::Release();
    EspManager::ReleaseBank(kId, 1);
}
