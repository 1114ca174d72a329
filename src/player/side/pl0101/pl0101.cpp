// pl0101: load, children, the frame (visibility, action, fall and ground),
// fade, cries, events and release; the holder pl0100.

#include "player/side/pl0101/pl0101.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "esp/EspCallEffect.h"
#include "event/EventSystem.h"
#include "hit/cColck.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwGeometry.h"
#include "model/node/cModelNode.h"
#include "obj/EyeFade.h"
#include "obj/GroundHelpers.h"
#include "obj/ObjFlags.h"
#include "obj/ObjManager.h"
#include "obj/ObjectSoundTable.h"
#include "obj/Player.h"
#include "obj/RoomScriptFlags.h"
#include "player/side/SidePackFiles.h"
#include "scene/SceneManager.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>

namespace {

const cBankHolderSpec kHolder{"pl0100", pl0100::kBankOwner, "pl0100.dat\\pl0100.eff", "pl0100"};

constexpr int kPauseWord = 6;
constexpr std::uint32_t kPaused = 0x20000000u;
constexpr std::uint32_t kEventFrom = 0x40000000u;
constexpr std::uint32_t kPathBit = 0x80000000u;
constexpr std::uint32_t kSpawnHeld = 0x4000;
constexpr float kNearSq = 100.0f, kConeHiddenSq = 2025.0f, kConeShownSq = 2500.0f, kCone = 0.8f;
constexpr float kSnapDepth = 0.3f;
constexpr float kAlphaStep = 0.1f;
constexpr float kEyeFadeStep = 0.01f, kEyeNearSq = 4.0f;

bool EventRuns() { return GameFlags::Get(ObjFlags::kAppWord) >= kEventFrom; }

D3DXVECTOR4 ToWorld(const D3DXMATRIX& r, const D3DXVECTOR4& v)
{
    return D3DXVECTOR4(v.x * r._11 + v.y * r._21 + v.z * r._31, v.x * r._12 + v.y * r._22 + v.z * r._32,
                       v.x * r._13 + v.y * r._23 + v.z * r._33, 0.0f);
}

std::atomic<bool> gModelReported{false};

} // namespace

const cBankHolderSpec& pl0100::Spec()
{
    return kHolder;
}

const cBankHolderSpec& pl0100::HolderSpec() const
{
    return kHolder;
}

