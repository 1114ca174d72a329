/*
 * A frame and the parts hung on its bones, each driven by a table of handlers picked by action,
 * where step 0 does the entry work. A part's PreUpdate takes damage; when its hp is gone, its
 * Update switches to the destroyed action, which queues a command to the frame. The frame drains
 * that queue at the start of its own Update, shakes if it stands open, then returns to opened. It
 * also drops its reference to a spent part.
 */
#include "gimmick/gm01/gm0179.h"

#include "camera/CameraManager.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/ColMeshManager.h"
#include "hit/cDmgWk.h"
#include "hit/cHitScr.h"
#include "hw/app/GameFlags.h"
#include "hw/math/HwGeometry.h"
#include "model/MotQuery.h"
#include "obj/EyeFade.h"
#include "obj/ChildFanOut.h"
#include "obj/HitEffects.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjFlags.h"
#include "obj/ObjLiveAs.h"
#include "obj/ObjManager.h"
#include "obj/ObjSoundPort.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/TargetManager.h"
#include "obj/cBankHolderObj.h"

namespace {

using FrameActions = ObjActionTable<gm0179, gm0179::kActionCount>;
using PartActions = ObjActionTable<gm017a, gm017a::kActionCount>;

constexpr const char* kOpenMotion = "gm0179.dat\\gm0179_000.mot";
constexpr const char* kCloseMotion = "gm0179.dat\\gm0179_001.mot";
constexpr const char* kShakeMotion = "gm0179.dat\\gm0179_002.mot";
constexpr std::uint32_t kShownFlags = 0x2u | 0x4u;
constexpr std::uint32_t kHitFlags = 0xeu;
constexpr std::uint32_t kPartAttrWord = 0x90;
constexpr std::uint32_t kPartVolumeFlag = 0x2;
constexpr int kPartHitBank = 1, kPartHitEffect = 40;

void ApplyFrameCommand(cObj& target, const ObjCommandQueue::cCommand& c, void*)
{
    if (c.command == gm0179::kPartBrokenCommand)
        static_cast<gm0179&>(target).OnPartBroken();
}

// A child on one of the frame's bones: its place and turn are the bone's
// (and its own turn on top), not its record's world values again.
void HangOn(cGameObj& child, gm0179& frame, int bone, const D3DXVECTOR4& turn)
{
    if (child.AttachToBone(&frame, bone) == 0)
        return;
    child.Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    child.Angles() = D3DXVECTOR4(turn.x, turn.y, turn.z, child.Angles().w);
    child.Scale() = D3DXVECTOR4(1.0f, 1.0f, 1.0f, 1.0f);
    child.UpdateMatrices();
}

} // namespace

// ---- the frame

int gm0179::Init()
{
    bank.Load(*this, kId, "gm0179", "gm0179.dat\\gm0179.eff");
    SetHp(kHitPoints, -1);
    Activate();
    flags.fetch_or(kShownFlags);
    if (LoadModelFiles(*this, "gm0179.dat\\gm0179.wmb", "gm0179.dat\\gm0179.wtb") == 0)
        return 0;
    collisionMesh = CreateCollisionFromPack(0, -1, 1);
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    SetAction(kModeNormal, kShut, 0, 0);
    if (collisionMesh != nullptr) {
        // The frame starts with attribute 0 on and 1 off; ActClosed swaps them, and not before the
        // close motion has ended.
        collisionMesh->SetAttrBitChain(0);
        collisionMesh->ClearAttrBitChain(1);
    }
    SetMeshFlag20(1);
    UpdateMatrices();
    return 1;
}

void gm0179::CreateChildren()
{
    // Variant 0 gets both parts, 1 only part B, 2 only part A, and others none.
    struct cPartPlace {
        cObjRef* slot;
        int bone;
        D3DXVECTOR4 turn;
        bool made;
    } places[] = {{&partA, kPartABone, {1.1519173f, 0.6108652f, 0.0f, 0.0f}, variant == 0 || variant == 2},
                  {&partB, kPartBBone, {1.1519173f, 0.7853982f, 0.0f, 0.0f}, variant == 0 || variant == 1}};
    for (const cPartPlace& p : places) {
        if (!p.made)
            continue;
        ObjSpawnInfo record;
        record.Init();
        record.position = Position();
        record.angles[0] = p.turn.x, record.angles[1] = p.turn.y, record.angles[2] = p.turn.z;
        auto* part = ObjLiveAs<gm017a>(ObjManager::Create(gm017a::kId, &record, -1));
        if (part == nullptr)
            continue;
        p.slot->Set(part);
        HangOn(*part, *this, p.bone, p.turn);
    }
    for (int i = 0; i < kPieces; ++i) {
        ObjSpawnInfo record;
        record.Init();
        record.variant = i;
        record.position = Position();
        record.dropItem = -1;
        cObj* made = ObjManager::Create(kPieceId, &record, -1);
        // The cast below is valid only for a game object, so one without that flag is neither kept
        // nor hung.
        if (made == nullptr || (made->flags.load() & kFlagGameObj) == 0)
            continue;
        pieces[i].Set(made);
        HangOn(static_cast<cGameObj&>(*made), *this, kPieceBone, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f));
    }
}

