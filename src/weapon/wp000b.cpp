/*
 * Plays a weapon's motions by code and keeps a ring of its recent bone matrices, from which two
 * afterimage objects take older poses. SetMotion sets the mesh form, the held bones and the
 * afterimage flag from a table row. Update then advances the motion, counts the afterimage timer
 * down and blends the holder's requests in. PostUpdate places the weapon, records the finished
 * pose and shows the chosen mesh. Each afterimage reads the flag and the ring through its owner
 * reference and stays inactive when there is nothing to show.
 */
#include "weapon/wp000b.h"

#include "esp/EspCallEffect.h"
#include "hw/app/GameFlags.h"
#include "model/cCloth.h"
#include "model/cModelMesh.h"
#include "obj/Player.h"
#include "state/GameProgress.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr std::uint32_t kPackAb = 0x300ab, kAfterimageId = 0x3000c, kWp000eId = 0x3000e;
constexpr float kHeldTimer = 999.0f, kTimer = 60.0f;
constexpr int kStretchBone = 5, kWp000bUvMesh = 2, kHiddenMesh = 7;
// Indexed by the mesh form of the motion code: form 0 shows mesh 0, form 1 mesh 8 and form 2 mesh
// 9.
constexpr int kFormMeshes[3] = {0, 8, 9};
// The first cloth measures its scale on bone 23 (points and spheres), along z.
constexpr std::uint32_t kClothScaleBone = 23, kClothScaleAxis = 2;
constexpr float kUvStep = 0.02f;
// The afterimages: delay and maximum alpha.
constexpr std::uint32_t kAfterimageDelays[2] = {4, 8};
constexpr float kAfterimageAlphas[2] = {0.6f, 0.3f};
// GameFlags word 2 bits 30 and 31 hide the afterimages.
constexpr std::uint32_t kHideAfterimages = 0xc0000000u;
constexpr std::uint32_t kAfterimageDrawFlag = 0x2;
// The prop shows after progress flag 0; from flag 4 on not with foot weapon 8.
constexpr int kWp000bPropFlag = 0, kFootCheckFlag = 4, kBarredFoot = 8;

// One motion code: motion number (wp000b_NNN.mot, hex), its sequence, the
// timer it sets (0: keeps it), the afterimages, the mesh form and the
// effect started through the motion's handle (-1: none).
struct cWp000bCode {
    // Codes may share a motion and differ in the rest: 16 and 22 both play 0x204, but 16 starts
    // effect 18 while 22 shows form 1.
    std::uint16_t number;
    bool seq;
    // Counted in frames at time scale 1. The 999 of codes 7 and 8 in practice leaves the end to
    // the motion, since Update zeroes the timer when the motion ends.
    float timer;
    bool afterimages;
    std::uint8_t form;
    std::int8_t effect;
};
// clang-format off
constexpr cWp000bCode kCodes[wp000b::kMotionCodes] = {
    {0x000, false, 0, false, 0, -1},      {0x001, false, kTimer, false, 0, -1}, {0x004, false, kTimer, false, 0, -1},
    {0x005, false, kTimer, false, 0, -1}, {0x100, false, kTimer, false, 0, -1}, {0x100, false, kTimer, false, 0, -1},
    {0x100, false, kTimer, false, 0, -1}, {0x20b, false, kHeldTimer, true, 0, -1}, {0x20c, false, kHeldTimer, true, 0, -1},
    {0x20d, false, kTimer, true, 0, -1},  {0x002, true, 0, false, 0, -1},     {0x003, false, 0, false, 0, -1},
    {0x002, true, 0, false, 0, -1},       {0x200, false, kTimer, false, 0, 17}, {0x201, true, 0, false, 0, -1},
    {0x202, false, 0, false, 0, -1},      {0x204, false, 0, false, 0, 18},    {0x205, false, 0, false, 0, -1},
    {0x207, false, 0, false, 0, -1},      {0x208, false, 0, false, 0, -1},    {0x20e, false, 0, false, 0, -1},
    {0x006, false, 0, false, 0, -1},      {0x204, false, 0, false, 1, -1},    {0x20f, false, 0, false, 0, -1},
    {0x210, false, 0, false, 2, -1},      {0x211, false, 0, false, 2, -1},    {0x212, false, 0, false, 2, -1},
};
// clang-format on

} // namespace

cCloth* wp000b::Cloth(int n) const
{
    return static_cast<cCloth*>(Member(ObjMem::Cloth, n));
}

