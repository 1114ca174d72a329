/*
 * Runs a collectable item as a small state machine. Init picks the first action from the spawn
 * mode and the saved placement state; Update runs the handler of the current action, and step lets
 * a handler do its setup once. Falling and resting items age in UpdateLifetime and are tested in
 * CheckTouch, which sends them flying to the player, straight to collection or, for orbiting
 * pieces, around the player until the pieces gather. Handlers show and hide the item through
 * lifetimeFade; PostUpdate multiplies it with visibilityFade into alpha, which decides whether the
 * item is active and glows.
 */
#include "prop/item/cItemPickup.h"

#include "file/FileRegistry.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjEffectPort.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/OwnerSoundTable.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"
#include "scene/ItemCollect.h"
#include "prop/item/ItemGates.h"
#include "scene/ItemInventory.h"
#include "scene/SceneManager.h"
#include "sound/SoundApi.h"
#include "state/TimeScale.h"

#include <algorithm>
#include <cmath>

using namespace ItemGates;

namespace {

constexpr std::uint32_t kTouchPaused = 0x2000000u | kPaused;
constexpr std::uint32_t kPickupLifetimePaused = 0xc2000000u;
constexpr std::uint32_t kPauseLevel = 0x40000000u;
constexpr std::uint32_t kEffectFlags = 0x80000000u;
constexpr int kVariantWhole = 255;
constexpr int kRevealEffect = 82;
constexpr float kPickupGravity = 0.005f;
constexpr float kPickupLandProbe = 0.6f;
constexpr float kPickupBobHeight = 0.1f;
// The shooting course: while the player's special mode runs its items come
// to the player without touch, fast.
constexpr int kCourseRoom = 0x500;
constexpr char kSharedSoundPath[] = "it020f.dat\\it020f.sdx";
constexpr std::int32_t kSharedSoundKind = 2;

// Unsigned compare: true as soon as bit 0x40000000 or 0x80000000 is set, whatever the lower bits.
// Unlike in Paused, bit 0x40 does not lift it, so a flying item stays held where a falling one
// moves again.
bool AtPauseLevel()
{
    return App() >= kPauseLevel;
}

} // namespace

D3DXVECTOR4 cItemPickup::Local(float x, float y, float z) const
{
    return Rotate(RotationMatrix(), x, y, z);
}

int cItemPickup::Init()
{
    UpdateRotationMatrix();
    SetupItem();
    stateBits = 0;
    if (LoadItemModel() == 0) {
        HwDebugPrint("[item] 0x%x: no model\n", objId);
        return 0;
    }
    shownBone = nullptr;
    const bool variantShown = row != nullptr && (row->flags & kRowVariantShown) != 0;
    if (variantShown)
        ShowVariantPart();
    if (row != nullptr && (row->flags & kRowOrbitingPiece) != 0)
        SetFlags(kFlagAutoCollect);
    UpdateMatrices();
    SpawnMotion();
    RegisterItemBank();

    // Both fades start full, so the item shows from its first frame unless ActHidden or a pause
    // brings one of them to 0.
    visibilityFade = lifetimeFade = alpha = spinFactor = 1.0f;
    (shownBone != nullptr ? shownBone->rotation : Angles()).y = random.RangeFloat(-1.0f, 1.0f) * Hw::kPi;
    timeScale = timeScaleHandle.GetScale();
    lifetimeStage = 0;
    lifetime = kLifetime;

    colck.BeginOwnerQuery(nullptr, 0, 0);
    SetMeshFlag2(0);
    SetDrawLayer(14);
    SetSortKey(2);
    AttachToGround();

    // Mode 0 rests and the other modes fall. For a variant-shown row the saved byte has a say: 1
    // rests in any mode, 0 hides the item if the mode and spawnWordA are 0 too, and everything
    // else falls.
    int first = itemMode == 0 ? kActRest : kActFall;
    if (variantShown) {
        const int saved = placementLink.GetStateByte();
        if (itemMode == 0 && spawnWordA == 0 && saved == 0) {
            Deactivate();
            first = kActHidden;
        } else {
            first = saved == 1 ? kActRest : kActFall;
        }
        RegisterSharedSounds();
    }
    SetAction(kModeNormal, first, 0, 0);
    flags.fetch_or(kObjFlagItem);
    if (objId >= 0x90005 && objId <= 0x90007)
        SetMeshFlag10(0);
    if (SceneManager::GetRoomId() == kCourseRoom) {
        const cPlayerView* view = MainPlayerView();
        if (view != nullptr && view->SpecialModeWord() != 0) {
            SetFlags(kFlagAutoCollect);
            stateBits |= kStateFastApproach;
        }
    }
    return 1;
}

