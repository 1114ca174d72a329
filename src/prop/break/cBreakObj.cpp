/*
 * Runs breakable room objects made of one or more parts, each with its own hit points, stage and
 * flags. PreUpdate asks the parts for hits and answers with sounds, effects and a shake; Update
 * then lets the parts move on a stage and carries out the break: hook, effect, cue, meshes,
 * collision, hit points, drop. Both steps are driven by the result bits a part returns, so the
 * parts decide and the object acts. Meshes are picked by name from each part's stage and number,
 * which is why Init numbers the parts first. The object's hp and maxHp are sums over the parts and
 * must be recounted when a part changes.
 */
#include "prop/break/cBreakObj.h"

#include "esp/EspCallEffect.h"
#include "hit/cDmgWk.h"
#include "hit/cHitScr.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/cRandom.h"
#include "model/cCloth.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"
#include "obj/HitEffects.h"
#include "obj/ObjEffectPort.h"
#include "obj/ObjManager.h"
#include "obj/ObjSoundPort.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/TargetManager.h"
#include "scene/SceneManager.h"
#include "sound/SoundApi.h"
#include "state/GameProgress.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kBreakMark = "_BREAK";
// This text does not contain kBreakMark, since its "BREAK" follows a T and not an underscore. A
// model with only kept meshes therefore counts as having no break meshes.
constexpr const char* kKeptMark = "_NOTBREAK_";
// Mesh names are formatted into this; the longest pattern needs 16 bytes.
constexpr std::size_t kNameBuffer = 32;
// Collision mesh flag 2: the mesh is off.
constexpr std::uint32_t kMeshOff = 0x2;
// Rooms whose breakables give only currency.
constexpr int kNoItemRooms[] = {0x1A0, 0x1B0, 0x1C0, 0x1D0};
constexpr int kDifficulties = 5;
// Hit point bands 0 to 2 within each of the 5 difficulties give drop classes 0 to 14.
constexpr int kHitBands = 3;
constexpr int kSpawnModeDrop = 2;

bool ModelHasBreakMeshes(const cModel& model)
{
    for (int i = 0; i < model.GetMeshCount(); ++i) {
        const cModelMesh* m = model.GetMesh(i);
        if (m != nullptr && std::strstr(m->GetNameText(), kBreakMark) != nullptr)
            return true;
    }
    return false;
}

// Unit vector of x, y and z with w 0. A zero vector comes back as zero, which avoids a division by
// zero and leaves an effect without a direction.
D3DXVECTOR4 Normalised(const D3DXVECTOR4& v)
{
    const float l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (l <= 0.0f)
        return {0.0f, 0.0f, 0.0f, 0.0f};
    return {v.x / l, v.y / l, v.z / l, 0.0f};
}

// Mesh 0's colour (white without a mesh), alpha 1.
D3DXVECTOR4 MeshZeroColour(const cModel& model)
{
    const cModelMesh* m = model.GetMesh(0);
    if (m == nullptr)
        return {1.0f, 1.0f, 1.0f, 1.0f};
    const std::uint32_t c = m->GetColorPacked();
    // Red sits in bits 16-23, green in 8-15 and blue in 0-7, so 0xFF8000 gives about (1.0, 0.5,
    // 0.0). The packed alpha is ignored.
    const auto Unit = [c](int shift) { return static_cast<float>((c >> shift) & 0xFFu) / 255.0f; };
    return {Unit(16), Unit(8), Unit(0), 1.0f};
}

} // namespace

// ---- phases

int cBreakObj::Init()
{
    // Numbers come before anything else here because mesh names and collision bits are built from
    // them.
    NumberParts();
    SetKeepPrevious(0);
    if (cRoomObj::InitModel() == 0)
        return 0;
    // Spawn flag 1 leaves the object without a collision mesh. The enable and disable methods
    // below accept the null mesh and do nothing.
    mesh = (spawnFlags & 1) != 0 ? nullptr : CreateCollisionFromPack(0, -1, 1);
    EnableCollision(nullptr);
    EnableCollision();
    SetFadeMode(kFadeAnyMesh);
    ShowIntactMeshes();
    // Keeps the colour as loaded. SetEffectOverrides returns to it for parts that carry
    // kColourSet, whose mesh colour may no longer be the original one.
    homeColor = MeshZeroColour(*this);
    SetPartNode(-1, kAllParts);
    shakeFlags = 0;
    RecountHpAndMax();
    SetUpLockOn();
    // A failed InitModel has returned by now, so an object without a model is not listed. The
    // guard keeps the object from being listed twice.
    if (inTargetList == 0) {
        TargetManager::Add(this);
        flags.fetch_or(kFlagTargetable);
        inTargetList = 1;
    }
    return 1;
}