void gm0179::PreUpdate()
{
    Activate();
    flags.fetch_or(kHitFlags);
}

void gm0179::OnPartBroken()
{
    // A part that breaks in another action gives no shake. One that breaks during a shake starts
    // it over from step 0.
    if (action == kOpened || action == kShake)
        SetAction(kModeNormal, kShake, 0, 0);
}

// Only the reference is dropped; the part itself isn't retired here. hp is read only from a live
// part, so an empty reference is left alone.
void gm0179::ForgetSpentPart(cObjRef& part)
{
    if (const auto* p = ObjLiveAs<gm017a>(part.Get()); p != nullptr && p->hp <= 0)
        part.Clear();
}

void gm0179::Update()
{
    static constexpr FrameActions::Handler kTable[kActionCount] = {&gm0179::ActShut,   &gm0179::ActOpen,
                                                                   &gm0179::ActOpened, &gm0179::ActClose,
                                                                   &gm0179::ActClosed, &gm0179::ActShake};
    // Commands come first, so a shake they set runs in this same frame. timeScale is read before
    // the handlers, since PlayStep and Step hand it to the motion.
    ObjCommandQueue::Drain(*this, ApplyFrameCommand, nullptr);
    timeScale = timeScaleHandle.GetScale();
    FrameActions::RunEntry(*this, kTable);
    // The parts and pieces hang on their bones; a spent part is let go.
    ForgetSpentPart(partA);
    ForgetSpentPart(partB);
    UpdateMatrices();
}

void gm0179::PostUpdate()
{
    if (!ObjFlags::OthersHeld())
        UpdateMatrices();
}

void gm0179::Release()
{
    for (cObjRef& p : pieces)
        RetireChild(p);
    RetireChild(partA);
    if (cObj* b = partB.Get())
        b->Retire();
    partB.Clear();
    // The effect is killed before the bank it was started from is released.
    EspManager::KillByKey(0, this, 0);
    cGameObj::Release();
    bank.Release();
}

void gm0179::PlayStep(const char* path, float start)
{
    std::uint32_t size = 0;
    void* data = FindFile(path, &size);
    const MotFile m = data != nullptr ? MotFile::Make(data, size) : MotFile{};
    if (!m)
        return;
    // A negative start means the last frame: 60 frames give 59. The update right after Play
    // applies that pose at once, which shut, opened and closed need, as they don't step the motion
    // afterwards.
    const float at = start < 0.0f ? static_cast<float>(MotFrameCount(m) - 1) : start;
    motion.Play(m, 0.0f, at, timeScale, 0, 0);
    motion.Update();
}

// With no motion bound at all it reports the end, so the waiting actions move on instead of
// hanging.
int gm0179::Step()
{
    if (!motion.GetMotion())
        return 1;
    motion.SetSpeed(timeScale);
    return motion.Update();
}

void gm0179::ActShut()
{
    if (step == 0) {
        PlayStep(kOpenMotion, 0.0f);
        step = 1;
    }
}

void gm0179::ActOpen()
{
    if (step == 0) {
        PlayStep(kOpenMotion, 0.0f);
        step = 1;
        return;
    }
    if (Step() != 0)
        SetAction(kModeNormal, kOpened, 0, 0);
}

void gm0179::ActOpened()
{
    if (step == 0) {
        bank.Start(*this, 0);
        PlayStep(kOpenMotion, -1.0f);
        step = 1;
    }
}

void gm0179::ActClose()
{
    if (step == 0) {
        PlayStep(kCloseMotion, 0.0f);
        EspManager::KillByKey(0, this, 0);
        step = 1;
        return;
    }
    if (Step() != 0)
        SetAction(kModeNormal, kClosed, 0, 0);
}

void gm0179::ActClosed()
{
    if (step == 0) {
        PlayStep(kCloseMotion, -1.0f);
        if (collisionMesh != nullptr) {
            collisionMesh->ClearAttrBitChain(0);
            collisionMesh->SetAttrBitChain(1);
        }
        step = 1;
    }
}

void gm0179::ActShake()
{
    if (step == 0) {
        PlayStep(kShakeMotion, 0.0f);
        step = 1;
        return;
    }
    if (Step() != 0)
        SetAction(kModeNormal, kOpened, 0, 0);
}

// ---- the parts

int gm017a::Init()
{
    bank.Load(*this, kId, "gm017a", "gm017a.dat\\gm017a.eff");
    SetHp(kHitPoints, -1);
    // fetch_or returns the flags from before, so the part is added to the target list only when
    // the bit was still clear, not twice.
    if ((flags.fetch_or(kFlagTargetable) & kFlagTargetable) == 0)
        TargetManager::Add(this);
    lockOnBone = kAimBone;
    subAimBone = kAimBone;
    Activate();
    flags.fetch_or(kShownFlags);
    if (LoadModelFiles(*this, "gm017a.dat\\gm017a.wmb", "gm017a.dat\\gm017a.wtb") == 0)
        return 0;
    collisionMesh = CreateCollisionFromPack(0, -1, 1);
    if (collisionMesh != nullptr)
        collisionMesh->OrAttrWordChain(kPartAttrWord);
    LoadSoundBank();
    if (cDmgWk* v = Hurt()) {
        v->SetSphere(1, &hitOwner, kAimBone, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 1.0f);
        v->flags &= ~kPartVolumeFlag;
    }
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    bank.Start(*this, 0);
    UpdateMatrices();
    return 1;
}

