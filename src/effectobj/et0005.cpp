/*
 * Keeps one looping particle effect on a marker object in step with whoever drives it. Owners and
 * the player's code move the marker and start its effect, while effectOn makes sure the effect is
 * started once and not again on later calls. Both paths set touched and PostUpdate clears it, so
 * an owner has to call again before the next PostUpdate. Effects are started with the object
 * itself as key, which lets a single kill by key end them.
 */
#include "effectobj/et0005.h"

#include "esp/EspCallEffect.h"
#include "hit/cColck.h"
#include "hw/app/GameFlags.h"
#include "hw/math/HwAngle.h"
#include "obj/EspHandle.h"
#include "obj/cBankHolderObj.h"
#include "scene/SceneManager.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMarkerChannel = 1;
constexpr int kMarkerFreezeWord = 6;
constexpr std::uint32_t kMarkerFreezeBit = 0x10000000u;
constexpr int kSceneWord = 2;
constexpr std::uint32_t kScriptControlBits = 0x40000000u | 0x80000000u;
constexpr std::uint32_t kRoomIntroBit = 0x100000u;
constexpr std::uint32_t kHideMarkerBit = 0x80000u;
constexpr std::uint32_t kOwnerGroundMask = 0x400002u;
constexpr std::uint32_t kPlayerGroundMask = 0x400001u;
constexpr std::uint32_t kNoMarkerFace = 0x1000u;
// About 3 degrees in radians, so 120 calls make a full turn; it is added per call and not scaled
// by timeScale.
constexpr float kTurnPerFrame = 0.0523599f;
constexpr float kProbeUp = 1.0f;
constexpr float kProbeDown = 50.0f;
constexpr float kFadeDistance = 4.0f;
constexpr float kHiddenAlpha = 0.05f;
constexpr int kUnkeyed = static_cast<int>(0x80000000u);

constexpr std::uint32_t kFamilyFirst = 0x21000;
constexpr std::uint32_t kFamilyLast = 0x21002;
constexpr std::uint32_t kFamilyBank = 0x21000;
constexpr int kFamilyMarker = 6;
constexpr int kFamilyClosing = 5;
constexpr std::uint32_t kCoreBank = 1;
constexpr int kCoreMarker = 32;
constexpr int kBankRoom = 0x5a0;
constexpr std::uint32_t kRoomBank = 0xF5A0;
constexpr std::uint32_t kPlayerBank = 0x10000;
constexpr int kBurstEffect = 39;

bool InFamily(std::uint32_t id)
{
    return id >= kFamilyFirst && id <= kFamilyLast;
}

// The second matrix row is the object's own up axis, so a tilted object probes along its tilt and
// not along world Y. A negative up gives a point below it.
D3DXVECTOR4 Along(cGameObj& o, float up)
{
    const D3DXMATRIX& m = o.RotationMatrix();
    const D3DXVECTOR4& p = o.Position();
    return D3DXVECTOR4(p.x + m._21 * up, p.y + m._22 * up, p.z + m._23 * up, 1.0f);
}

void CopyFrame(cGameObj& marker, cGameObj& from)
{
    marker.SetRotationMatrix(from.RotationMatrix());
    marker.RebuildInverseRotation();
}

} // namespace

et0005* AsEt0005(cObj* object)
{
    // The id test is what makes the downcast valid; null and other objects give null.
    return object != nullptr && object->objId == et0005::kId ? static_cast<et0005*>(object) : nullptr;
}

cColck* et0005::GroundQuery()
{
    return static_cast<cColck*>(Member(ObjMem::Colck, 0));
}

int et0005::Init()
{
    // Without the model it returns 0 before any state is reset.
    if (PlaceholderModel(*this) == 0)
        return 0;
    UpdateMatrices();
    Deactivate();
    effectOn = placed = touched = ownerEffect = lastType = 0;
    burstCooldown = 0.0f;
    markerHandle = static_cast<EspHandle*>(Member(ObjMem::Esp, 0));
    timeScale = timeScaleHandle.SetChannel(kMarkerChannel);
    return 1;
}