void cBreakObj::SetUpLockOn()
{
    lockOnBone = 0;
    lockOnOffset = D3DXVECTOR4(0.0f, 0.8f, 0.1f, 1.0f);
    subAimBone = 0;
    subAimOffset = lockOnOffset;
    lockOnExclusion = 0;
}

// Collects this frame's hits. One result can hold several bits, so they are tested one after
// another and not as alternatives.
void cBreakObj::PreUpdate()
{
    ClearLastHit();
    int startShake = 0;
    for (int i = 0; i < partCount; ++i) {
        BreakObjData& p = parts[i];
        if (p.IsSkipped(this) != 0)
            continue;
        const int r = p.CheckHit(this);
        if (r == 0)
            continue;
        if ((r & BreakObjData::kResultHit) != 0) {
            // A muted part gives no cue, no hit effect and no hit stop, but its hit still reaches
            // OnPartHit and can still start the shake.
            if ((p.flags & BreakObjData::kMuted) == 0) {
                PlayHitSe(p.lastHit != nullptr ? p.lastHit->attackType : 0, &p);
                SpawnHitEffect(&p);
                p.ApplyPlayerHitStop(this);
            }
            OnPartHit(&p);
            if ((p.flags & BreakObjData::kShakes) != 0)
                startShake = 1;
        }
        if ((r & BreakObjData::kResultInvulnerableHit) != 0)
            PlayBreakEffect(&p);
        if ((r & BreakObjData::kResultBrokenHit) != 0)
            PlayBrokenHitEffect(&p);
        // Recounted inside the loop so that hp already includes this part's loss when OnPartHit
        // runs for a later part.
        RecountHp();
    }
    // Called every frame, with 0 too, because it also advances a shake that is already running.
    // Several parts hit in one frame start a single shake.
    UpdateShake(startShake);
}

// Advances the parts and carries out what they report. A stage change is handled before its drop,
// so the broken look and the new hit point sum are in place when the drop is made.
void cBreakObj::Update()
{
    cObj::Update();
    for (int i = 0; i < partCount; ++i) {
        BreakObjData& p = parts[i];
        const int r = p.Update(this);
        if (r == 0)
            continue;
        if ((r & BreakObjData::kResultPushed) != 0)
            OnPartPushed(&p);
        if ((r & BreakObjData::kResultIdle) != 0)
            StartIdleEffect(&p);
        if ((r & BreakObjData::kResultNextStage) != 0) {
            HwDebugPrint("[%s] break stage %d effect %d cue %d%s\n", name, static_cast<int>(p.stage),
                         BreakEffect(p), BreakCue(p), (r & BreakObjData::kResultDrop) != 0 ? " drop" : "");
            if (partCount > 1)
                HwDebugPrint("[%s] part %d stage %d\n", name, static_cast<int>(p.number), static_cast<int>(p.stage));
            // The hook runs first: meshes, collision and the object's hp are still those from
            // before the break, while the part already holds its new state.
            OnPartBroken(&p);
            PlayBreakEffect(&p);
            if (const int sound = PlayBreakSe(&p); sound != 0)
                HwDebugPrint("[%s] cue %d sound %d\n", name, BreakCue(p), sound);
            ShowStageMeshes();
            DisablePartCollision(&p);
            RecountHp();
            // Reached on a stage change of any part, so the placement is marked at the first one
            // and not when the last part is broken.
            placementLink.MarkDestroyed();
        }
        if ((r & BreakObjData::kResultDrop) != 0)
            DropOnBreak(&p);
    }
}

void cBreakObj::Release()
{
    // The effects were started with pointers to this object and its time scale handle, so they are
    // ended before the base class releases it.
    effects.KillAll(0);
    cRoomObj::Release();
}

void cBreakObj::UpdateCloth()
{
    ForParts(kAllParts, [](BreakObjData& p) { p.UpdateCloth(); });
}