pl0101::pl0101(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cEnemyObj>(cls, storage)
{
    sweep_ = static_cast<cColck*>(Member(ObjMem::Colck, 0));
    ground_ = static_cast<cColck*>(Member(ObjMem::Colck, 1));
    probe_ = static_cast<cColck*>(Member(ObjMem::Colck, 2));
}

pl0101::cPathWord pl0101::ReadPathWord(std::uint32_t word)
{
    if ((word & kPathBit) == 0)
        return {false, 0, 0};
    return {true, (word >> 8) & 0xFFFFu, word & 0xFFu};
}

bool pl0101::Wanted(bool forced, float distSq, float cosine, float alpha)
{
    return WantedInCone(forced, distSq, cosine >= kCone, alpha);
}

bool pl0101::WantedInCone(bool forced, float distSq, bool inCone, float alpha)
{
    if (forced || distSq < kNearSq)
        return true;
    return inCone && distSq < (alpha <= 0.0f ? kConeHiddenSq : kConeShownSq);
}

// One square root for both lengths; a zero length (the eye on the
// creature or on its target) gives 0, as the normalisation of a zero vector
// leaves it zero.
float pl0101::ViewCosine(const D3DXVECTOR4& p, const D3DXVECTOR4& eye, const D3DXVECTOR4& target)
{
    const float ax = p.x - eye.x, ay = p.y - eye.y, az = p.z - eye.z;
    const float bx = target.x - eye.x, by = target.y - eye.y, bz = target.z - eye.z;
    const float la = ax * ax + ay * ay + az * az, lb = bx * bx + by * by + bz * bz;
    if (la == 0.0f || lb == 0.0f)
        return 0.0f;
    return (ax * bx + ay * by + az * bz) / std::sqrt(la * lb);
}

// c >= 0.8 as d >= 0 and d^2 >= 0.64 |a|^2 |b|^2 (d the dot product): the
// same test without the root or the division.
bool pl0101::InViewCone(const D3DXVECTOR4& p, float distSq, const D3DXVECTOR4& eye, const D3DXVECTOR4& target)
{
    const float bx = target.x - eye.x, by = target.y - eye.y, bz = target.z - eye.z;
    const float d = (p.x - eye.x) * bx + (p.y - eye.y) * by + (p.z - eye.z) * bz;
    const float lb = bx * bx + by * by + bz * bz;
    return distSq > 0.0f && lb > 0.0f && d >= 0.0f && d * d >= kCone * kCone * distSq * lb;
}

// pl0101::ChooseMeshVariant: pl0103 and pl0104 by their spawn variant,
// pl0107-pl010a fixed mesh sets, pl0101, pl0102 and pl010b a drawn variant
// (stored back) of mesh 1 or 0; the other ids keep their meshes.
void pl0101::ChooseMeshVariant()
{
    switch (objId) {
    case 0x10103:
    case 0x10104:
        HideAllMeshes();
        ShowMesh(variant == 1 ? 1 : 0);
        ShowMesh(2);
        break;
    case 0x10107:
        HideAllMeshes();
        for (int m : {0, 2, 10, 13, 17})
            ShowMesh(m);
        break;
    case 0x10108:
        HideAllMeshes();
        for (int m : {0, 8, 10, 18, 21, 25})
            ShowMesh(m);
        break;
    case 0x10109:
    case 0x1010a:
        HideAllMeshes();
        for (int m : {0, 2, 6, 10, 16, 20})
            ShowMesh(m);
        break;
    case 0x10101:
    case 0x10102:
    case 0x1010b: {
        if (variant == 0) {
            const float r = random.RangeFloat(0.0f, 1.0f);
            variant = r > 0.75f ? 3 : r > 0.5f ? 2 : r > 0.25f ? 1 : 0;
        }
        HideAllMeshes();
        ShowMesh(variant == 1 || variant == 3 ? 1 : 0);
        break;
    }
    default:
        break;
    }
}

int pl0101::LoadPackModel(const char* pack)
{
    cSidePackFile wmb, wtb;
    return SidePackFiles::FindModel(pack, pack, &wmb, &wtb) && LoadModel(wmb.data, wmb.size, wtb.data, wtb.size) != 0
               ? 1
               : 0;
}

// pl0101::Init. Out: the id's model and mesh variant, the queries, the
// path or free start, invisible and inactive; 0 for another id or a
// missing model.
int pl0101::Init()
{
    char pack[8];
    std::snprintf(pack, sizeof pack, "pl%04x", static_cast<unsigned>(objId & 0xFFFFu));
    const int loaded = FamilyOf(objId) == kNoFamily ? 0
                       : objId == 0x10103          ? LoadModelPl0103()
                       : objId == 0x10104          ? LoadModelPl0104()
                                                   : LoadPackModel(pack);
    if (loaded == 0) {
        if (!gModelReported.exchange(true, std::memory_order_relaxed))
            HwDebugPrint("[pl0101] %s.dat\\%s.wmb does not load: no creature is made\n", pack, pack);
        return 0;
    }
    SetMeshFlag2(1);
    if (objId == 0x1010b)
        SetMeshFlag4(1);
    hp = maxHp = 300;
    ChooseMeshVariant();
    LoadSoundBank();
    UpdateMatrices();
    sweep_->BeginAttackSweep(D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f), 0.5f, -1, &colOwner, 0, 2);
    ground_->BeginOwnerQuery(&colOwner, 0, 0);
    probe_->BeginOwnerQuery(&colOwner, 0, 0);

    timeScale = timeScaleHandle.SetChannel(2);
    velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    gravity = kGravity;
    previousPosition = Position();
    groundFlag = 1;
    key3Count = otherCount = 0;
    SetDrawLayer(7);
    SetSortKey(2);
    SetMeshFlag40000On();

    const cPathWord w = ReadPathWord(spawnWordA);
    pathKey = w.key;
    pathNumber = w.number;
    if (w.path) {
        SetAction(kModeNormal, kPathRun, 0, 0);
        LoadPath();
    } else {
        pathNumber = 0;
        SetAction(kModeNormal, kWander, 0, 0);
    }
    hitStopLength = 3.0f;
    visibilityAlpha = 0.0f;
    lifeAlpha = 1.0f;
    Deactivate();
    effectOn = 0;
    pathJitter = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    vanishing = 0;
    float s = 0.9f + 0.3f * random.RangeFloat(0.0f, 1.0f);
    if (objId == 0x10105 && s < 1.0f)
        s = 1.0f;
    Scale() = D3DXVECTOR4(s, s, s, 1.0f);
    pathIndex = pathDirection = 0;
    StartPath();
    home = Position();
    voiceVariant = static_cast<std::int32_t>(serial % 3u);
    cryCooldown = 0.0f;
    return 1;
}

