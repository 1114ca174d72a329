// em0305: the mount with its held weapon, on em0300's bone 6 or a face's
// bone 50. Its face shows it broken and revives it through its queue.

#include "enemy/em0300.h"

#include "enemy/common/PartFrame.h"
#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "hw/app/GameFlags.h"
#include "model/cAddMotion.h"
#include "model/node/cModelNode.h"
#include "obj/catalogue/ObjMemberRecords.h"
#include "obj/ChildFanOut.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "weapon/cHeldWeapon.h"

namespace {

constexpr int kSceneWord = 6;
constexpr std::uint32_t kHalt = 0x20000000u;
constexpr int kWeaponBone = 1;
constexpr float kWeaponScale = 8.0f;
constexpr float kIdleBlend = 10.0f;
// Effects of em0300's bank on the mount: its glow (at Init and once
// revived) and the revival's.
constexpr int kGlowEffect = 4, kReviveEffect = 27;

bool Halted()
{
    return GameFlags::Test(kSceneWord, kHalt);
}

void MountEffect(em0305& m, int effect)
{
    if (EspManager::HasBank(em0300::kOwner) != 0)
        EspManager::CallEffectOnObject(em0300::kOwner, effect, &m.timeScaleHandle, &m, 0, &m, 0);
}

} // namespace

const MotionNames& em0305::Motions()
{
    static const MotionNames names("em0305.dat", "em0305", "em0305");
    return names;
}

// Only variants 2 and 3 have an idle of their own; every other value, 0 included, gets 0x001.
int em0305::IdleOf(int v)
{
    return v == 2 ? 0x002 : v == 3 ? 0x003 : 0x001;
}

em0305::em0305(const ObjClass& cls, std::byte* storage) : cCatalogueObj<MotionTablePart>(cls, storage)
{
    flinchLayer_ = static_cast<cAddMotion*>(Member(ObjMem::AddMotion, 0));
}

int em0305::Init()
{
    if (PartFrame::LoadPart(*this, "em0305") == 0)
        return 0;
    UpdateMatrices();
    // Must come before PlayMotion, which passes timeScale on to the motion it starts.
    timeScale = timeScaleHandle.SetChannel(2);
    // Started with no blend, so the idle that PlayMotion(0) starts next has a pose to blend from.
    // Variant 0 stands in 0x000 and eases into 0x001; variants 1 to 3 use the same motion for
    // both.
    if (const MotFile pose = Motions().FindMotion(variant == 0 ? 0x000 : IdleOf(variant)))
        motion.Play(pose, 0.0f, 0.0f, 1.0f, 0, 0);
    PlayMotion(0);
    motion.Update();
    cModel::SetMeshFlag2(1);
    SetBatchValue(1);
    SetDrawLayer(8);
    SetSortKey(8);
    SetAllBoneFlags(cModelNode::kScaleCompensation);
    SetMeshFlag8(0);
    meshGroup = 0;
    reviveTimer = 0.0f;
    if (flinchLayer_ != nullptr)
        flinchLayer_->Init(this);
    flinchPlaying = 0;
    ApplyMeshGroup();
    MountEffect(*this, kGlowEffect);
    return 1;
}

void em0305::CreateChildren()
{
    if (variant < 1 || variant > 3)
        return;
    ObjSpawnInfo record;
    if (cObj* w = ObjManager::Create(kWeapon, &record, -1)) {
        if (auto* held = dynamic_cast<cHeldWeapon*>(w)) {
            held->AttachTo(this, kWeaponBone);
            held->Scale() = D3DXVECTOR4(kWeaponScale, kWeaponScale, kWeaponScale, 1.0f);
            held->followActivity = 1;
        }
        // Kept even when the cast above fails, so Release and SetDisabled still reach the object.
        weapon.Set(w);
    }
}

void em0305::SetDisabled(int on)
{
    FanOut(weapon).SetDisabled(*this, on);
}