// ---- stages and meshes

void cBreakObj::RequestBreak(int part)
{
    ForParts(part, [](BreakObjData& p) { p.RequestBreak(); });
}

void cBreakObj::InjectHit(int type, int power, const D3DXVECTOR4& direction, const D3DXVECTOR4& position, int part)
{
    ForParts(part, [&](BreakObjData& p) { p.InjectHit(type, power, direction, position); });
}

// Puts parts straight into a stage without the break's effect, cue or drop. A zero result from
// SetStage leads to a reset, any other result to collision off. With kAllParts the whole mesh is
// switched off, with one part only that part's bit.
void cBreakObj::SetBreakStage(int stage, int part)
{
    if (part == kAllParts) {
        for (int i = 0; i < partCount; ++i) {
            if (parts[i].SetStage(stage) == 0)
                ResetPart(i);
            else
                DisablePartCollision(nullptr);
        }
    } else if (BreakObjData* p = GetPart(part)) {
        if (p->SetStage(stage) == 0)
            ResetPart(part);
        else
            DisablePartCollision(p);
    }
    effects.KillAll(0);
    // Needed after the resets as well, because ResetPart shows the stage 0 meshes of every part.
    // This call picks them again from each part's own stage.
    ShowStageMeshes();
    UpdateMatrices();
}

// Only the part data is limited to the given part. Effects, meshes, collision, motion channels and
// bone poses are restored for the whole object.
void cBreakObj::ResetPart(int part)
{
    ForParts(part, [](BreakObjData& p) { p.Reset(); });
    effects.KillAll(0);
    if (GetMeshCount() == 1)
        ShowAllMeshes();
    ShowIntactMeshes();
    EnableCollision(nullptr);
    motion.ClearChannels();
    for (int i = 0; i < GetBoneCount(); ++i)
        ResetBonePose(GetBoneIdAt(i));
    UpdateMatrices();
}

bool cBreakObj::HasBreakMeshes() const
{
    return ModelHasBreakMeshes(*this);
}

// Shows the unbroken look. A model without break meshes is shown whole; otherwise everything is
// hidden first, then the kept meshes and those of stage 0 are turned on. With several parts, part
// 3 uses "_BREAK00_T03_".
void cBreakObj::ShowIntactMeshes()
{
    if (!HasBreakMeshes()) {
        ShowAllMeshes();
        return;
    }
    HideAllMeshes();
    ShowMeshesByName(kKeptMark);
    if (partCount == 1) {
        ShowMeshesByName("_BREAK00_");
        return;
    }
    char meshName[kNameBuffer];
    for (int i = 0; i < partCount; ++i) {
        // The loop index stands for the part number here, which holds because NumberParts gives
        // part i the number i.
        std::snprintf(meshName, sizeof meshName, "_BREAK00_T%02d_", i);
        ShowMeshesByName(meshName);
    }
}

// Shows each part's current stage, for example "_BREAK02_T01_" for part 1 in stage 2, or
// "_BREAK02_" for a single part. Without break meshes only the kept ones stay visible, so a plain
// model disappears when it breaks.
void cBreakObj::ShowStageMeshes()
{
    HideAllMeshes();
    ShowMeshesByName(kKeptMark);
    if (!HasBreakMeshes())
        return;
    char meshName[kNameBuffer];
    if (partCount == 1) {
        std::snprintf(meshName, sizeof meshName, "_BREAK%02d_", static_cast<int>(parts[0].stage));
        ShowMeshesByName(meshName);
        return;
    }
    ForParts(kAllParts, [&](const BreakObjData& p) {
        std::snprintf(meshName, sizeof meshName, "_BREAK%02d_T%02d_", static_cast<int>(p.stage),
                      static_cast<int>(p.number));
        ShowMeshesByName(meshName);
    });
}

// ---- cues

int cBreakObj::BreakCue(const BreakObjData& part)
{
    if (part.stageCount <= 1)
        return kCueBreak;
    return kCueStageBase + std::max(part.stage - 1, 10);
}

// Parts with one stage share a fixed effect. With more stages the number follows the stage the
// part has just entered, so the part must be advanced before this is asked.
int cBreakObj::BreakEffect(const BreakObjData& part)
{
    return part.stageCount <= 1 ? kEffectBreak : part.stage + kEffectStageBase;
}