void pl0101::CreateChildren()
{
    SetMeshFlag10(1);
    holder.Set(ObjManager::Create(pl0100::kId, nullptr, ObjManager::kCategoryAsTable));
    SelectMotion(kWander);
    motion.Update();
    UpdateMatrices();
}

// pl0101::UpdateVisibility: the alpha by the camera, the holder's effect on
// the creature while it shows, active only while shown, and the mesh flag
// 0x10 of the rooms that hide creatures above or on a floor over the
// player.
void pl0101::UpdateVisibility()
{
    const cModelNode* b = GetBone(0);
    const D3DXVECTOR4 at = b != nullptr ? D3DXVECTOR4(b->world._41, b->world._42, b->world._43, 1.0f) : Position();
    bone0 = at;
    float d2 = 1.0e12f;
    bool inCone = false;
    if (cCameraBase* camera = CameraManager::GetCurrentCamera()) {
        const D3DXVECTOR4& e = camera->View().GetEye();
        // From the local: the member was just written a float at a time, and
        // a wider read of it would wait for the stores to land.
        d2 = Hw::DistanceSq(D3DXVECTOR3(at.x, at.y, at.z), D3DXVECTOR3(e.x, e.y, e.z));
        // The cone decides only between the near and the far limits.
        if (forceVisible == 0 && d2 >= kNearSq && d2 < kConeShownSq)
            inCone = InViewCone(at, d2, e, camera->View().GetTarget());
    }
    const bool wanted = WantedInCone(forceVisible != 0, d2, inCone, visibilityAlpha);
    visibilityAlpha = std::clamp(visibilityAlpha + (wanted ? kAlphaStep : -kAlphaStep), 0.0f, 1.0f);
    if (lifeAlpha <= 0.0f)
        visibilityAlpha = 0.0f;
    if (visibilityAlpha > 0.0f && effectOn == 0) {
        EspManager::CallEffectOnObject(pl0100::kBankOwner, 0, &timeScaleHandle, this, 0, this, 0);
        effectOn = 1;
    } else if (visibilityAlpha <= 0.0f && effectOn != 0) {
        EspManager::KillByKey(0, this, 0);
        effectOn = 0;
    }
    const bool active = (flags.load(std::memory_order_relaxed) & kFlagActive) != 0;
    if (visibilityAlpha <= 0.0f) {
        if (active)
            Deactivate();
    } else if (!active) {
        Activate();
    }
    forceVisible = 0;
    // The flag is set once to where the frame leaves it.
    bool hide = false;
    if (!EventRuns()) {
        const int room = SceneManager::GetRoomId();
        if (room == 0x110 && gPlayer != nullptr) {
            hide = Position().y > gPlayer->centre.y + 4.0f;
        } else if (room == 0x520) {
            const int mine = Room520FloorLevelOf(centre), player = Room520PlayerFloorLevel();
            hide = mine >= 0 && player >= 0 && player < mine;
        }
    }
    if (meshFlag10 != (hide ? 0 : 1))
        SetMeshFlag10(hide ? 0 : 1);
}

void pl0101::SetMeshFlag10(int on)
{
    cEnemyObj::SetMeshFlag10(on);
    meshFlag10 = on != 0 ? 1 : 0;
}

void pl0101::Update()
{
    if (GameFlags::Test(kPauseWord, kPaused))
        return;
    UpdateVisibility();
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    snapRequest = 0;
    if (hitStopLength > 0.0f)
        hitStopLength -= 1.0f;
    if (cryCooldown > 0.0f)
        cryCooldown -= timeScale;
    flags.fetch_or(kFlagBodyPush | kFlagBackground);
    previousPosition = Position();
    Step();
    if (visibilityAlpha > 0.0f || forceVisible != 0) {
        Fall();
        gravity = kGravity;
        SnapToGround();
        UpdateMatrices();
    }
}