void cItemPickup::RegisterSharedSounds()
{
    std::uint32_t size = 0;
    void* data = FindFile(kSharedSoundPath, &size);
    if (data == nullptr)
        return;
    // The bank stays while the file does (the sound manager drops the banks
    // of released file memory); a second item finds it registered.
    if (SoundRegisterBank(data, size, kSharedSoundKind) == 0)
        HwDebugPrint("[item] 0x%x: %s is no sound bank\n", objId, kSharedSoundPath);
}

void cItemPickup::ItemAction(int action)
{
    if (action == kActPopOut)
        PopOut();
    else if (action == kActReveal)
        Reveal();
}

void cItemPickup::ShowVariantPart()
{
    // Variant n shows mesh n alone and turns bone n + 2: variant 3 shows mesh 3 and uses bone 5.
    // Variant 255 leaves the meshes as they are and takes bone 1. A variant outside the mesh range
    // leaves every mesh hidden.
    if (variant != kVariantWhole) {
        HideAllMeshes();
        if (variant >= 0 && variant < GetMeshCount())
            ShowMesh(variant);
    }
    shownBone = GetBoneCount() == 0 ? nullptr : GetBone(variant == kVariantWhole ? 1 : variant + 2);
    // Without its bone the whole model is the shown part and takes the tilt.
    if (shownBone == nullptr) {
        Angles().x = Hw::kPi / 4.0f;
        return;
    }
    shownBone->rotation.x = Hw::kPi / 4.0f;
    effectHandle.SetPartNo(static_cast<std::uint16_t>(shownBone->boneId));
}

void cItemPickup::SpawnMotion()
{
    bool reachSet = false;
    // Thrown items move up to 0.015 a frame sideways and start at 0.15 to 0.2 upward. ActFall
    // takes off 0.005 a frame, so they rise for about 30 to 40 frames; they cannot be collected
    // during the first 60.
    if (itemMode == 1 || itemMode == 2) {
        velocity.x = random.RangeFloat(-0.1f, 0.1f) * 0.15f;
        velocity.z = random.RangeFloat(-0.1f, 0.1f) * 0.15f;
        velocity.y = random.RangeFloat(0.75f, 1.0f) * 0.2f;
        velocity.w = 1.0f;
        touchRadius = 3.0f;
        noCollectTimer = 60.0f;
        const float size = ItemGetSizeFactor();
        Root().scale.x *= size;
        Root().scale.y *= size;
        Root().scale.z *= size;
        // A reach factor above 1.5 sets the radius and keeps the scale rule below from replacing
        // it: factor 2 gives 2 * 1.5 + 3 = 6.
        const float reach = ItemGetReachFactor();
        if (reach > 1.5f) {
            touchRadius = reach * 1.5f + 3.0f;
            reachSet = true;
        }
    } else {
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        touchRadius = 3.0f;
        noCollectTimer = 5.0f;
        SetFlags(kFlagNoLifetime);
    }
    if (!reachSet && Root().scale.x > 1.5f)
        touchRadius = Root().scale.x * 1.5f + 3.0f;
    // Applied after both radius rules so that it overrides them; a million units puts the player
    // in reach at any ordinary distance.
    if (spawnByte != 0)
        touchRadius = 1000000.0f;
    const int room = SceneManager::GetRoomId();
    // ActFall turns the velocity through the item's rotation, so a thrown item gets the identity
    // to fall along the world axes. In rooms 0x310 and 0x320 it keeps its rotation, and its "down"
    // follows that.
    if ((itemMode == 1 || itemMode == 2) && room != 0x310 && room != 0x320) {
        D3DXMATRIX identity;
        D3DXMatrixIdentity(&identity);
        SetRotationMatrix(identity);
        RebuildInverseRotation();
    }
}

void cItemPickup::OnShowCommand(int n)
{
    if (row == nullptr || (row->flags & kRowVariantShown) == 0)
        return;
    if (n == 1)
        Reveal();
    else if (n == 0)
        Conceal();
}

void cItemPickup::Update()
{
    // Freezing skips the handler as a whole, so timers and lifetime stand still too; PostUpdate
    // makes the same test.
    if (Frozen())
        return;
    switch (action) {
    case kActFall:
        ActFall();
        break;
    case kActRest:
        ActRest();
        break;
    case kActPopOut:
        ActPopOut();
        break;
    case kActFly:
        ActFly();
        break;
    case kActCollect:
        ActCollect();
        break;
    case kActOrbit:
        ActOrbit();
        break;
    case kActReveal:
        ActReveal();
        break;
    case kActHidden:
        ActHidden();
        break;
    default:
        break;
    }
}