int cBreakObj::PlayBreakSe(BreakObjData* part)
{
    return part != nullptr ? PlayPartSe(BreakCue(*part), part) : 0;
}

int cBreakObj::PlayHitSe(int attackType, BreakObjData* part)
{
    switch (GetPlayerActionGroup(static_cast<std::uint32_t>(attackType))) {
    case 1:
        return PlayHitSeGroup1(part);
    case 4:
        return PlayHitSeGroup4(part);
    case 5:
        return PlayHitSeGroup5(part);
    default:
        return PlayHitSeDefault(part);
    }
}

// Plays a cue of the object's own bank at the part's bone. Returns 0 when the object has no name
// or the bank lacks the cue. The bone stays -1 when the part has no node or the node's bone id is
// negative.
int cBreakObj::PlayPartSe(int cue, const BreakObjData* part)
{
    if (name[0] == '\0' || SoundHasCue(name, cue) == 0)
        return 0;
    int bone = -1;
    if (part != nullptr && part->node != nullptr && part->node->boneId >= 0)
        bone = GetBoneIndex(part->node->boneId);
    return static_cast<int>(ObjSoundPlaySeOnObject(name, cue, this, bone));
}

// Plays the cue once for each chosen part and returns the id of the last one only, 0 if there was
// no part.
int cBreakObj::PlayPartSeAll(int cue, int part)
{
    int id = 0;
    ForParts(part, [&](const BreakObjData& p) { id = PlayPartSe(cue, &p); });
    return id;
}

// ---- effects

int cBreakObj::PlayPartEffectAlong(int effect, int key, const BreakObjData* part, const D3DXVECTOR4& direction,
                                   const D3DXMATRIX* at)
{
    if (effectBank == 0)
        return 0;
    // The overrides are stored in the handle that the call below receives, so they must be set
    // before it.
    SetEffectOverrides(direction, part);
    return ObjCallEffectMatrix(&effects, effectBank, effect, &timeScaleHandle, this, at != nullptr ? at : &Root().world,
                               nullptr, key, this, 0);
}

void cBreakObj::SetEffectOverrides(const D3DXVECTOR4& direction, const BreakObjData* part)
{
    effects.flags |= EspHandle::kFlagVelocity | EspHandle::kFlagColour;
    effects.velocity[0] = direction.x;
    effects.velocity[1] = direction.y;
    effects.velocity[2] = direction.z;
    D3DXVECTOR4 c = homeColor;
    // Without a colour of its own the part takes mesh 0's colour as it is now, read again on each
    // call.
    if (part == nullptr || (part->flags & BreakObjData::kColourSet) == 0)
        c = MeshZeroColour(*this);
    effects.colour[0] = c.x;
    effects.colour[1] = c.y;
    effects.colour[2] = c.z;
    effects.colour[3] = 1.0f;
}

int cBreakObj::PlayPartEffectUp(int effect, int key, BreakObjData* part)
{
    return PlayPartEffectAlong(effect, key, part, D3DXVECTOR4(0.0f, 1.0f, 0.0f, 0.0f));
}

// Sends the effect along the last hit's direction. A part that broke without a hit gets a zero
// direction.
int cBreakObj::PlayPartEffectDir(int effect, BreakObjData* part, int key)
{
    D3DXVECTOR4 d(0.0f, 0.0f, 0.0f, 0.0f);
    if (part != nullptr && part->lastHit != nullptr)
        d = Normalised(part->lastHit->hitDirection);
    return PlayPartEffectAlong(effect, key, part, d);
}

// The started flag belongs to the part, but the effect is ended by key and object. Parts share the
// key, so ending it for one part ends the idle effects of the others too. The part must not be
// null; the callers check it.
void cBreakObj::EndIdleEffect(BreakObjData* part)
{
    part->flags &= ~BreakObjData::kIdleEffectStarted;
    EspManager::EndByKey(kIdleEndFrames, kIdleEffectKey, this, 0);
}

void cBreakObj::PlayBreakEffect(BreakObjData* part)
{
    if (part == nullptr)
        return;
    EndIdleEffect(part);
    PlayPartEffectDir(BreakEffect(*part), part, kBreakEffectKey);
}