void wp000b::HoldBones(bool hold)
{
    // Bones 23 to 33 are the same range for both directions. Letting go clears the flag alone and
    // leaves the zeroed translation as it is.
    for (int b = kHeldFirst; b <= kHeldLast; ++b) {
        cModelNode* node = GetBone(b);
        if (node == nullptr)
            continue;
        if (hold) {
            node->flags |= kHeldBone;
            node->translation = D3DXVECTOR4(0.0f, 0.0f, 0.0f, node->translation.w);
        } else {
            node->flags &= ~kHeldBone;
        }
    }
}

int wp000b::Init()
{
    if (objId != 0x3000b && objId != 0x30024)
        return 0;
    if (LoadIdModel(*this, "wp000b") == 0)
        return 0;
    if (objId == 0x3000b)
        RegisterEffectBank(0x3000b, "wp000b", "wp000b.dat\\wp000b.eff");
    else
        RegisterEffectBank(0x30024, "wp0024", "wp0024.dat\\wp0024.eff");
    gunKind = 4;
    // The same state that SetMotion gives code 0, so the first cloth can step before any code is
    // set.
    pinned = 1;
    HoldBones(true);
    SetAllBoneFlags(cModelNode::kScaleCompensation);
    SetMeshFlag10(1);
    SetDrawLayer(kOwnLayer);
    SetLightMask(kOwnSortKey);
    glowFlag = 0;
    motionEnded = 0;
    historyIndex = 0;
    afterimageFlag = 0;
    meshForm = 0;
    afterimageTimer = 0.0f;
    // Until the ring has filled, PoseAgo can return a slot that was never recorded; identity keeps
    // its matrices defined.
    for (auto& slot : poses)
        for (D3DXMATRIX& m : slot)
            D3DXMatrixIdentity(&m);
    BindTimeChannel();
    return 1;
}

void wp000b::CreateChildren()
{
    packA.Set(CreateChild(kPackAb));
    PlayPackMotion("wp00ab.dat\\wp000b_000.mot", nullptr, 0.0f, 1.0f);
    motion.Update();
    std::uint32_t wmbSize = 0, wtbSize = 0;
    // Both afterimages are built from this one pair of files, so it is looked up once before the
    // loop.
    const void* wmb = PackFile("wp00ab.dat\\wp000c.wmb", &wmbSize);
    const void* wtb = PackFile("wp00ab.dat\\wp000c.wtb", &wtbSize);
    for (int i = 0; i < 2; ++i) {
        auto* image = dynamic_cast<wp000c*>(CreateChild(kAfterimageId));
        // The cast also gives null when no child was created, and the delay is set just after a
        // successful SetUp. The nearer image trails by 4 frames at alpha 0.6, the farther by 8 at
        // 0.3.
        if (image != nullptr && image->SetUp(this, wmb, wmbSize, wtb, wtbSize) != 0)
            image->SetDelay(kAfterimageDelays[i], kAfterimageAlphas[i]);
        afterimages[i].Set(image);
    }
    CreateChildProp(kWp000eId);
    char path[kPathSize];
    for (int c = 0; c < 3; ++c) {
        cCloth* cloth = Cloth(c);
        if (cloth == nullptr)
            continue;
        std::snprintf(path, sizeof path, "wp00ab.dat\\wp000b_0_%d.clp", c);
        std::uint32_t size = 0;
        cloth->LoadClp(PackFile(path, &size), size, this, this, kClothWeight);
    }
    if (cCloth* first = Cloth(0)) {
        first->scaleBone = first->sphereScaleBone = kClothScaleBone;
        first->scaleAxis = kClothScaleAxis;
    }
}

// Starts the motion of a code after undoing what the previous code set up. Update also calls it
// with 0 when a motion has ended and autoReturn is set.
void wp000b::SetMotion(int code)
{
    LogMotionCode(code);
    // The holder's blend is dropped on each call, so workC and the weight records have to be set
    // after SetMotion, not before.
    workA = workB = 0;
    weightRecords[0] = weightRecords[1] = nullptr;
    workC = 0.0f;
    pinned = 0;
    // All bones are let go first, and code 0 alone holds them again below.
    HoldBones(false);
    meshForm = 0;
    afterimageFlag = 0;
    if (code >= 0 && code < kMotionCodes) {
        const cWp000bCode& c = kCodes[code];
        char mot[kPathSize], seq[kPathSize];
        std::snprintf(mot, sizeof mot, "wp00ab.dat\\wp000b_%03x.mot", c.number);
        std::snprintf(seq, sizeof seq, "wp00ab.dat\\wp000b_%03x_0.seq", c.number);
        PlayPackMotion(mot, c.seq ? seq : nullptr, 0.0f, timeScale);
        if (code == 0) {
            pinned = 1;
            HoldBones(true);
        }
        // A row with 0 leaves the old timer running, but nothing shows: after code 7, code 10
        // keeps the rest of the 999 while the flag is already cleared.
        if (c.timer > 0.0f)
            afterimageTimer = c.timer;
        if (c.afterimages)
            afterimageFlag = 1;
        meshForm = c.form;
        if (c.effect >= 0)
            EspManager::CallEffectOnHandle(&motionEffect, effectOwner, c.effect, &timeScaleHandle, this, -1, nullptr,
                                           0);
    }
    // Stored even for a code outside the table, which plays no new motion but still resets the
    // state above.
    motionCode = code;
    motionEnded = 0;
}

