/*
 * Drives breakable props from a table: the row found by objId gives the damage capsules, hit
 * points and flags for look, effect, drops and blending. The shared Init looks up the row before
 * the base Init, then applies it. The classes built on it change single steps: one picks bone and
 * volume shape by variant, one replaces the break logic with its own step counter, and one
 * remembers its break in a progress flag. The last two only note global writes while running and
 * carry them out in SerialUpdate.
 */
#include "prop/break/BreakVolumeSets.h"

#include "hit/cDmgWk.h"
#include "hw/input/HwPad.h"
#include "obj/ObjEffectPort.h"
#include "obj/ObjSoundPort.h"
#include "obj/Player.h"
#include "obj/cMarkerTable.h"
#include "scene/RoomObjectParams.h"
#include "scene/SceneManager.h"
#include "state/ProgressFlags.h"
#include "state/TimeScale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace {

using SetRow = BreakVolumeSetRow;
// Rows add the object's number to this base, so kSetIds + 0x179 is id 0xc0179.
constexpr std::uint32_t kSetIds = 0xc0000;
constexpr int kSetObjectHp = 200;
// The variant chooses both the mesh names and the break effect.
constexpr std::uint32_t kVariantBoth = SetRow::kVariantLook | SetRow::kVariantEffect;
constexpr std::size_t kVariantNameBuffer = 32;

// Id, side, count, radius, half length, centres, object hp, flags.
// clang-format off
constexpr SetRow kSetRows[] = {
    {kSetIds + 0x100, 3, 9, 0.6f, 16.0f, {{0.0f, -2.0f, 4.8f}, {0.0f, -2.0f, 3.6f}, {0.0f, -2.0f, 2.4f}, {0.0f, -2.0f, 1.2f}, {0.0f, -2.0f, 0.0f}, {0.0f, -2.0f, -1.2f}, {0.0f, -2.0f, -2.4f}, {0.0f, -2.0f, -3.6f}, {0.0f, -2.0f, -4.8f}}, 650, SetRow::kShowIntact | SetRow::kNearOnly},
    {kSetIds + 0x130, 3, 3, 1.2f, 8.0f, {{0.0f, 0.5f, 0.0f}, {-3.0f, 0.5f, 0.0f}, {3.0f, 0.5f, 0.0f}}, kSetObjectHp, SetRow::kShowIntact | kVariantBoth},
    {kSetIds + 0x131, 3, 1, 1.4f, 3.1f, {{0.0f, 3.5f, -0.1f}}, 0, kVariantBoth},
    {kSetIds + 0x132, 3, 2, 1.2f, 3.5f, {{1.5f, 0.5f, 0.0f}, {-1.5f, 0.5f, 0.0f}}, kSetObjectHp, SetRow::kShowIntact | kVariantBoth},
    {kSetIds + 0x133, 3, 1, 1.4f, 1.8f, {{0.0f, 0.8f, -0.1f}}, 0, kVariantBoth},
    {kSetIds + 0x134, 3, 2, 1.2f, 3.5f, {{1.5f, 0.5f, 0.0f}, {-1.5f, 0.5f, 0.0f}}, kSetObjectHp, SetRow::kShowIntact | kVariantBoth},
    {kSetIds + 0x179, 3, 1, 4.0f, 3.0f, {{0.0f, -4.0f, 4.0f}}, kSetObjectHp, SetRow::kShowIntact | SetRow::kVariantLook},
    {kSetIds + 0x521, 0, 3, 1.5f, 8.0f, {{0.0f, 0.5f, 0.0f}, {-3.5f, 0.5f, 0.0f}, {3.5f, 0.5f, 0.0f}}, kSetObjectHp, SetRow::kShowIntact | SetRow::kNoDrop},
    {kSetIds + 0x529, 0, 3, 1.5f, 3.5f, {{0.0f, -1.7f, 0.0f}, {-1.2f, -1.7f, 0.0f}, {1.2f, -1.7f, 0.0f}}, kSetObjectHp, SetRow::kShowIntact | SetRow::kNoDrop | SetRow::kBlended},
};
// clang-format on

// bm0179's sphere for the variants other than 0 and 8.
constexpr float kBm0179SphereZ = 4.0f, kBm0179SphereRadius = 4.0f;

} // namespace