void cBreakObj::StartIdleEffect(BreakObjData* part)
{
    if (part != nullptr && HasEffect(part->stage + kEffectIdleBase) != 0)
        PlayPartEffectUp(part->stage + kEffectIdleBase, kIdleEffectKey, part);
}

// Answers hits on a part that is already broken. A one-stage part plays its effect if the bank has
// it, and the hit cue either way; a part with more stages plays only the effect of its stage.
void cBreakObj::PlayBrokenHitEffect(BreakObjData* part)
{
    if (part == nullptr)
        return;
    EndIdleEffect(part);
    if (part->stageCount <= 1) {
        if (HasEffect(kEffectBrokenHit) != 0)
            PlayPartEffectDir(kEffectBrokenHit, part, 0);
        if (part->lastHit != nullptr)
            PlayHitSe(part->lastHit->attackType, part);
    } else if (HasEffect(part->stage + kEffectBrokenHitStage) != 0) {
        PlayPartEffectDir(part->stage + kEffectBrokenHitStage, part, 0);
    }
}

void cBreakObj::SpawnHitEffect(BreakObjData* part)
{
    if (part == nullptr || part->lastHit == nullptr)
        return;
    const cDmgWk& v = *part->lastHit;
    SpawnPropHitEffect(*this, v.attackType, v.contact, v.hitDirection);
}

// ---- drops

void cBreakObj::DropOnBreak(BreakObjData* part)
{
    if (part == nullptr)
        return;
    const D3DXMATRIX* node = part->lastHit != nullptr ? part->lastHit->bones[0] : nullptr;
    if (placementLink.HasDrop() != 0) {
        // The fourth matrix row is the hit bone's position. Without a hit bone the object's own
        // position serves, and both are raised by 1.
        D3DXVECTOR4 at = node != nullptr ? D3DXVECTOR4(node->_41, node->_42, node->_43, 1.0f) : Position();
        at.y += 1.0f;
        placementLink.SpawnDrop(at, Angles(), Root().world);
        return;
    }
    const bool noItems = IsNoItemRoom(SceneManager::GetRoomId()) != 0;
    if (!noItems) {
        // The break counter advances only here, so breaks with a placement drop or in the no-item
        // rooms do not count towards the counted items.
        if (const std::uint32_t counted = CountedDropItem(cGameProgress::AddBreakCount(1))) {
            SpawnDropObject(part, counted);
            return;
        }
    }
    int band = 0;
    if (gPlayer != nullptr && gPlayer->maxHp > 0) {
        // Widened to 64 bits so that hp * 4 cannot overflow. With a maximum of 100, 20 hit points
        // give band 2, 40 give band 1 and 50 or more give band 0.
        const std::int64_t hp = gPlayer->hp, max = gPlayer->maxHp;
        if (hp * 4 < max)
            band = 2;
        else if (hp * 2 < max)
            band = 1;
    }
    const int difficulty = gGameProgress.difficulty;
    const int d = difficulty >= 0 && difficulty < kDifficulties ? difficulty : 0;
    // Difficulty 2 with band 1 gives class 1 + 3 * 2 = 7. It must be stored before SelectDrop is
    // called. A difficulty outside 0 to 4 counts as 0.
    part->dropClass = static_cast<std::uint8_t>(band + kHitBands * d);
    std::uint32_t id = 0;
    std::int32_t amount = 0;
    if (part->SelectDrop(&id, &amount) == 0)
        return;
    // An amount of -1 marks the id as an object to create; other amounts are paid out as currency.
    // In the no-item rooms the object is dropped from the result and nothing replaces it.
    if (amount == -1) {
        if (!noItems)
            SpawnDropObject(part, id);
        return;
    }
    if (node != nullptr && part->node != nullptr && part->node->boneId >= 0) {
        dropBone = GetBoneIndex(part->node->boneId);
        // dropBone is a member, so the address passed here stays valid after this method returns.
        SetDropBones(&dropBone, 1);
    }
    DropCurrency(amount, 1);
}

// 200 is tested first because its multiples are multiples of 20 too: count 400 gives the rarer
// item, 420 the common one and 421 none.
std::uint32_t cBreakObj::CountedDropItem(int counter)
{
    if (counter % 200 == 0)
        return kItemEvery200;
    return counter % 20 == 0 ? kItemEvery20 : 0;
}