float cItemPickup::RowSpin() const
{
    return row != nullptr ? row->turnStep : 4.0f * kDegree;
}

void cItemPickup::Spin(float speed)
{
    // On the global clock, whatever the item's own scale.
    float& yaw = (shownBone != nullptr ? shownBone->rotation : Angles()).y;
    yaw = WrapAngle(yaw + speed * GlobalTimeScaleHandles[0].GetScale());
}

void cItemPickup::ActFall()
{
    if (Paused())
        return;
    // Replaces the scale read in Init: the item moves a fixed step per call, and lifetime and
    // noCollectTimer drop by 1 each.
    timeScale = 1.0f;
    SavePrevPosition();
    velocity.y -= kPickupGravity;
    const D3DXVECTOR4 move = Local(velocity.x, velocity.y, velocity.z);
    D3DXVECTOR4& p = Position();
    p.x += move.x;
    p.y += move.y;
    p.z += move.z;
    // Ground is looked for only on the way down, so a throw does not land where it starts. The
    // segment runs from the previous position to 0.6 below the new one and so covers the whole
    // step, however fast the fall. On a hit the item is put 0.6 above the point, along its own up
    // axis.
    if (velocity.y < 0.0f) {
        const D3DXVECTOR4 down = Local(0.0f, -kPickupLandProbe, 0.0f);
        const D3DXVECTOR4 to(p.x + down.x, p.y + down.y, p.z + down.z, 1.0f);
        if (colck.TestSegment(previousPosition, to, 0, 0) != 0) {
            const D3DXVECTOR4 hit = colck.Result().GetPos();
            restBase = D3DXVECTOR4(hit.x, hit.y, hit.z, 1.0f);
            p = D3DXVECTOR4(hit.x - down.x, hit.y - down.y, hit.z - down.z, 1.0f);
            velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
            SetFlags(kFlagLanded);
            SetAction(kModeNormal, kActRest, 0, 0);
        }
    }
    Spin(RowSpin() * spinFactor);
    // UpdateLifetime returns 1 once it has retired the item; a touch test after that would start a
    // new action on an ended object.
    if (UpdateLifetime() == 0)
        CheckTouch();
}

void cItemPickup::ActRest()
{
    timeScale = 1.0f;
    if (step == 0) {
        bobPhase = 0.0f;
        // The bob is laid over this fixed point instead of being added to the position, so it
        // cannot drift. At 2 degrees a frame one bob takes 180 frames.
        restBase = Position();
        step = 1;
    }
    bobPhase = WrapAngle(bobPhase + 2.0f * kDegree * timeScale);
    // Lets the extra spin from ActPopOut die away to the normal factor 1.
    spinFactor = std::max(1.0f, spinFactor * 0.98f);
    const D3DXVECTOR4 lift = Local(0.0f, std::sin(bobPhase) * kPickupBobHeight, 0.0f);
    Position() = D3DXVECTOR4(restBase.x + lift.x, restBase.y + lift.y, restBase.z + lift.z, 1.0f);
    Spin(RowSpin() * spinFactor);
    // Bob and spin go on at the pause level; only lifetime and touch wait.
    if (AtPauseLevel())
        return;
    if (UpdateLifetime() == 0)
        CheckTouch();
}

void cItemPickup::ActPopOut()
{
    timeScale = 1.0f;
    if (step == 0) {
        SoundPlaySeOnObject("core", 239, this, -1);
        SetFlags(kFlagNoLifetime);
        step = 1;
        bobPhase = 0.0f;
        spinFactor = 5.0f;
    } else {
        // The phase runs from 0 to 90 degrees in about 45 frames, and the rise slows to 0 with the
        // squared cosine. The steps add up to about 22 * 0.07 = 1.54 units, or 0.88 in room 0x400.
        // Touch is not tested here, so the item cannot be taken before it rests.
        bobPhase += 2.0f * kDegree * timeScale;
        const float c = std::cos(bobPhase);
        const float k = SceneManager::GetRoomId() == 0x400 ? 0.04f : 0.07f;
        const D3DXVECTOR4 rise = Local(0.0f, c * c * k, 0.0f);
        Position().x += rise.x;
        Position().y += rise.y;
        Position().z += rise.z;
        spinFactor = std::max(1.0f, spinFactor * 0.99f);
        if (bobPhase >= Hw::kPi / 2.0f)
            SetAction(kModeNormal, kActRest, 0, 0);
    }
    Spin(RowSpin() * spinFactor);
}