// Returns null for an id without a row, which both Init methods accept. The result points into the
// constant table, so it stays valid and nobody frees it.
const BreakVolumeSetRow* BreakVolumeSetRowOf(std::uint32_t id)
{
    const auto* at = std::find_if(std::begin(kSetRows), std::end(kSetRows), [id](const SetRow& r) { return r.id == id; });
    return at != std::end(kSetRows) ? at : nullptr;
}

const BreakVolumeSetRow* BreakVolumeSetRows(int* count)
{
    *count = static_cast<int>(std::size(kSetRows));
    return kSetRows;
}

// Needs a row, so the callers check for null first. The hit points are set even when the object
// has no volumes.
void cBreakVolumeSet::SetVolumes(int bone)
{
    cDmgWk* first = Volume(0);
    if (first != nullptr) {
        for (int i = 0; i < row->count; ++i) {
            const float(&c)[3] = row->centres[i];
            if (cDmgWk* v = Volume(i))
                v->SetCapsule(row->side, &hitOwner, bone, D3DXVECTOR4(c[0], c[1], c[2], 1.0f), row->radius,
                              row->halfLength);
        }
        SetDamageVolumesAll(first, row->count);
    }
    if (row->objectHp != 0)
        SetHp(row->objectHp, -1);
    else
        SetPartHp1(kAllParts);
}

int cBreakVolumeSet::Init()
{
    // The base's intact meshes are the row's already.
    row = BreakVolumeSetRowOf(objId);
    if (cBreakObj::Init() == 0)
        return 0;
    LoadEffectBank(objId, name);
    // An object without a row still succeeds, but gets no volumes or hit points from here.
    if (row == nullptr) {
        UpdateMatrices();
        return 1;
    }
    if (Has(SetRow::kShowIntact))
        ShowIntactMeshes();
    SetVolumes(-1);
    if (Has(SetRow::kNoDrop))
        DisablePartDrop(kAllParts);
    if (Has(SetRow::kBlended)) {
        SetBlendMode(1);
        SetMeshFlag40(0);
    }
    UpdateMatrices();
    if (Has(SetRow::kNearOnly))
        SetPartNearOnly(kAllParts);
    return 1;
}

void cBreakVolumeSet::ShowIntactMeshes()
{
    // With a look per variant, the stage names at stage 0 already describe the intact piece, so
    // one method serves both states.
    if (Has(SetRow::kVariantLook))
        ShowStageMeshes();
    else
        cBreakVariantPiece::ShowIntactMeshes();
}

void cBreakVolumeSet::ShowStageMeshes()
{
    if (!Has(SetRow::kVariantLook)) {
        cBreakVariantPiece::ShowStageMeshes();
        return;
    }
    HideAllMeshes();
    const int v = NamedVariant();
    // A variant without a name leaves the piece fully hidden, since the meshes were switched off
    // just above.
    if (v < 0)
        return;
    char meshName[kVariantNameBuffer];
    // Variant 3 at stage 1 gives _BREAK01_T03_. The stage of part 0 speaks for the whole object.
    std::snprintf(meshName, sizeof meshName, "_BREAK%02d_T%02d_", static_cast<int>(parts[0].stage), v);
    ShowMeshesByName(meshName);
    if (v == 0)
        ShowMeshesByName("_NOTBREAK_");
}

void cBreakVolumeSet::PlayBreakEffect(BreakObjData* part)
{
    if (!Has(SetRow::kVariantEffect)) {
        cBreakVariantPiece::PlayBreakEffect(part);
        return;
    }
    // The effect number is the named variant plus a base, so an unnamed variant plays nothing.
    const int v = NamedVariant();
    if (part != nullptr && v >= 0)
        PlayPartEffectDir(v + kVariantEffectBase, part, kBreakEffectKey);
}

// ---- bm0179, bm0529

int bm0179::Init()
{
    // The base's intact meshes are the row's already.
    row = BreakVolumeSetRowOf(objId);
    if (cBreakObj::Init() == 0)
        return 0;
    LoadEffectBank(objId, name);
    if (row == nullptr) {
        UpdateMatrices();
        return 1;
    }
    ShowIntactMeshes();
    // As an unsigned value, a negative variant becomes huge and is held to the largest variant's
    // bone, the same as one that is too high.
    const auto v = static_cast<unsigned>(variant);
    const int bone = static_cast<int>(std::min(v, cBreakVariantPiece::kLargestVariant)) + kBoneBase;
    SetPartNodeAll(bone);
    if (cDmgWk* d = Volume(0)) {
        // Tests the variant before clamping. The sphere's centre is 4 along z with radius 4, so
        // its surface passes through the bone; variants 0 and 8 take the row's capsule.
        if (v != 0 && v != 8)
            d->SetSphere(row->side, &hitOwner, bone, D3DXVECTOR4(0.0f, 0.0f, kBm0179SphereZ, 1.0f), kBm0179SphereRadius);
        else
            d->SetCapsule(row->side, &hitOwner, bone, D3DXVECTOR4(row->centres[0][0], row->centres[0][1], row->centres[0][2], 1.0f),
                          row->radius, row->halfLength);
        d->AddAcceptType(kAcceptedType);
        SetDamageVolumesAll(d, 1);
    }
    SetHp(kSetObjectHp, -1);
    UpdateMatrices();
    return 1;
}

