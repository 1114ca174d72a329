/*
 * Turns hits on three nested capsules into damage of a structure: the outer one loses a panel, the
 * middle one collapses it and the inner one counts hits. PreUpdate reads the capsules and only
 * changes states; Update then ages the triggered parts, hides their meshes and rebuilds the
 * matrices. The part states are shared with Shake, SetSettledPose and CountStarted, which the
 * owner calls from outside and which tell resting parts from started ones. Init puts everything
 * back to the unbroken state.
 */
#include "gimmick/gm01/gm017d.h"

#include "esp/EspCallEffect.h"
#include "gimmick/gm00/gm0050.h"
#include "hit/ColMeshManager.h"
#include "hit/cDmgWk.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/cRandom.h"
#include "model/node/cModelNode.h"
#include "obj/ObjSoundPort.h"
#include "obj/catalogue/ObjClass.h"

namespace {

constexpr std::uint32_t kStairObjectFlags = 0x6;
constexpr std::uint32_t kStairVolumeFlag2 = 0x2;
constexpr int kStairSide = 1;
constexpr float kStairRadii[3] = {7.0f, 9.0f, 11.3f};
constexpr int kStairTypes[3] = {gm017d::kInnerType, gm017d::kCollapseType, gm017d::kInnerType};
constexpr float kStairStep = 0.0087266f;
// Two degrees; the random step above is half a degree.
constexpr float kStairLimit = 0.0349066f;
constexpr float kStairFrame = 1.0f / 60.0f;
constexpr const char* kStairBank = "gm017d";
constexpr const char* kStairCollapseMotion = "gm017d_104.mot";

// An angle past one limit jumps to the other instead of being clamped, so repeated shakes do not
// stick at an edge: 0.036 becomes -0.0349, while 0.03 stays.
float Bounce(float a)
{
    if (a < -kStairLimit)
        return kStairLimit;
    if (a > kStairLimit)
        return -kStairLimit;
    return a;
}

} // namespace

// The last column picks how Update treats a part: 2 and 0 tear with their own effect and cue, 1 is
// not stepped at all. The two stepped rows must stay first, since AddHits triggers indices 0 and
// 1.
const gm017d::cPartRow gm017d::kRows[kParts] = {
    {"_01", 1, 6, 2}, {"_11", 11, 12, 0}, {"_03", 3, 8, 1}, {"_02", 2, 7, 1}, {"_04", 4, 9, 1}, {"_05", 5, 10, 1},
};

cDmgWk* gm017d::Volume(int n) const
{
    return static_cast<cDmgWk*>(Member(ObjMem::DmgWk, n));
}

void gm017d::SetBoneCollision(int bone, bool on)
{
    // A model without the bone is skipped before its matrix is asked for.
    if (GetBone(bone) != nullptr)
        ColMeshManager::SetOwnerMeshEnabled(&colOwner, colOwner.GetBoneMatrix(bone), on);
}

void gm017d::StartEffect(int effect)
{
    EspManager::CallEffectOnObject(kId, effect, &timeScaleHandle, this, -1, nullptr, 0);
    HwDebugPrint("[gm017d] effect %d\n", effect);
}

int gm017d::Init()
{
    Activate();
    flags.fetch_or(kStairObjectFlags);
    if (GimmickInitModel() == 0)
        return 0;
    if (cHitScr* m = CreateCollisionFromPack(0, -1, 1))
        SetHitMesh(m);
    LoadEffectBank(kId, kStairBank);
    for (int n = 0; n < 3; ++n) {
        if (cDmgWk* v = Volume(n)) {
            v->SetCapsule(kStairSide, &hitOwner, -1, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), kStairRadii[n], 1.0f);
            v->flags &= ~kStairVolumeFlag2;
            v->AddAcceptType(kStairTypes[n]);
        }
    }
    SetBoneCollision(13, false);
    SetBoneCollision(14, false);
    SetBoneCollision(1, true);
    ShowAllMeshes();
    collapsed = panelOff = 0;
    countedHits = 0;
    // Starts full, so the very first inner hit counts without a wait.
    cooldown = kCooldown;
    for (int i = 0; i < kParts; ++i) {
        parts[i] = cPart{};
        parts[i].row = &kRows[i];
        motion.ClearChannels();
        ResetBonePose(kRows[i].bone);
        ResetBonePose(kRows[i].hinge);
    }
    UpdateMatrices();
    hingeTimerOn = 0;
    hingeTimer = 0.0f;
    SetBatchValue(1);
    return 1;
}

void gm017d::Release()
{
    cGameObj::Release();
    EspManager::KillByKey(0, nullptr, 0);
    ReleaseEffectBank();
}

void gm017d::PreUpdate()
{
    Activate();
    flags.fetch_or(kStairObjectFlags);
    if (panelOff == 0 && cPillarHit::Pending(OuterVolume())) {
        HideMeshesByName("_15");
        StartEffect(4);
        panelOff = 1;
    }
    // A collapse hit takes the whole frame: the cooldown and the inner capsule are not touched
    // until the next one.
    if (cPillarHit::Pending(CollapseVolume())) {
        Collapse();
        return;
    }
    // A counted hit sets 0, the next 89 frames drop hits, and on the 90th the value is 90 again
    // and a hit counts.
    cooldown = std::min(cooldown + 1, kCooldown);
    if (cooldown == kCooldown) {
        if (cPillarHit::Pending(InnerVolume())) {
            AddHits(1);
            cooldown = 0;
        }
    } else if (cDmgWk* v = InnerVolume()) {
        // A hit inside the cooldown is dropped, not counted later.
        v->hit = 0;
    }
}