int cBreakObj::IsNoItemRoom(int room)
{
    return std::find(std::begin(kNoItemRooms), std::end(kNoItemRooms), room) != std::end(kNoItemRooms) ? 1 : 0;
}

// Creates the object 1 above the bone of the last hit. A part without a last hit or hit bone
// creates nothing.
void cBreakObj::SpawnDropObject(const BreakObjData* part, std::uint32_t id)
{
    if (part == nullptr || part->lastHit == nullptr || part->lastHit->bones[0] == nullptr)
        return;
    const D3DXMATRIX& bone = *part->lastHit->bones[0];
    ObjSpawnInfo spawn;
    spawn.Init();
    spawn.position = D3DXVECTOR4(bone._41, bone._42 + 1.0f, bone._43, 1.0f);
    spawn.angles[0] = Angles().x;
    spawn.angles[1] = Angles().y;
    spawn.angles[2] = Angles().z;
    spawn.rotation = Root().world;
    // The position is passed on its own, so the matrix keeps only the rotation part.
    spawn.rotation._41 = spawn.rotation._42 = spawn.rotation._43 = 0.0f;
    spawn.spawnWordA = kSpawnModeDrop;
    ObjManager::Create(id, &spawn, -1);
}

// ---- collision

void cBreakObj::EnableCollision(BreakObjData* part)
{
    // The part is not used: collision returns for the whole mesh chain, including bits cleared for
    // other parts.
    static_cast<void>(part);
    if (mesh == nullptr)
        return;
    mesh->SetAttrBitsChain();
    mesh->ClearFlagsChain(kMeshOff);
}

void cBreakObj::DisablePartCollision(BreakObjData* part)
{
    if (mesh == nullptr)
        return;
    // With several parts only the attribute bit equal to the part number is cleared, bit 2 for
    // part 2, and the rest stays solid. A single part or a null part switches the whole chain off.
    if (partCount > 1 && part != nullptr) {
        mesh->ClearAttrBitChain(part->number);
        return;
    }
    mesh->ClearAttrBitsChain();
    mesh->SetFlagsChain(kMeshOff);
}

// ---- part set-up

void cBreakObj::SetDamageVolumes(cDmgWk* volumes, int count, int part)
{
    bool unlist = part != kAllParts;
    if (part == kAllParts && volumes != nullptr && count > 0)
        unlist = volumes[0].side == 0 || volumes[0].HasAcceptTypes() != 0;
    if (unlist)
        SetTargetable(0);
    ForParts(part, [&](BreakObjData& p) { p.SetDamageVolumes(volumes, count); });
}

cModelNode* cBreakObj::SetPartNode(int boneId, int part)
{
    cModelNode* n = GetBone(boneId);
    ForParts(part, [n](BreakObjData& p) { p.node = n; });
    return n;
}

void cBreakObj::SetPartHitInterval(float frames, int part)
{
    ForParts(part, [frames](BreakObjData& p) { p.hitInterval = frames; });
}

void cBreakObj::SetPartMinPower(std::int32_t power, int part)
{
    ForParts(part, [power](BreakObjData& p) { p.minPower = power; });
}

void cBreakObj::AttachPartCloth(cCloth* c, int part, std::uint32_t modeWord, int keepReacting)
{
    // The cloth's collision data is looked up once for all parts. A pack without a "clp" entry
    // passes null with size 0.
    const void* clp = ownPack.FindByExt("clp", 0);
    const std::uint32_t size = clp != nullptr ? ownPack.SizeByExt("clp", 0) : 0;
    ForParts(part, [&](BreakObjData& p) { p.AttachCloth(c, modeWord, keepReacting, clp, size, this); });
}

void cBreakObj::SetPartClothPush(int part, int boneId, float radius, float strength)
{
    ForParts(part, [&](BreakObjData& p) { p.SetClothPush(boneId, radius, strength, this); });
}

void cBreakObj::ClearPartClothPush(int part)
{
    ClearPartFlags(BreakObjData::kClothPush, part);
}

void cBreakObj::SetPartColor(std::uint8_t r, std::uint8_t g, std::uint8_t b, int part)
{
    ForParts(part, [&](BreakObjData& p) { p.SetColor(r, g, b, this); });
}