int bm0529::PlayBreakSe(BreakObjData* part)
{
    static_cast<void>(part);
    return static_cast<int>(ObjSoundPlaySeOnObject("room", kRoomCue, this, -1));
}

// ---- bm0100

int bm0100::Init()
{
    if (cBreakVolumeSet::Init() == 0)
        return 0;
    effectRequest = 0;
    brokenWord = 0;
    markerPending = 0;
    // The part's state machine never runs here: its hit wait must start at
    // 0 for the first hit to count.
    ForParts(kAllParts, [](BreakObjData& p) { p.hitWait = 0.0f; });
    return 1;
}

void bm0100::StartRequestEffect()
{
    // Without a loaded bank there is nothing to start, yet Update still clears the request, so it
    // is not tried again later.
    if (effectBank != 0)
        ObjCallEffectOnObject(effectBank, kRequestEffect, &timeScaleHandle, this, 0, this, 0);
}

// Its own step machine in place of the parts': attacks never break it.
void bm0100::Update()
{
    cObj::Update();
    const float scale = GetTimeScale();
    if (effectRequest != 0) {
        StartRequestEffect();
        effectRequest = 0;
    }
    // Counts down by one on each call, while the step timers below follow the time scale and stand
    // still at scale 0.
    if (hitStopLength > 0.0f)
        hitStopLength -= 1.0f;
    switch (step) {
    case 0:
        step = 1;
        break;
    case 2:
        stepTimer = kReturnFrames;
        step = 3;
        // Falling through takes the first frame off the timer at once, so the entry frame counts
        // toward the wait.
        [[fallthrough]];
    case 3:
        stepTimer -= scale;
        if (stepTimer <= 0.0f)
            step = 0;
        break;
    case 4:
        Destroy();
        step = 5;
        stepTimer = kEndFrames;
        [[fallthrough]];
    case 5:
        stepTimer -= scale;
        if (stepTimer <= 0.0f)
            step = 6;
        break;
    default:
        break;
    }
}

void bm0100::Destroy()
{
    // The last stage, so the stage meshes show the break (the flag alone
    // would leave the intact ones).
    ForParts(kAllParts, [](BreakObjData& p) { p.SetStage(-1); });
    ObjKillEffectsByKey(kRequestEffect, this, 0);
    // Must come after SetStage, as the stage decides which meshes are shown.
    ShowStageMeshes();
    DisablePartCollision(nullptr);
    hp = 0;
    brokenWord = 1;
    ObjKillEffectsByKey(0, this, 0);
    ObjKillEffectsByKey(1, this, 0);
    // Only a request; SerialUpdate adds the marker and clears it, so one break gives one marker.
    markerPending = 1;
    PlayPartEffectDir(kEffectBreak, &parts[0], kBreakEffectKey);
    PlayBreakSe(&parts[0]);
    DropOnBreak(&parts[0]);
}

void bm0100::SerialUpdate()
{
    if (markerPending == 0)
        return;
    markerPending = 0;
    cMarkerTable::Add(kMarkerKey, Position(), kMarkerRadius, kMarkerLifetime);
}

int bm0100::RoomCue(int cue)
{
    return static_cast<int>(ObjSoundPlaySeOnObject("room", cue, this, -1));
}

int bm0100::PlayHitSeDefault(BreakObjData*)
{
    return RoomCue(kCueHit);
}

int bm0100::PlayHitSeGroup1(BreakObjData*)
{
    return RoomCue(kCueHitGroup1);
}

int bm0100::PlayHitSeGroup4(BreakObjData*)
{
    return RoomCue(kCueHitGroup4);
}

int bm0100::PlayHitSeGroup5(BreakObjData*)
{
    return RoomCue(kCueHitGroup5);
}