// pl0101::Step: the check, then the body (above 18 runs action 0), then the
// sequence's frame events.
void pl0101::Step()
{
    Actions::Run(*this, kCheck, kExec,
                 [](pl0101& self) { ObjLogFirstEntry("pl0101", self.firstEntries, 0, self.action); });
}

void pl0101::Fall()
{
    velocity.y = ApplyFallVelocity(velocity.y, gravity, timeScale);
    const D3DXVECTOR4 d = ToWorld(RotationMatrix(), velocity);
    Position().x += d.x * timeScale;
    Position().y += d.y * timeScale;
    Position().z += d.z * timeScale;
}

// pl0101::SnapToGround: on the ground under it when that lies above it, or
// less than 0.3 below while it stood on it; 1 when placed.
int pl0101::SnapToGround()
{
    if (((flags.load() & kFlagBackground) == 0 && snapRequest == 0) || timeScale <= 0.0f)
        return 0;
    if (Position().y > previousPosition.y) {
        groundFlag = 0;
        return 0;
    }
    if (GroundSnap(*this, *ground_, previousPosition, groundFlag != 0, kSnapDepth, 0) == 0) {
        groundFlag = 0;
        return 0;
    }
    velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    groundFlag = 1;
    return 1;
}

void pl0101::PostUpdate()
{
    if (GameFlags::Test(kPauseWord, kPaused))
        return;
    if (EventRuns() || mode == kModeEvent) {
        if ((spawnFlags & kSpawnHeld) != 0)
            Activate();
        UpdateMatrices();
    }
}

// pl0101::UpdateFade: the fade down while the eye is within 2 of bone 0,
// up otherwise, in [0.3, 1]; the colour's alpha is visibility x fade x
// life.
void pl0101::UpdateFade()
{
    if (gPlayer == nullptr || (spawnFlags & kSpawnHeld) != 0)
        return;
    float eyeSq = 1.0e12f;
    if (cCameraBase* camera = CameraManager::GetCurrentCamera())
        eyeSq = Hw::DistanceSq(camera->View().GetEye(), bone0);
    objectFade = EyeFade::Step(objectFade, eyeSq < kEyeNearSq, kEyeFadeStep);
    SetColor(0.85f, 0.9f, 0.9f, visibilityAlpha * objectFade * lifeAlpha);
}

std::uint32_t pl0101::OwnSoundTable() const
{
    switch (objId) {
    case 0x10101: return 0x10101;
    case 0x10102: return 0x10102;
    case 0x10103:
    case 0x1010d: return 0x10103;
    case 0x10104:
    case 0x1010e: return 0x10104;
    case 0x10105: return 0x10105;
    case 0x1010b: return 0x1010b;
    default: return 0;
    }
}

// pl0101::MapSoundIndex: the cries 0-3 of tables 0x10101 and 0x10102 by
// the voice variant, once every 300 frames; a cry of another table plays
// from the own table and the event's own plays nothing (-1).
int pl0101::MapSoundIndex(const ObjectSoundTable* table, int index)
{
    if (table == nullptr || (table->ownerId != 0x10101 && table->ownerId != 0x10102) || index < 0 || index > 3)
        return index;
    const std::uint32_t own = OwnSoundTable();
    if (own == 0 || cryCooldown > 0.0f)
        return index;
    const int mapped = voiceVariant == 1 ? index + 4 : voiceVariant == 2 ? index + 8 : index;
    cryCooldown = kCryCooldown;
    if (table->ownerId == own)
        return mapped;
    PlaySe(mapped, static_cast<int>(own), 1, 0);
    return -1;
}

void pl0101::OnEventBegin(int)
{
    if (objId == 0x10105 && EventRuns() && GetCurrentEventNumber() == 48)
        SidePackFiles::BuildEventPalettes(*this, 0, 2);
}

void pl0101::OnEventEnd(int)
{
    if (objId == 0x10105)
        SidePackFiles::ReleaseEventPalettes(*this, 0, 2);
}

void pl0101::Release()
{
    if (cObj* h = holder.Get()) {
        h->Deactivate();
        h->Retire();
    }
    holder.Set(nullptr);
    if (effectOn != 0)
        EspManager::KillByKey(0, this, 0);
    effectOn = 0;
    cEnemyObj::Release();
}
