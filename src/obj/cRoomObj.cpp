/*
 * Ties a stage object's model, collision mesh, effect bank, sounds and fade together. Both loaders
 * clear the bank, mesh and fade mode, make the name, and then end in FinishInit, since the sound
 * bank goes by that name. Later the collision flag decides whether fades run, and the mesh
 * switches do nothing without a mesh. The effect bank is held by owner id, 0 meaning none, until
 * Release.
 */
#include "obj/cRoomObj.h"

#include "file/FileManager.h"
#include "file/ObjectId.h"
#include "hit/ColGroupSets.h"
#include "hit/cHitScr.h"
#include "hw/app/GameFlags.h"
#include "model/MotFile.h"
#include "model/MotQuery.h"
#include "obj/ObjCameraPort.h"
#include "obj/ObjEffectPort.h"
#include "obj/ObjFlags.h"
#include "obj/ObjSoundPort.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr const char* kCorePack = "core.dat";
constexpr const char* kSharedModel = "et0000.wmb";
constexpr const char* kSharedTextures = "et0000.wtb";

} // namespace

// A failed load (0) stops here, before the time channel, sound bank or stage flag is set up.
int cRoomObj::FinishInit(int loaded)
{
    if (loaded == 0)
        return 0;
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    LoadSoundBank();
    flags.fetch_or(kFlagStageObject);
    return 1;
}

int cRoomObj::InitModel()
{
    effectBank = 0;
    mesh = nullptr;
    fadeMode = kFadeWhole;
    MakeObjectName(name, sizeof name, static_cast<int>(objId));
    return FinishInit(LoadOwnModel());
}

int cRoomObj::InitSharedModel()
{
    effectBank = 0;
    mesh = nullptr;
    fadeMode = kFadeWhole;
    MakeObjectName(name, sizeof name, static_cast<int>(objId));
    std::uint32_t size = 0;
    const void* core = FileManager::GetDataByName(kCorePack, &size);
    // Without the core pack the size is forced to 0, so the pack never covers bytes behind a null
    // pointer.
    const cDatPack pack(core, core != nullptr ? size : 0);
    std::uint32_t wmbSize = 0;
    std::uint32_t wtbSize = 0;
    const void* wmb = pack.FindByName(kSharedModel, &wmbSize);
    const void* wtb = pack.FindByName(kSharedTextures, &wtbSize);
    return FinishInit(LoadModel(wmb, wmbSize, wtb, wtbSize));
}

void cRoomObj::Release()
{
    ReleaseEffectBank();
    cGameObj::Release();
}

// The flag is set even without a mesh. SetHitMesh copies no state, so a mesh attached later needs
// another call to get the attribute.
void cRoomObj::EnableCollision()
{
    flags.fetch_or(kFlagCollision);
    if (mesh != nullptr)
        mesh->OrAttrWordChain(kCollisionAttr);
}

void cRoomObj::DisableCollision()
{
    flags.fetch_and(~kFlagCollision);
    if (mesh != nullptr)
        mesh->ClearAttrWordChain(kCollisionAttr);
}

// With collision off the last fade alpha simply stays. Full opacity overrides every mode, and an
// unknown mode takes the whole-model fade.
void cRoomObj::UpdateFade()
{
    if ((flags.load() & kFlagCollision) == 0)
        return;
    if (GameFlags::Test(ObjFlags::kAppWord, ObjFlags::kFullOpacity)) {
        cModel::SetFadeAlpha(1.0f);
        return;
    }
    if (fadeMode == kFadePerMesh)
        UpdateOcclusionFadePerMesh();
    else if (fadeMode == kFadeAnyMesh)
        UpdateOcclusionFadeAnyMesh();
    else
        UpdateOcclusionFade();
}

void cRoomObj::MeshOn()
{
    if (mesh != nullptr)
        mesh->ClearFlagsChain(kMeshDisabled);
}

void cRoomObj::MeshOff()
{
    if (mesh != nullptr)
        mesh->SetFlagsChain(kMeshDisabled);
}

void cRoomObj::SetMeshAttrBit(int n)
{
    if (mesh != nullptr)
        mesh->SetAttrBitChain(n);
}

void cRoomObj::ClearMeshAttrBit(int n)
{
    if (mesh != nullptr)
        mesh->ClearAttrBitChain(n);
}

void cRoomObj::SetAllMeshAttrBits()
{
    if (mesh != nullptr)
        mesh->SetAttrBitsChain();
}

void cRoomObj::ClearAllMeshAttrBits()
{
    if (mesh != nullptr)
        mesh->ClearAttrBitsChain();
}