void wp000b::PreUpdate()
{
    if (IsPlayerPaused() != 0)
        return;
    if (IsActive() != 0) {
        // Id 0x30024 has no glow, so its flag stays 0 and the kill below is not reached for it.
        if (glowFlag == 0 && objId == 0x3000b) {
            EspManager::CallEffectOnObject(effectOwner, 0, &timeScaleHandle, this, 0, this, 0);
            glowFlag = 1;
        }
    } else if (glowFlag != 0) {
        glowFlag = 0;
        EspManager::KillByKey(0, this, 0);
    }
}

// The motion frame. Inputs: the ended motion, autoReturn, the timer, the
// holder's stretch request (workE) and blend (workC with its two weight
// records). Outputs: the pose, the afterimage flag, bone 5's stretch and
// the two weights.
void wp000b::Update()
{
    if (IsPlayerPaused() != 0)
        return;
    timeScale = timeScaleHandle.GetScale();
    // Uses the end found on the previous frame. Going through SetMotion also holds the bones again
    // and clears the blend.
    if (motionEnded != 0 && autoReturn != 0) {
        meshForm = 0;
        SetMotion(0);
    }
    motion.SetSpeed(timeScale);
    // An invalid motion is not advanced and counts as not ended.
    motionEnded = motion.GetMotion().IsValid() && motion.Update() != 0 ? 1 : 0;
    autoReturn = 1;
    if (motionEnded != 0) {
        afterimageFlag = 0;
        afterimageTimer = 0.0f;
    }
    // The flag falls on the frame after the timer has run out, since the timer is tested before it
    // is reduced.
    if (afterimageTimer > 0.0f)
        afterimageTimer -= timeScale;
    else
        afterimageFlag = 0;
    // Eases towards the holder's request: from 1.0, a request of 2.0 gives 1.3, and without
    // another request the next frame gives 1.21.
    workD = workD * 0.7f + workE * 0.3f;
    // Done after motion.Update so that the stretch multiplies this frame's pose.
    if (cModelNode* bone = GetBone(kStretchBone))
        bone->scale.z *= workD;
    // Back to no stretch; the holder has to ask again each frame.
    workE = 1.0f;
    workC = std::clamp(workC, -1.0f, 1.0f);
    // One signed blend feeds two weights, of which at least one is 0: workC -0.4 gives 0 and 0.4.
    const float weights[2] = {workC >= 0.0f ? workC : 0.0f, workC >= 0.0f ? 0.0f : -workC};
    for (int i = 0; i < 2; ++i)
        if (weightRecords[i] != nullptr)
            weightRecords[i][1] = weights[i];
}

void wp000b::RecordPose()
{
    // Advances before writing, so historyIndex names the newest slot. The first record after Init
    // goes to slot 1, and slot 9 is followed by slot 0.
    historyIndex = historyIndex >= kHistorySlots - 1 ? 0 : historyIndex + 1;
    D3DXMATRIX* slot = poses[historyIndex];
    const int count = std::min(GetBoneCount(), kHistoryBones);
    for (int i = 0; i < count; ++i) {
        const cModelNode* node = GetBoneAt(i);
        if (node == nullptr)
            break;
        slot[i] = node->world;
    }
}

const D3DXMATRIX* wp000b::PoseAgo(std::uint32_t delay) const
{
    if (delay >= kHistorySlots)
        return nullptr;
    // The index is unsigned, so the subtraction is done on signed values. With the newest slot at
    // 2, a delay of 4 gives -2 and wraps to slot 8; a delay of 0 is the newest pose.
    int slot = static_cast<int>(historyIndex) - static_cast<int>(delay);
    if (slot < 0)
        slot += kHistorySlots;
    return poses[slot];
}

void wp000b::ShowMeshForm()
{
    for (int m : kFormMeshes)
        HideMesh(m);
    // A set workH hides all three form meshes for this one frame. A form above 2 is taken as 2,
    // which keeps the index inside the table.
    if (workH == 0)
        ShowMesh(kFormMeshes[std::min<std::uint32_t>(meshForm, 2)]);
    workH = 0;
    HideMesh(kHiddenMesh);
}

