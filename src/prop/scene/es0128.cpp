/*
 * Shows one of a prop's mesh sets and, when the prop is hittable, switches it between an idle and
 * a recoil motion. PreUpdate looks for a hit and sets the action, Update plays it, and the end of
 * the recoil motion brings idle back. hitStopLength links the two: Recoil sets it, Update counts
 * it down, and PreUpdate ignores hits until it has run out.
 */
#include "prop/scene/es0128.h"

#include "file/FileRegistry.h"
#include "hw/debug/HwDebug.h"
#include "obj/HitEffects.h"
#include "sound/SoundApi.h"

#include <atomic>

namespace {

constexpr char kSoundBank[] = "es014f.dat\\es0128.sdx";
constexpr std::int32_t kSoundKind = 2;
constexpr char kIdleMotion[] = "es014f.dat\\es0128_000.mot";
constexpr char kRecoilMotions[2][28] = {"es014f.dat\\es0128_001.mot", "es014f.dat\\es0128_002.mot"};
constexpr float kIdleBlend = 2.0f, kRecoilBlend = 3.0f;
constexpr int kHurtSide = 3;
constexpr float kHurtRadius = 1.8f;
constexpr int kRecoilCue = 7;

std::atomic<std::uint32_t> gShownGroups{0};
std::atomic<int> gShows{0};

// The cue of an attack's group.
int GroupCue(int group)
{
    switch (group) {
    case 1: return 3;
    case 4:
    case 6: return 4;
    case 5: return 5;
    default: return 2;
    }
}

} // namespace

std::uint32_t es0128::MeshSetGroups(int set)
{
    switch (set) {
    case 0: return 0x0f;
    case 1: return 0x73;
    case 2: return 0x181;
    default: return 0;
    }
}

void es0128::ShowMeshSet(int variant)
{
    HideAllMeshes();
    const std::uint32_t groups = MeshSetGroups(variant);
    // Bounded by the 32 bits of the mask and by the model's mesh count, so a bit without a mesh is
    // skipped.
    for (int i = 0; i < 32 && i < GetMeshCount(); ++i)
        if ((groups >> i & 1u) != 0)
            ShowMesh(i);
}

void es0128::ShowMeshSet(cGameObj* prop, int set)
{
    if (prop == nullptr)
        return;
    gShownGroups.store(MeshSetGroups(set));
    if (auto* p = dynamic_cast<es0128*>(prop))
        p->ShowMeshSet(set);
}

void es0128::PlayShow(cGameObj* prop)
{
    if (prop == nullptr)
        return;
    gShows.fetch_add(1);
    HwDebugPrint("[es0128] show\n");
}

std::uint32_t es0128::ShownGroups()
{
    return gShownGroups.load();
}

int es0128::Shows()
{
    return gShows.load();
}

void es0128::OnStateCommand(int value)
{
    if (value >= 0 && value <= 2)
        ShowMeshSet(value);
}

int es0128::Init()
{
    if (InitModel() == 0)
        return 0;
    std::uint32_t size = 0;
    // A missing sound bank is only reported; the prop is still set up.
    if (void* data = FindFile(kSoundBank, &size); data == nullptr || SoundRegisterBank(data, size, kSoundKind) == 0)
        HwDebugPrint("[es0128] no cue bank %s\n", kSoundBank);
    SetName("es0128");
    SetMeshFlag10(1);
    mesh = CreateCollisionFromPack(0, -1, 1);
    ShowMeshSet(variant);
    hittable = spawnWordA == 0 ? 1 : 0;
    hurt.SetCapsuleTwoBones(kHurtSide, &hitOwner, 0, D3DXVECTOR4(0.0f, -1.0f, kHurtRadius, 1.0f), kHurtRadius, 0,
                            D3DXVECTOR4(0.0f, -1.0f, -kHurtRadius, 1.0f));
    UpdateMatrices();
    return 1;
}

void es0128::PreUpdate()
{
    if (hittable == 0 || hitStopLength > 0.0f || hurt.IsHit() == 0)
        return;
    SpawnPropHitEffect(*this, hurt.attackType, hurt.contact, hurt.hitDirection);
    PlaySe(GroupCue(GetPlayerActionGroup(static_cast<std::uint32_t>(hurt.attackType))), -1, 0.0f);
    SetAction(0, kHit, 0, 0);
}

void es0128::Update()
{
    // A prop that cannot be hit plays no motion, not even idle; only its matrices are updated.
    if (hittable == 0)
        return;
    if (hitStopLength > 0.0f)
        hitStopLength -= 1.0f;
    if (action == kIdle)
        Idle();
    else if (action == kHit)
        Recoil();
}

void es0128::Idle()
{
    if (step == 0) {
        PlayMotionFile(kIdleMotion, kIdleBlend);
        step = 1;
    } else if (step == 1) {
        motion.Update();
    }
}

void es0128::Recoil()
{
    if (step == 0) {
        PlayMotionFile(kRecoilMotions[random.RangeFloat(0.0f, 1.0f) < 0.5f ? 0 : 1], kRecoilBlend);
        PlaySe(kRecoilCue, -1, 0.0f);
        step = 1;
        // Set to 5 here and lowered from the next update on, so the next five PreUpdates ignore
        // hits. A later hit can interrupt a recoil that is still playing.
        hitStopLength = kHitStopFrames;
    }
    // Runs in the starting update too, whereas Idle first advances its motion one update after
    // starting it.
    if (motion.Update() != 0)
        SetAction(0, kIdle, 0, 0);
}

void es0128::PostUpdate()
{
    UpdateMatrices();
}