// Clearing first makes the group exclusive. A caller's -1 arrives as 4294967295, fails the range
// test and leaves all groups off.
void cRoomObj::SetOnlyMeshAttrBit(std::uint32_t n)
{
    if (mesh == nullptr)
        return;
    mesh->ClearAttrBitsChain();
    if (n < static_cast<std::uint32_t>(ColGroupSet::kWords * 32))
        mesh->SetAttrBitChain(static_cast<int>(n));
}

int cRoomObj::UseOwnTextureBank(std::int64_t n)
{
    // The range is checked before narrowing: 0x100000001 would otherwise become 1 and could pick a
    // real file.
    if (n <= 0 || n > 0x7fffffff)
        return 0;
    const int i = ownPack.IndexByExt("wtb", static_cast<int>(n));
    if (i < 0)
        return 0;
    return SetTextureBank(ownPack.GetData(i), ownPack.GetSize(i)) != 0 ? 1 : 0;
}

void cRoomObj::SetName(const char* text)
{
    if (text == nullptr)
        return;
    // strncpy zero-fills a short name but does not terminate a long one, so the end is written by
    // hand: "et0000x" becomes "et0000".
    std::strncpy(name, text, kNameLength);
    name[kNameLength] = '\0';
}

int cRoomObj::LoadEffectBank(std::uint32_t owner, const char* bankName)
{
    const int member = ownPack.IndexByExt("eff", 0);
    if (member < 0)
        return 0;
    ObjRegisterEffectBank(owner, bankName, ownPack.GetData(member), ownPack.GetSize(member));
    // The owner is kept before the result is known, so ReleaseEffectBank still releases a bank
    // reported as not in use.
    effectBank = owner;
    return ObjEffectBankInUse(owner);
}

void cRoomObj::ReleaseEffectBank()
{
    if (effectBank == 0)
        return;
    ObjReleaseEffectBank(effectBank, 0);
    effectBank = 0;
}

int cRoomObj::HasEffect(int n) const
{
    return ObjEffectBankHasEffect(effectBank, n);
}

void cRoomObj::SetIntroHidden(int on)
{
    stageState = on != 0 ? stageState | kIntroHidden : stageState & ~kIntroHidden;
}

void cRoomObj::SetPlayHidden(int on)
{
    stageState = on != 0 ? stageState | kPlayHidden : stageState & ~kPlayHidden;
}

void cRoomObj::UpdateIntroFlag()
{
    // Worked out afresh each call: for an active, shown object, state 0x20 stays 0x20 during the
    // intro but becomes 0x21 in play.
    stageState &= ~kShownInIntro;
    if (IsActive() == 0 || IsShown() == 0)
        return;
    const bool intro = GameFlags::Test(ObjFlags::kAppWord, ObjFlags::kRoomIntro);
    if ((stageState & (intro ? kIntroHidden : kPlayHidden)) == 0)
        stageState |= kShownInIntro;
}

int cRoomObj::PlaySe(int cue, int bone, float maxDistance)
{
    if (maxDistance != 0.0f) {
        D3DXVECTOR3 point(centre.x, centre.y, centre.z);
        if (bone != -1) {
            const cModelNode* node = GetBone(bone);
            if (node != nullptr)
                point = D3DXVECTOR3(node->world._41, node->world._42, node->world._43);
        }
        const D3DXVECTOR4& eye = ObjCameraEye(0);
        const float dx = point.x - eye.x;
        const float dy = point.y - eye.y;
        const float dz = point.z - eye.z;
        // Comparing squares avoids a root, and the limit itself still plays: offset (6, 8, 0) with
        // maxDistance 10 gives 100 > 100, false.
        if (dx * dx + dy * dy + dz * dz > maxDistance * maxDistance)
            return 0;
    }
    return ObjSoundPlaySeOnObject(name, cue, this, bone);
}

void cRoomObj::PlayMotionStaggered(const MotFile* motion, float framesPerStep, int period, std::uint32_t playFlags)
{
    if (motion == nullptr || !motion->IsValid())
        return;
    // Serial 7, period 4 and step 5 give 7 % 4 = 3, so frame 15; a 12-frame motion caps that at
    // 12. Period 0 skips the modulo and starts at 0.
    float start = period != 0 ? static_cast<float>(serial % static_cast<std::uint32_t>(period)) * framesPerStep : 0.0f;
    start = std::min(start, static_cast<float>(MotFrameCount(*motion)));
    this->motion.Play(*motion, 0.0f, start, 1.0f, playFlags, 0);
}