void wp000b::PostUpdate()
{
    if (IsPlayerPaused() != 0)
        return;
    StopWithHolder();
    if (IsActive() != 0) {
        FollowHolderBone();
        uvOffset[1] += kUvStep;
        if (uvOffset[1] > 1.0f)
            uvOffset[1] -= 1.0f;
        if (cModelMesh* mesh = GetMesh(kWp000bUvMesh))
            mesh->SetUvScroll(uvOffset[0], uvOffset[1]);
    }
    bool show = ChildPropMayShow(kWp000bPropFlag) != 0;
    // The foot weapon is looked up just when the prop may show, a player exists, and either the
    // progress flag or the app bit is set.
    if (show && gPlayer != nullptr &&
        (IsProgressFlagSet(kFootCheckFlag) != 0 || GameFlags::Test(kAppWord, kPropAppBit)))
        show = gGameProgress.weaponSets.GetActiveWeapon(1) != kBarredFoot;
    ShowChildProp(childProp, show, false);
    // Follows FollowHolderBone so that the ring holds the placed matrices. It also runs while the
    // weapon is inactive, which keeps one slot equal to one unpaused frame.
    RecordPose();
    ShowMeshForm();
    // Unlike uvOffset, this pair follows the time scale and moves on while the weapon is inactive.
    meshUv[1] += kUvStep * timeScale;
    if (meshUv[1] > 1.0f)
        meshUv[1] -= 1.0f;
    if (cModelMesh* mesh = GetMesh(kWp000bUvMesh))
        mesh->SetUvPair2(meshUv[0], meshUv[1]);
}

void wp000b::UpdateCloth()
{
    if (IsPlayerPaused() != 0 || clothEnabled == 0 || IsActive() == 0)
        return;
    // The first cloth steps just while the bones are held, which after SetMotion means code 0; the
    // other two step under every code.
    for (int c = 0; c < 3; ++c)
        if (cCloth* cloth = Cloth(c); cloth != nullptr && (c != 0 || pinned != 0))
            cloth->Simulate(timeScale);
}

void wp000b::PlaySpecialEffect()
{
    EspManager::CallEffectOnObject(effectOwner, 128, &timeScaleHandle, this, -1, nullptr, 0);
}

void wp000b::Release()
{
    // The afterimages read this weapon through their owner reference, so they are dropped before
    // the base class releases it.
    for (cObjRef& image : afterimages)
        DropChild(image);
    cPropWeapon::Release();
}

int wp000c::Init()
{
    delay = 5;
    alpha = 0.0f;
    maxAlpha = 0.5f;
    return 1;
}

int wp000c::SetUp(wp000b* newOwner, const void* wmb, std::size_t wmbSize, const void* wtb, std::size_t wtbSize)
{
    owner.Set(newOwner);
    // On failure the object is retired and the owner forgotten, which makes PostUpdate return
    // early.
    if (wmb == nullptr || cObjMot::LoadModel(wmb, wmbSize, wtb, wtbSize) == 0) {
        Retire();
        owner.Clear();
        return 0;
    }
    for (int m = 0; m < GetMeshCount(); ++m)
        if (cModelMesh* mesh = GetMesh(m))
            mesh->SetFlags(kAfterimageDrawFlag, 1);
    return 1;
}

void wp000c::SetDelay(std::uint32_t frames, float newMaxAlpha)
{
    // The limit is wider than the owner's ring of ten slots: from a delay of 10 on, PoseAgo
    // answers null and the image stays hidden.
    delay = std::min(frames, kMaxDelay);
    maxAlpha = newMaxAlpha;
}

// Shows the owner's pose of `delay` frames ago while the owner shows its
// afterimages; the fade-in happens once.
void wp000c::PostUpdate()
{
    // Inactive is the default of each frame, so every early return below leaves the image hidden.
    Deactivate();
    auto* from = dynamic_cast<wp000b*>(owner.Get());
    if (from == nullptr || from->IsActive() == 0 || from->afterimageFlag == 0)
        return;
    const D3DXMATRIX* pose = from->PoseAgo(delay);
    if (pose == nullptr)
        return;
    const int count = std::min(GetBoneCount(), wp000b::kHistoryBones);
    for (int i = 0; i < count; ++i) {
        cModelNode* node = GetBoneAt(i);
        if (node == nullptr)
            break;
        // World matrices are copied straight from the ring, bone by bone, so both models must list
        // their bones in the same order.
        node->world = pose[i];
    }
    if (GameFlags::Test(cPlayerWeapon::kAppWord, kHideAfterimages))
        return;
    Activate();
    // Alpha is not reset when the image hides. It rises from 0 over about six shown frames to 0.6,
    // or three to 0.3, and later showings start at that value.
    alpha = std::min(alpha + kAlphaStep, maxAlpha);
    SetColor(1.0f, 1.0f, 1.0f, alpha);
}