void gm017d::AddHits(int n)
{
    countedHits += n;
    // Only the step to a total of exactly 1 starts the tearing; later hits just raise the count.
    if (countedHits != 1)
        return;
    StartEffect(2);
    for (int i = 0; i < 2; ++i)
        if (parts[i].state == kResting)
            parts[i].state = kTriggered;
    hingeTimerOn = 1;
}

void gm017d::Collapse()
{
    if (collapsed != 0)
        return;
    // Set before Shake, which tests it: during a collapse Shake moves the parts but leaves out its
    // own effect and cue.
    collapsed = 1;
    std::uint32_t size = 0;
    // Without the motion in the pack the collapse still runs its cue, effect and collision
    // changes.
    if (void* data = ownPack.FindByName(kStairCollapseMotion, &size))
        motion.Play(MotFile::Make(data, size), 5.0f, 0.0f, 1.0f, 0, 0);
    const D3DXVECTOR4 origin(0.0f, 0.0f, 0.0f, 1.0f);
    ObjSoundPlaySeAt(kStairBank, 2, &origin, 0.0f);
    SetBoneCollision(13, false);
    SetBoneCollision(14, false);
    Shake();
    StartEffect(3);
    HwDebugPrint("[gm017d] collapse\n");
}

int gm017d::CountStarted() const
{
    int n = 0;
    // Torn and gone parts count too, so the number does not fall again before Init.
    for (const cPart& p : parts)
        n += p.state != kResting ? 1 : 0;
    return n;
}

void gm017d::ResetHinges()
{
    for (const cPartRow& r : kRows)
        SetBoneCollision(r.hinge, false);
    SetBoneCollision(13, true);
}

void gm017d::StepPart(cPart& p, int effect, int cue)
{
    switch (p.state) {
    case kTriggered:
        p.timer = 0.0f;
        p.state = kCounting;
        break;
    case kCounting:
        // A fixed step: the tear takes the same frames at any time scale.
        p.timer += kStairFrame;
        // At 1/60 a call the part tears after about 90 updates.
        if (p.timer > kTearSeconds) {
            p.state = kTorn;
            HideMeshesByName(p.row->mesh);
            StartEffect(effect);
            ObjSoundPlaySeOnObject(kStairBank, cue, this, p.row->bone);
        }
        break;
    // kTorn lasts one update and then becomes kGone; the enum's numbers do not follow this order.
    case kTorn: p.state = kGone; break;
    default: break;
    }
}

void gm017d::Update()
{
    for (cPart& p : parts) {
        if (p.row->kind == 0)
            StepPart(p, 7, 3);
        else if (p.row->kind == 2)
            StepPart(p, 6, 4);
    }
    if (motion.Update() != 0)
        motion.ClearChannels();
    // At time scale 1, bone 1 loses its collision 132 updates after the first counted hit. The
    // flag stays set, so it is switched off again in each later update.
    if (hingeTimerOn != 0) {
        hingeTimer += timeScale;
        if (hingeTimer >= kHingeOffFrames)
            SetBoneCollision(1, false);
    }
    UpdateMatrices();
}

void gm017d::Shake()
{
    for (int i = 0; i < kParts; ++i) {
        // Parts that have started to break are left alone, as is part 2. The rotations add up from
        // call to call, a random walk held in by the limits.
        cModelNode* b = parts[i].state == kResting ? GetBone(kRows[i].bone) : nullptr;
        if (b == nullptr || i == 2)
            continue;
        D3DXVECTOR4& r = b->rotation;
        if (i < 2) {
            r.x = Bounce(r.x + gRandom.Signed() * kStairStep);
            r.y = Bounce(r.y + gRandom.Signed() * kStairStep);
            r.z = Bounce(r.z + gRandom.Signed() * kStairStep);
            continue;
        }
        // The remaining parts lean to one side: z is kept between -2 degrees and 0 and wraps at
        // both ends, so a z of 0.003 becomes -0.0349, and x is cleared.
        r.y = Bounce(r.y + gRandom.Signed() * kStairStep);
        r.z += gRandom.Signed() * kStairStep;
        r.x = 0.0f;
        if (r.z < -kStairLimit)
            r.z = 0.0f;
        else if (r.z > 0.0f)
            r.z = -kStairLimit;
    }
    if (collapsed == 0) {
        StartEffect(1);
        const D3DXVECTOR4 at = Position();
        ObjSoundPlaySeAt(kStairBank, 1, &at, 0.0f);
    }
}

void gm017d::SetSettledPose()
{
    struct Pose {
        int part;
        D3DXVECTOR4 rotation;
    };
    static const Pose kPoses[] = {{2, D3DXVECTOR4(0.0f, 0.0f, 0.0174533f, 0.0f)},
                                  {4, D3DXVECTOR4(0.0f, 0.0f, -0.0261799f, 0.0f)},
                                  {3, D3DXVECTOR4(-0.0174533f, 0.0f, 0.0174533f, 0.0f)},
                                  {5, D3DXVECTOR4(-0.0174533f, 0.0f, 0.0f, 0.0f)}};
    // The pose is assigned, not added, so it replaces whatever Shake built up. Parts 0 and 1 have
    // no entry and keep their rotation.
    for (const Pose& p : kPoses) {
        cModelNode* b = parts[p.part].state == kResting ? GetBone(kRows[p.part].bone) : nullptr;
        if (b == nullptr)
            continue;
        b->rotation = p.rotation;
        if (p.part == 2)
            b->translation.y = -0.05f;
    }
    const D3DXVECTOR4 at(-193.28f, -16.17f, -0.79f, 1.0f);
    ObjSoundPlaySeAt(kStairBank, 2, &at, 0.0f);
    StartEffect(5);
}