void et0005::Update()
{
    if (!GameFlags::Test(kMarkerFreezeWord, kMarkerFreezeBit))
        timeScale = timeScaleHandle.GetScale();
}

void et0005::PostUpdate()
{
    // Returning before the touched test keeps a marker alive through a freeze even if its owner
    // makes no calls, and holds the burst countdown still.
    if (GameFlags::Test(kMarkerFreezeWord, kMarkerFreezeBit))
        return;
    if (GameFlags::Test(kSceneWord, kScriptControlBits))
        Stop();
    // placed stays set after the first FollowOwner, so this calls Stop on each untouched frame;
    // the effectOn test there makes the repeats do nothing.
    if (placed != 0 && touched == 0)
        Stop();
    touched = 0;
    // Counted in scaled time: 120 lasts 120 frames at scale 1 and 240 at 0.5.
    if (burstCooldown > 0.0f)
        burstCooldown -= timeScale;
}

void et0005::Release()
{
    KillKeyed();
    cGameObj::Release();
}

void et0005::KillKeyed()
{
    EspManager::KillByKey(0, this, 0);
}

void et0005::TurnBone()
{
    if (cModelNode* bone = GetBone(0))
        bone->rotation.y = WrapAngle(bone->rotation.y + kTurnPerFrame);
    UpdateMatrices();
}

et0005::cMarkerEffect et0005::MarkerEffectFor(std::uint32_t ownerId, int room)
{
    // The family wins over the room: id 0x21001 in room 0x5a0 still gets effect 6 of bank 0x21000,
    // while 0x21003 there gets effect 32 of bank 0xF5A0.
    if (InFamily(ownerId))
        return {kFamilyBank, kFamilyMarker, true};
    return {room == kBankRoom ? kRoomBank : kCoreBank, kCoreMarker, false};
}

int et0005::PlayerMarkerEffect(int type)
{
    switch (type) {
    case 1: return 228;
    case 2: return 229;
    case 3: return 230;
    default: return 2;
    }
}

et0005::cRingShow et0005::PlayerRingShow(bool hit, std::uint32_t surfaceFlags, float distance, bool opaque)
{
    cRingShow ring{hit && (surfaceFlags & kNoMarkerFace) == 0, 1.0f};
    // The distance starts kProbeUp above the player, so that is taken off first: 1 gives alpha 0,
    // 3 gives 0.5, and 5 or more gives 1.
    if (hit)
        ring.alpha = std::clamp((distance - kProbeUp) / kFadeDistance, 0.0f, 1.0f);
    // Forcing sets only the alpha; a ring over no ground or over an excluded face stays invisible.
    // Unforced, a distance of 1.1 gives 0.025, which counts as hidden.
    if (opaque)
        ring.alpha = 1.0f;
    else if (ring.alpha <= kHiddenAlpha)
        ring.visible = false;
    return ring;
}

void et0005::FollowOwner(cGameObj* owner)
{
    if (owner == nullptr)
        return;
    CopyFrame(*this, *owner);
    Position() = owner->Position();
    cColck* ground = GroundQuery();
    // If the probe misses or meets an excluded face, the marker keeps the owner's own position set
    // above.
    if (InFamily(owner->objId) && ground != nullptr &&
        ground->TestSegment(Along(*owner, kProbeUp), Along(*owner, -kProbeDown), kOwnerGroundMask, 0) != 0 &&
        (ground->Result().GetSurfaceFlags() & kNoMarkerFace) == 0)
        Position() = ground->Result().GetPos();
    centre = Position();
    TurnBone();
    if (effectOn == 0) {
        effectOn = 1;
        KillKeyed();
        const cMarkerEffect e = MarkerEffectFor(owner->objId, SceneManager::GetRoomId());
        // Remembered so that Stop, which is not given the owner, knows whether to play the closing
        // effect.
        ownerEffect = e.ownerEffect ? 1 : 0;
        EspManager::CallEffectOnObject(e.owner, e.effect, &timeScaleHandle, this, 0, this, 0);
    }
    touched = placed = 1;
}