int bm0100::PlayBreakSe(BreakObjData*)
{
    return RoomCue(kCueBreak);
}

// ---- bm0521

int bm0521::InRoom() const
{
    return SceneManager::GetRoomId() == kRoom ? 1 : 0;
}

int bm0521::FlagNumber()
{
    const int v = NamedVariant();
    if (v < 0)
        return -1;
    // The second of the pair shares kFirstFlag with variant 0, so both read the same saved state;
    // other variants count up from there, variant 3 using kFirstFlag + 3. A negative result means
    // there is no flag.
    return v == kPairSecond ? kFirstFlag : kFirstFlag + v;
}

int bm0521::Init()
{
    if (cBreakVolumeSet::Init() == 0)
        return 0;
    // Cleared before the saved state is restored, because SetBreakStage below may queue the room
    // parameters again and that request must survive.
    pendingWrites = 0;
    // The flag is read only in the piece's own room; elsewhere it starts intact whatever was
    // saved.
    const int flag = InRoom() != 0 ? FlagNumber() : -1;
    if (flag >= 0 && IsProgressFlagSet(flag) != 0)
        SetBreakStage(-1, kAllParts);
    return 1;
}

// Only a broken piece switches the other rooms' things off.
void bm0521::SetBreakStage(int stage, int part)
{
    cBreakVolumeSet::SetBreakStage(stage, part);
    if (IsBroken(0) != 0)
        pendingWrites |= kWriteRoomParams;
}

void bm0521::ShowStageMeshes()
{
    cBreakVolumeSet::ShowStageMeshes();
    // Repeats the check in SetBreakStage for a break that reaches the meshes by another path.
    // Setting the same bit twice still gives one write.
    if (IsBroken(0) != 0)
        pendingWrites |= kWriteRoomParams;
}

void bm0521::Vibration(float distance, float* low, float* high)
{
    constexpr float kNear = 20.0f, kFalloff = 0.05f;
    constexpr float kLowScale = 0.6f, kLowBase = 0.25f, kHighScale = 0.3f, kHighBase = 0.1f;
    // Distance 10 gives near = 0.5, so 0.55 and 0.25; at 0 it is 0.85 and 0.4, and from 20 on only
    // the bases remain.
    const float near = distance < kNear ? 1.0f - distance * kFalloff : 0.0f;
    *low = near * kLowScale + kLowBase;
    *high = near * kHighScale + kHighBase;
}

void bm0521::OnPartBroken(BreakObjData* part)
{
    static_cast<void>(part);
    // The second of the pair stops here, so a pair breaking together shakes the pad and queues the
    // flag only through the first.
    if (InRoom() == 0 || variant == kPairSecond)
        return;
    if (gPlayer != nullptr) {
        const float dx = gPlayer->centre.x - centre.x;
        const float dy = gPlayer->centre.y - centre.y;
        const float dz = gPlayer->centre.z - centre.z;
        float low = 0.0f, high = 0.0f;
        Vibration(std::sqrt(dx * dx + dy * dy + dz * dz), &low, &high);
        SetPadVibration(0, low, high, 30, 0);
    }
    if (FlagNumber() >= 0)
        pendingWrites |= kWriteFlag;
}

void bm0521::PlayBreakEffect(BreakObjData* part)
{
    // Leaves before the sound as well, so a pair does not play effect and cue twice.
    if (variant == kPairSecond)
        return;
    // These two play a room effect with no object passed to it; other variants use the base's part
    // effect.
    if (variant == kPairFirst || variant == kSingle)
        ObjCallEffectOnObject(kRoomBank, variant == kPairFirst ? kRoomEffectFirst : kRoomEffectSingle,
                              &GlobalTimeScaleHandles[0], nullptr, kBreakEffectKey, nullptr, 0);
    else
        cBreakObj::PlayBreakEffect(part);
    ObjSoundPlaySeOnObject("room", kRoomCue, this, -1);
}

void bm0521::SerialUpdate()
{
    // Taken and cleared first, so each request is carried out once. The flag number is worked out
    // again here, since only the request bit was kept.
    const std::uint32_t writes = pendingWrites;
    pendingWrites = 0;
    if ((writes & kWriteFlag) != 0) {
        const int flag = FlagNumber();
        if (flag >= 0)
            SetProgressFlag(flag);
    }
    if ((writes & kWriteRoomParams) != 0) {
        SetRoomObjectDisplayParam(0, variant, kShownRoom);
        SetRoomCollisionParam(0, variant, kRoom);
    }
}