void cItemPickup::ActFly()
{
    if (AtPauseLevel())
        return;
    timeScale = 1.0f;
    if (step == 0) {
        // Undoes the ground attachment made in Init but keeps the world placement, since the
        // approach below steers between world points.
        DetachKeepWorld();
        step = 1;
        approachSpeed = 0.0f;
    }
    Spin(15.0f * kDegree);
    if (gPlayer == nullptr)
        return;
    const D3DXVECTOR4 target = BonePoint(*gPlayer, 3);
    D3DXVECTOR4& p = Position();
    const float dx = target.x - p.x, dy = target.y - p.y, dz = target.z - p.z;
    const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (d < kReach) {
        SetAction(kModeNormal, kActCollect, 0, 0);
        return;
    }
    // The speed grows each frame and is capped at the remaining distance, so the item cannot shoot
    // past the player. At 0.01 a frame it has covered 0.01 + 0.02 + ... + 0.10 = 0.55 units after
    // 10 frames; the fast approach covers ten times that.
    approachSpeed = std::min(approachSpeed + ((stateBits & kStateFastApproach) != 0 ? 0.1f : 0.01f), d);
    const float k = approachSpeed / d;
    p.x += dx * k;
    p.y += dy * k;
    p.z += dz * k;
}

void cItemPickup::ActCollect()
{
    if (AtPauseLevel())
        return;
    if (step == 0) {
        StopEffects();
        PlayItemEffect(3);
        if ((App() & kSilent) == 0)
            PlayPickupSound(0);
        step = 1;
        lifetimeFade = 0.0f;
    }
    // Effect and sound belong to step 0 and are not repeated while the item, already faded out,
    // waits here for a living player.
    if (gPlayer == nullptr || gPlayer->hp == 0)
        return;
    Take();
    Retire();
}

void cItemPickup::Take()
{
    SetFlags(kFlagCollected);
    placementLink.MarkCollected();
    if (gPlayer == nullptr)
        return;
    // Without a row, -1 makes ItemCollectItem show the HUD status and leave the inventory alone.
    ItemCollectItem(row != nullptr ? row->item : -1);
    HwDebugPrint("[item] 0x%x collected, notice queued\n", objId);
}

// Needs gPlayer to be set; both calls in ActOrbit test it first. The offset is turned by
// orbitAngle and then by the player's rotation, so the orbit tilts with the player. Each call
// covers a tenth of the remaining way at time scale 1: from 5 units off the item moves 0.5.
void cItemPickup::OrbitToward(const D3DXVECTOR4& centre, float height, float forward)
{
    D3DXMATRIX turn, m;
    D3DXMatrixRotationY(&turn, orbitAngle);
    D3DXMatrixMultiply(&m, &turn, &gPlayer->RotationMatrix());
    const D3DXVECTOR4 offset = Rotate(m, 0.0f, height, forward);
    D3DXVECTOR4& p = Position();
    const float k = 0.1f * timeScale;
    p.x += (centre.x + offset.x - p.x) * k;
    p.y += (centre.y + offset.y - p.y) * k;
    p.z += (centre.z + offset.z - p.z) * k;
}