void et0005::FollowOwner(cObj* marker, cGameObj* owner)
{
    if (et0005* m = AsEt0005(marker))
        m->FollowOwner(owner);
}

void et0005::UpdatePlayerMarker(cGameObj* player, int show, int type, int opaque)
{
    if (player == nullptr)
        return;
    CopyFrame(*this, *player);
    const D3DXVECTOR4 top = Along(*player, kProbeUp);
    // The position doubles as the lower end of the probe, and stays there when no usable ground is
    // found; the ring is hidden in that case.
    Position() = Along(*player, -kProbeDown);
    TurnBone();
    cColck* ground = GroundQuery();
    const bool hit = ground != nullptr && ground->TestSegment(top, Position(), kPlayerGroundMask, 0) != 0;
    const std::uint32_t surface = hit ? ground->Result().GetSurfaceFlags() : 0;
    if (hit && (surface & kNoMarkerFace) == 0)
        Position() = ground->Result().GetPos();
    const D3DXVECTOR4 d = Position() - top;
    const bool forced = GameFlags::Test(kSceneWord, kRoomIntroBit) || opaque != 0;
    cRingShow ring = PlayerRingShow(hit, surface, std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), forced);
    // Applied after the forced alpha, so hiding wins over opaque.
    if (GameFlags::Test(kSceneWord, kHideMarkerBit) || show == 0 || burstCooldown > 0.0f)
        ring.visible = false;
    centre = Position();
    // TurnBone updated the matrices while the position was still the probe's end; this takes in
    // the ground position.
    UpdateMatrices();
    // Clearing effectOn lets the block below start the new type in the same call: going from 1 to
    // 2 kills effect 228 and starts 229.
    if (type != lastType && effectOn != 0) {
        effectOn = 0;
        KillKeyed();
    }
    EspHandle* handle = markerHandle;
    if (ring.visible && effectOn == 0) {
        effectOn = 1;
        KillKeyed();
        if (handle != nullptr)
            EspManager::CallEffectOnHandle(handle, kPlayerBank, PlayerMarkerEffect(type), &timeScaleHandle, this, 0,
                                           this, 0);
    } else if (!ring.visible && effectOn != 0) {
        effectOn = 0;
        KillKeyed();
    }
    // Written on each call, not just at the start, because the alpha changes with height while the
    // same effect keeps running.
    if (handle != nullptr) {
        handle->flags |= EspHandle::kFlagColour;
        handle->colour[0] = handle->colour[1] = handle->colour[2] = 1.0f;
        handle->colour[3] = ring.alpha;
    }
    lastType = type;
    // placed is left alone, so a missed call does not by itself make PostUpdate stop a marker used
    // only for the player.
    touched = 1;
}

void et0005::Stop()
{
    if (effectOn == 0)
        return;
    effectOn = 0;
    if (ownerEffect != 0)
        EspManager::CallEffectOnObject(kFamilyBank, kFamilyClosing, &timeScaleHandle, this, 0, this, 0);
    ownerEffect = 0;
    KillKeyed();
}

void et0005::Burst()
{
    if (burstCooldown > 0.0f)
        return;
    KillKeyed();
    burstCooldown = kBurstFrames;
    // With effectOn clear, neither the hidden ring nor Stop reaches KillKeyed during the burst,
    // and the ring starts afresh once the cooldown has run out.
    effectOn = 0;
    EspManager::CallEffectOnObject(kPlayerBank, kBurstEffect, &timeScaleHandle, this, kUnkeyed, this, 0);
}