void em0305::Release()
{
    RetireChild(weapon);
    MotionTablePart::Release();
}

// Kind 1 plays 0x010 and any other kind plays the idle, but motionNumber keeps the kind as given.
// Clearing endWord stops the end of the previous motion from cutting this one short in the next
// Update.
void em0305::PlayMotion(int kind)
{
    const int code = kind == 1 ? 0x010 : IdleOf(variant);
    motionNumber = kind;
    endWord = 0;
    playedCode = code;
    if (const MotFile m = Motions().FindMotion(code))
        motion.Play(m, kIdleBlend, 0.0f, timeScale, 0, 0);
}

// Zeroing reviveTimer also cancels a revival under way; otherwise Update would bring the whole
// mesh back when the countdown ran out.
void em0305::ShowBroken()
{
    meshGroup = 1;
    reviveTimer = 0.0f;
    EspManager::KillByKey(0, this, 0);
}

// Only starts the countdown and its effect. The broken meshes stay until Update sees the timer
// reach 0.
void em0305::StartRevive()
{
    reviveTimer = kReviveFrames;
    MountEffect(*this, kReviveEffect);
}

void em0305::PlayFlinch(int kind)
{
    ++flinches;
    if (flinchLayer_ != nullptr)
        if (const MotFile m = Motions().FindMotion(kind == 1 ? 0x021 : 0x020))
            flinchLayer_->Play(m, 0.0f, 1.0f, 0);
    flinchPlaying = 1;
}

// A motion number is the low 16 bits of the value, read as signed: 0x0001ffff gives -1, which
// PlayMotion treats as idle. A mount command with any value other than kBroken or kRevive does
// nothing.
void em0305::ApplyCommand(std::int32_t command, std::int32_t value)
{
    if (command == Em0300Commands::kFlinch)
        PlayFlinch(value);
    else if (command == Em0300Commands::kMotion)
        PlayMotion(static_cast<std::int16_t>(value & 0xffff));
    else if (command == kCmdMount && value == kBroken)
        ShowBroken();
    else if (command == kCmdMount && value == kRevive)
        StartRevive();
}

// Mesh 0 shows in both states. Group 0 adds mesh 1; any other group swaps it for meshes 2 and 3.
void em0305::ApplyMeshGroup()
{
    ShowMesh(0);
    if (meshGroup == 0) {
        ShowMesh(1);
        HideMesh(2);
        HideMesh(3);
    } else {
        HideMesh(1);
        ShowMesh(2);
        ShowMesh(3);
    }
}

void em0305::Update()
{
    // Queued commands are not drained while halted, and neither the motions nor the revive timer
    // advance.
    if (Halted())
        return;
    PartFrame::DrainCommands(*this);
    PartFrame::FollowParent(*this);
    // endWord still holds the result of the previous update here, so a finished one-off motion
    // gives way to the idle one update later. An idle that ends is not restarted, as its
    // motionNumber is 0.
    if (endWord != 0 && motionNumber != 0)
        PlayMotion(0);
    endWord = motion.Update() != 0 ? 1 : 0;
    if (flinchPlaying != 0 && (flinchLayer_ == nullptr || flinchLayer_->Update() != 0))
        flinchPlaying = 0;
    // Counts in scaled time: at a timeScale of 0.5 the revival takes twice as many updates. A
    // timer of 0 means that no revival is running.
    if (reviveTimer > 0.0f) {
        reviveTimer -= timeScale;
        if (reviveTimer <= 0.0f) {
            reviveTimer = 0.0f;
            meshGroup = 0;
            MountEffect(*this, kGlowEffect);
        }
    }
    ObjFireSeqEvents(*this);
    UpdateMatrices();
}

void em0305::PostUpdate()
{
    if (Halted() || PartFrame::OffByFlag(*this, kId))
        return;
    ApplyMeshGroup();
    PartFrame::ActiveAsParent(*this);
}