void cItemPickup::ActOrbit()
{
    if ((App() & kPaused) != 0)
        return;
    timeScale = 1.0f;
    if (gPlayer != nullptr) {
        SetRotationMatrix(gPlayer->RotationMatrix());
        RebuildInverseRotation();
    }
    if (step == 0) {
        // Variants start 40 degrees apart, so variant 3 begins at 120 and nine of them fill the
        // circle.
        orbitAngle = WrapAngle(static_cast<float>(variant) * 40.0f * kDegree);
        bobPhase = 0.0f;
        orbitTimer = 60.0f;
        orbitSpeed = objId == 0x90130 ? 2.5f : objId == 0x90131 ? 3.5f : objId == 0x90132 ? -2.0f
                   : objId == 0x90133 ? -3.0f : 3.0f;
        step = 1;
    }
    if (step == 1) {
        Angles().x = WrapAngle(Angles().x + 10.0f * kDegree * timeScale);
        if (gPlayer != nullptr)
            OrbitToward(gPlayer->centre, 2.5f + 0.5f * std::sin(bobPhase), 1.5f);
        orbitAngle = WrapAngle(orbitAngle + orbitSpeed * kDegree * timeScale);
        bobPhase = WrapAngle(bobPhase + 2.0f * kDegree * timeScale);
        // A piece counts itself once, after 60 frames: the timer then stays at or below 0 and this
        // block is not entered again. Release takes the count back.
        if (orbitTimer > 0.0f) {
            orbitTimer -= timeScale;
            if (orbitTimer <= 0.0f) {
                stateBits |= kStateOrbitDone;
                ItemPieceDone();
            }
        }
        // A finished piece keeps circling until kPieces of them are done, so that they gather
        // together.
        if (ItemPieceCount(kPieces) == 0)
            return;
        // Every piece has the player store the point (the same point from
        // the player's pose within a frame): a piece on another worker may
        // reach its step 2 before the first piece.
        if (cPlayerView* view = MainPlayerView())
            view->SetGatherPoint();
        step = 2;
    }
    if (step == 2) {
        const cPlayerView* view = MainPlayerView();
        gatherPoint = view != nullptr ? view->GatherPoint() : gPlayer != nullptr ? gPlayer->Position() : Position();
        step = 3;
        orbitTimer = 60.0f;
        // From here on orbitSpeed is the forward distance from the gather point, no longer a
        // turning speed. It drops from 1.0 by 0.1 a frame, so after about 10 frames the pieces
        // close in on the point for the rest of the 60.
        orbitSpeed = 1.0f;
        orbitAmplitude = 0.5f;
    }
    if (step != 3 || gPlayer == nullptr)
        return;
    OrbitToward(gatherPoint, std::sin(bobPhase) * orbitAmplitude, orbitSpeed);
    orbitAngle = WrapAngle(orbitAngle + 10.0f * kDegree * timeScale);
    bobPhase = WrapAngle(bobPhase + 5.0f * kDegree * timeScale);
    orbitSpeed = std::max(0.0f, orbitSpeed - 0.1f);
    orbitTimer -= timeScale;
    if (orbitTimer > 0.0f)
        return;
    // One piece alone makes the gathered object; otherwise each piece would spawn its own.
    if (objId == kFirstPiece) {
        ObjSpawnInfo spawn;
        spawn.position = gatherPoint;
        if (cObj* made = ObjManager::Create(kGatheredObject, &spawn, ObjManager::kCategoryAsTable)) {
            if (auto* g = dynamic_cast<cGameObj*>(made)) {
                g->SetRotationMatrix(gPlayer->RotationMatrix());
                g->RebuildInverseRotation();
                ObjCallEffectOnObject(kGatheredObject, kGatherEffect, &g->timeScaleHandle, g, 0, nullptr,
                                      kEffectFlags);
            }
        }
    }
    Retire();
    // No branch acts on step 4, so a further call can neither spawn the object nor retire the
    // piece again.
    step = 4;
}

void cItemPickup::ActReveal()
{
    if (step == 0) {
        if (row != nullptr && (row->flags & kRowVariantShown) != 0) {
            if (HandleHasPart())
                ObjCallEffectOnHandle(&effectHandle, effectBank, 1, &timeScaleHandle, this, 0, nullptr,
                                      kEffectFlags);
            else
                ObjCallEffectOnObject(kCoreBank, kRevealEffect, &timeScaleHandle, this, 0, nullptr, kEffectFlags);
            SoundPlaySeOnObject("it020f", 0, this, -1);
            // Init reads this byte: with 1 the item starts at rest instead of hidden.
            placementLink.SetStateByte(1);
        } else {
            ObjCallEffectOnObject(kCoreBank, kRevealEffect, &timeScaleHandle, this, 0, nullptr, kEffectFlags);
            SoundPlaySeOnObject("room", 513, this, -1);
        }
        step = 1;
        actionTimer = 120;
        lifetimeFade = 0.0f;
    }
    if (step == 1) {
        // The effect plays alone for 120 frames, then the item fades in over 60: with 30 left,
        // lifetimeFade is (60 - 30) / 60 = 0.5. Both waits count calls, not scaled time.
        if (--actionTimer <= 0) {
            step = 2;
            actionTimer = 60;
        }
        return;
    }
    Spin(RowSpin() * spinFactor);
    --actionTimer;
    lifetimeFade = std::min(1.0f, static_cast<float>(60 - actionTimer) / 60.0f);
    if (actionTimer <= 0)
        SetAction(kModeNormal, kActRest, 0, 0);
}