void gm017a::PreUpdate()
{
    Activate();
    flags.fetch_or(kShownFlags);
    // Counts down every frame, below zero too; a hit that arrives at or below 0 sets it back to 0.
    // While it is above 0 a hit is still consumed, but does nothing.
    hitStopLength -= 1.0f;
    cDmgWk* v = Hurt();
    if (v == nullptr || (v->hit == 0 && v->IsHit() == 0))
        return;
    v->hit = 0;
    if (hitStopLength > 0.0f)
        return;
    hitStopLength = 0.0f;
    if (hp <= 0 || (v->attackType != kBreakAction && v->attackType != kWearAction))
        return;
    ApplyDamage(v->power, 0, 0);
    // Of the two attacks let through, only the break action can finish the part. With hp 5 and
    // power 10, a wear action leaves 1 however often it is repeated, and a break action leaves 0.
    if (hp < 1)
        hp = v->attackType == kBreakAction ? 0 : 1;
    if (gPlayer != nullptr && v->attacker == &gPlayer->hitOwner)
        ApplyHitStop(static_cast<std::uint32_t>(v->attackType), false);
    ::SpawnHitEffect(*this, kPartHitBank, kPartHitEffect, v->contact, v->hitDirection, 0, 0.0f);
    // With hp at 0 the hurt action doesn't get to play: Update turns it into the destroyed action
    // before the handler runs.
    SetAction(kModeNormal, kHurt, 0, 0);
}

void gm017a::Update()
{
    static constexpr PartActions::Handler kTable[kActionCount] = {
        &gm017a::ActIdle, &gm017a::ActIdle, &gm017a::ActIdle, &gm017a::ActHurt, &gm017a::ActDestroyed};
    timeScale = timeScaleHandle.GetScale();
    // The test on action makes the switch happen once; repeated every frame it would reset the
    // step and replay the cue, the effect and the command to the frame.
    if (hp <= 0 && action != kDestroyed)
        SetAction(kModeNormal, kDestroyed, 0, 0);
    PartActions::RunEntry(*this, kTable);
    UpdateFade();
    UpdateMatrices();
    flags.fetch_or(kFlagTargetable);
}

void gm017a::PostUpdate()
{
    if (!ObjFlags::OthersHeld())
        UpdateMatrices();
}

void gm017a::Release()
{
    cGameObj::Release();
    bank.Release();
}

void gm017a::ActIdle()
{
    if (step == 0)
        step = 1;
}

void gm017a::ActHurt()
{
    // Hurt lasts two updates: the cue in the first, back to idle in the second.
    if (step == 0) {
        ObjSoundPlaySeOnObject("gm017a", kCueHurt, this, -1);
        step = 1;
        return;
    }
    SetAction(kModeNormal, kIdle, 0, 0);
}

void gm017a::ActDestroyed()
{
    // Repeated every frame, outside the step test, because PreUpdate calls Activate each frame.
    ColMeshManager::SetOwnerMeshFlags(&colOwner, kMeshOffFlag);
    Deactivate();
    if (step == 0) {
        ObjSoundPlaySeOnObject("gm017a", kCueDestroyed, this, -1);
        EspManager::KillByKey(0, this, 0);
        bank.Start(*this, 1);
        counter = 0;
        // An unattached part has no frame to tell. The command is queued, not called, so the frame
        // reacts in its own Update.
        if (IsAttached() != 0)
            ObjCommandQueue::Push(GetAttachParent(), gm0179::kPartBrokenCommand, 0);
        step = 1;
    }
    ++counter;
}

void gm017a::UpdateFade()
{
    const cModelNode* bone = GetBone(0);
    if (gPlayer == nullptr || bone == nullptr)
        return;
    // A living part fades by the eye's distance to bone 0, compared squared; without a camera that
    // stays at 1.0e9. If alpha hasn't changed, the colour isn't set again. A spent part keeps its
    // last alpha and sets the colour every frame, so a change of brightness still gets through.
    if (hp > 0) {
        float distSq = 1.0e9f;
        if (const cCameraBase* camera = CameraManager::GetCurrentCamera())
            distSq = Hw::DistanceSq(camera->View().GetEye(),
                                    D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f));
        alpha = EyeFade::Step(alpha, distSq < kEyeFadeDistance * kEyeFadeDistance);
        if (alpha == appliedAlpha)
            return;
    }
    const float c = brightness;
    SetColor(c, c, EyeFade::BlueOf(c), alpha);
    appliedAlpha = alpha;
}