void cBreakObj::SetPartColorF(float r, float g, float b, int part)
{
    ForParts(part, [&](BreakObjData& p) { p.SetColorF(r, g, b, this); });
}

// ---- shake

void cBreakObj::SetHitShake(const D3DXVECTOR4& amplitude, float duration, float decay, int random)
{
    shakeAmplitude = amplitude;
    shakeDecay = decay;
    shakeDuration = duration;
    shakeRest = Position();
    shakeFlags = duration <= 0.0f ? kShakeConfigured | kShakeNoDuration : kShakeConfigured;
    if (random != 0)
        shakeFlags |= kShakeRandom;
    ForParts(kAllParts, [](BreakObjData& p) { p.MarkShaking(); });
    shakeTimer = kShakeIdle;
}

void cBreakObj::StopShake(cModelNode* bone)
{
    bone->translation = D3DXVECTOR4(shakeRest.x, shakeRest.y, shakeRest.z, bone->translation.w);
    shakeTimer = kShakeIdle;
}

// Moves bone 0 around its rest position. The timer is checked before the move, so a duration of 2
// at time scale 1 gives two shaken frames and the third puts the bone back.
void cBreakObj::UpdateShake(int start)
{
    cModelNode* bone = GetBoneAt(0);
    if ((shakeFlags & kShakeConfigured) == 0 || bone == nullptr)
        return;
    if (start == 1) {
        // The rest position is taken only from an idle bone. A hit during a shake would otherwise
        // store the displaced position, and the object would creep away from its place.
        if (shakeTimer == kShakeIdle)
            shakeRest = bone->translation;
        shakeTimer = shakeDuration;
        shakeWork = shakeAmplitude;
    }
    if (shakeTimer == kShakeIdle)
        return;
    if (shakeTimer <= 0.0f && (shakeFlags & kShakeNoDuration) == 0) {
        StopShake(bone);
        return;
    }
    float* at[3] = {&bone->translation.x, &bone->translation.y, &bone->translation.z};
    const float rest[3] = {shakeRest.x, shakeRest.y, shakeRest.z};
    const float work[3] = {shakeWork.x, shakeWork.y, shakeWork.z};
    for (int a = 0; a < 3; ++a) {
        if ((shakeFlags & kShakeRandom) != 0)
            *at[a] = rest[a] + gRandom.Signed() * work[a];
        else
            *at[a] = *at[a] < rest[a] ? rest[a] + work[a] : rest[a] - work[a];
    }
    // Without a time limit the timer is held at 0, and the kShakeNoDuration test above keeps that
    // from ending the shake.
    shakeTimer = (shakeFlags & kShakeNoDuration) != 0 ? 0.0f : shakeTimer - timeScale;
    shakeWork = shakeWork * shakeDecay;
    if (std::fabs(shakeWork.x) < kShakeStop && std::fabs(shakeWork.y) < kShakeStop &&
        std::fabs(shakeWork.z) < kShakeStop)
        StopShake(bone);
}

// ---- non-virtual members

void cBreakObj::NumberParts()
{
    for (int i = 0; i < partCount; ++i)
        parts[i].number = static_cast<std::int16_t>(i);
}

BreakObjData* cBreakObj::GetPart(int index) const
{
    // The unsigned comparison rejects negative indices too: -1 becomes the largest value and gives
    // null.
    return static_cast<unsigned>(index) < static_cast<unsigned>(partCount) ? &parts[index] : nullptr;
}

void cBreakObj::SetPartNearRange(float distance, int part)
{
    // Stored squared, so a distance of 15 is kept as 225 and can be compared without a square
    // root.
    ForParts(part, [distance](BreakObjData& p) { p.nearRangeSq = distance * distance; });
}

void cBreakObj::SetPartFlags(std::uint32_t mask, int part)
{
    ForParts(part, [mask](BreakObjData& p) { p.flags |= mask; });
}

void cBreakObj::ClearPartFlags(std::uint32_t mask, int part)
{
    ForParts(part, [mask](BreakObjData& p) { p.flags &= ~mask; });
}

int cBreakObj::TestPartFlags(std::uint32_t mask, int part) const
{
    const BreakObjData* p = GetPart(part);
    return p != nullptr && (p->flags & mask) != 0 ? 1 : 0;
}