void cItemPickup::ActHidden()
{
    if (step != 0)
        return;
    // This brings alpha to 0, and UpdateGlow keeps the item inactive until another action raises
    // the fade.
    lifetimeFade = 0.0f;
    step = 1;
}

// Returns 1 only in the call that retires the item. The stages go forward only and are tested in
// turn, so one call can pass through more than one of them.
int cItemPickup::UpdateLifetime()
{
    if (TestFlags(kFlagNoLifetime) || (App() & kPickupLifetimePaused) != 0)
        return 0;
    lifetime -= timeScale;
    if (lifetimeStage == 0 && lifetime <= kWarnFrames) {
        PlayItemEffect(1);
        lifetimeStage = 1;
    }
    if (lifetimeStage == 1) {
        // Brightness climbs by 19 / 180 a frame: 90 frames into the warning it is 1 + 90 * 19 /
        // 180 = 10.5, unless kMaxBrightness caps it earlier.
        brightness = std::min(kMaxBrightness, 1.0f + (kWarnFrames - lifetime) * 19.0f / 180.0f);
        if (lifetime <= kFadeFrames)
            lifetimeStage = 2;
    }
    if (lifetimeStage != 2)
        return 0;
    // The fade loses a twentieth per frame at the end: 10 frames left give 0.5.
    lifetimeFade = std::max(0.0f, lifetime * 0.05f);
    if (lifetime > 0.0f)
        return 0;
    PlayItemEffect(2);
    if ((App() & kSilent) == 0)
        PlayCoreSeByIndexAt(kVanishCue, &Position());
    Retire();
    return 1;
}

int cItemPickup::CheckTouch()
{
    // Counted down before the test, so a wait of 5 frames lets the fifth call collect already.
    if (noCollectTimer > 0.0f)
        noCollectTimer -= timeScale;
    if (!IsTouched())
        return 0;
    const int room = SceneManager::GetRoomId();
    // Orbiting pieces go around the player first. Other items fly to the player, except in rooms
    // 0x300 and 0x5a0, where they are collected on the spot.
    if (row != nullptr && (row->flags & kRowOrbitingPiece) != 0)
        SetAction(kModeNormal, kActOrbit, 0, 0);
    else
        SetAction(kModeNormal, room == 0x300 || room == 0x5a0 ? kActCollect : kActFly, 0, 0);
    return 1;
}

bool cItemPickup::IsTouched()
{
    // Pause and waiting time bind auto-collect items as well; only the distance test is skipped
    // for them.
    if (gPlayer == nullptr || (App() & kTouchPaused) != 0 || noCollectTimer > 0.0f)
        return false;
    if (TestFlags(kFlagAutoCollect))
        return true;
    return DistanceSquared(BonePoint(*gPlayer, 0), BonePoint(*this, 0)) <= touchRadius * touchRadius;
}

void cItemPickup::PostUpdate()
{
    if (Frozen())
        return;
    UpdateMatrices();
    if (!TestFlags(kFlagNoFadeIn)) {
        const std::uint32_t w = App();
        // A pause without bit 0x40 hides the item at once; afterwards it needs 30 frames to fade
        // back in, counted in calls and not in scaled time.
        visibilityFade = w < kPauseLevel || (w & kPauseLifted) != 0 ? std::min(1.0f, visibilityFade + 1.0f / 30.0f)
                                                                   : 0.0f;
    }
    UpdateGlow();
    SetColor(brightness, brightness, brightness, alpha);
}

void cItemPickup::UpdateGlow()
{
    alpha = lifetimeFade * visibilityFade;
    if (alpha > 0.0f) {
        Activate();
        // kStateGlow remembers that the glow runs, so the effect starts once per appearance, not
        // every frame, and is stopped once when alpha reaches 0.
        if ((stateBits & kStateGlow) == 0) {
            PlayItemEffect(0);
            stateBits |= kStateGlow;
        }
    } else {
        Deactivate();
        if ((stateBits & kStateGlow) != 0) {
            StopEffects();
            stateBits &= ~kStateGlow;
        }
    }
}

void cItemPickup::StopEffects()
{
    KillEffects(0);
}

void cItemPickup::Release()
{
    // The piece count is shared by all items, so a finished piece has to take itself out;
    // otherwise a later set would find pieces already counted and gather too early.
    if (IsOrbitDone() != 0)
        ItemPieceGone();
    StopEffects();
    cItemObj::Release();
    // Given back last, after the effects that may come from this bank have been stopped.
    if (effectBank != 0)
        ObjReleaseEffectBank(effectBank, 1);
}