void cBreakObj::SetPartStageCount(int n, int part)
{
    ForParts(part, [n](BreakObjData& p) { p.stageCount = static_cast<std::int8_t>(n); });
}

// For all parts a single kNoDrop is enough to answer 0. An index without a part gives 0 as well.
int cBreakObj::CanPartDrop(int part) const
{
    if (part != kAllParts)
        return GetPart(part) != nullptr && TestPartFlags(BreakObjData::kNoDrop, part) == 0 ? 1 : 0;
    for (int i = 0; i < partCount; ++i)
        if ((parts[i].flags & BreakObjData::kNoDrop) != 0)
            return 0;
    return 1;
}

int cBreakObj::HasPartOneHitKinds(int part) const
{
    if (part != kAllParts)
        return TestPartFlags(BreakObjData::kOneHitKinds, part);
    for (int i = 0; i < partCount; ++i)
        if ((parts[i].flags & BreakObjData::kOneHitKinds) == 0)
            return 0;
    return 1;
}

// For all parts the answer is 1 only if each one is broken. An object without parts also gives 1,
// so ObjAllPiecesBroken checks the part count itself.
int cBreakObj::IsBroken(int part) const
{
    if (part != kAllParts)
        return TestPartFlags(BreakObjData::kBroken, part);
    for (int i = 0; i < partCount; ++i)
        if ((parts[i].flags & BreakObjData::kBroken) == 0)
            return 0;
    return 1;
}

// Returns the parts to plain hit points. The object's totals are renewed only for kAllParts; after
// setting single parts maxHp keeps its old value until RecountHpAndMax runs.
void cBreakObj::SetPartHp(int hp, int part)
{
    ForParts(part, [hp](BreakObjData& p) {
        p.flags &= ~BreakObjData::kHitCountMode;
        p.hp = p.maxHp = hp;
    });
    if (part == kAllParts)
        RecountHpAndMax();
}

void cBreakObj::SetPartHitCount(int n, int part)
{
    ForParts(part, [n](BreakObjData& p) {
        p.flags |= BreakObjData::kHitCountMode;
        p.hp = p.maxHp = n;
    });
    if (part == kAllParts)
        RecountHpAndMax();
}

void cBreakObj::SetPartHp2400(int part)
{
    SetPartHp(2400, part);
    SetPartFlags(BreakObjData::kOneHitKinds, kAllParts);
}

// Parts in hit count mode add their hitCounter, the others their hp. This overwrites any hp set
// directly on the object, so such a value lasts only until the next recount.
void cBreakObj::RecountHp()
{
    std::int32_t sum = 0;
    for (int i = 0; i < partCount; ++i)
        sum += (parts[i].flags & BreakObjData::kHitCountMode) != 0 ? parts[i].hitCounter : parts[i].hp;
    hp = sum;
}

void cBreakObj::RecountHpAndMax()
{
    std::int32_t sum = 0;
    for (int i = 0; i < partCount; ++i)
        sum += parts[i].maxHp;
    maxHp = sum;
    RecountHp();
}

// Keeps the list entry, the flag and inTargetList in step; a repeated call with the same value
// does nothing. The flag bit is changed atomically, which leaves the other bits of the word
// untouched.
void cBreakObj::SetTargetable(int on)
{
    if (on != 0 && inTargetList == 0) {
        TargetManager::Add(this);
        flags.fetch_or(kFlagTargetable);
        inTargetList = 1;
    } else if (on == 0 && inTargetList != 0) {
        TargetManager::Remove(this);
        flags.fetch_and(~kFlagTargetable);
        inTargetList = 0;
    }
}

// ---- the placements' hooks

void ObjBreakPieces(cObj* object, int part)
{
    // The cast gives null for a null object or one of another type, and the call is then ignored.
    if (auto* b = dynamic_cast<cBreakObj*>(object))
        b->SetBreakStage(-1, part);
}

void ObjReleasePieces(cObj* object, int part)
{
    if (auto* b = dynamic_cast<cBreakObj*>(object))
        b->ResetPart(part);
}

bool ObjAllPiecesBroken(const cObj* object)
{
    const auto* b = dynamic_cast<const cBreakObj*>(object);
    return b != nullptr && b->partCount > 0 && b->IsBroken(cBreakObj::kAllParts) != 0;
}
