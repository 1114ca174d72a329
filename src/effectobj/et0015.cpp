// The carried orbs' six actions, their fade and their strike volume.

#include "effectobj/et0015.h"

#include "effectobj/EffectActionRows.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/HitVolumeLists.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "hw/math/cRandom.h"
#include "model/MotFile.h"
#include "model/cModelMesh.h"
#include "obj/ObjFlags.h"
#include "obj/ObjHeap.h"
#include "obj/ObjMath.h"
#include "obj/PairedPropWords.h"
#include "obj/Player.h"
#include "obj/cBankHolderObj.h"
#include "obj/cPlayerView.h"

#include <atomic>
#include <cmath>

cObj* ObjCreateEt0015(cObjHeap& heap)
{
    return ObjNew<et0015>(heap.GetHeap());
}

namespace {

constexpr std::uint32_t kPauseOthers = 0x10000000u;
// Word 2: the bits that hide an orb at once.
constexpr std::uint32_t kOrbHideBits = 0x80000000u | 0x40000000u | 0x2000000u;

// The starting angle around the owner and the starting phase of the slow height swing, both in
// radians, so that orbs in different slots do not move as one.
struct cPhases {
    float yaw, bob;
};
// By slot; 0 and 6 to 9 share the last row.
constexpr cPhases kSlotPhases[] = {{-1.2566371f, 1.0471976f}, {2.5132742f, 2.0943952f}, {-2.5132742f, 3.1415927f},
                                   {0.0f, -2.0943952f},      {-1.0471976f, -1.0471976f}, {1.2566371f, 0.0f}};

using OrbActions = EffectActions<et0015, et0015::kFirstId>;
constexpr OrbActions::Handler kOrbExec[OrbActions::kCount] = {&et0015::Rise,   &et0015::Orbit,
                                                              &et0015::Strike, &et0015::Return,
                                                              &et0015::VanishStep, &et0015::Parked};

std::atomic<bool> gOrbNoModelSaid{false};

void AddTo(D3DXVECTOR4& p, const D3DXVECTOR4& d)
{
    p.x += d.x;
    p.y += d.y;
    p.z += d.z;
}

} // namespace

void et0015::SetHiddenWord(int hidden)
{
    // Folding every nonzero value to 1 makes the comparison below see real changes only.
    // PostUpdate reads the word and does the fading.
    const std::int32_t word = hidden != 0 ? 1 : 0;
    if (word != carrierHidden)
        HwDebugPrint("[et%04x] hidden word %d\n", static_cast<unsigned>(objId & 0xffffu), static_cast<int>(word));
    carrierHidden = word;
}

// A strike orb cannot exist without its model, so Init fails; a guard orb carries on without the
// placeholder, being seen through its effect.
int et0015::Init()
{
    if (IsStrikeOrb()) {
        cPlayerView* view = MainPlayerView();
        if (view == nullptr || view->LoadOrbModel(this) == 0)
            return 0;
        std::uint32_t size = 0;
        if (void* data = FindFile("pl0010.dat\\et0042_000.mot", &size)) {
            motion.Play(MotFile::Make(data, size), 0.0f, 0.0f, 1.0f, 0, 0);
            motion.Update();
        }
        HideAllMeshes();
        // Besides meshes 0 and 1, an orb shows one mesh of its slot: variant 3 shows mesh 5, while
        // variant 0 or 7 shows mesh 2.
        const int slotMesh = variant >= 1 && variant <= 5 ? variant + 2 : 2;
        for (int mesh : {0, 1, slotMesh})
            ShowMesh(mesh);
    } else if (PlaceholderModel(*this) == 0) {
        // Our demo worlds may lack the placeholder: the orb guards without it.
        if (!gOrbNoModelSaid.exchange(true))
            HwDebugPrint("[et0015] no placeholder model: the guard orb goes without it\n");
    } else {
        Deactivate();
    }
    UpdateMatrices();
    owner.Clear();
    const cPhases& phases = kSlotPhases[variant >= 1 && variant <= 5 ? variant - 1 : 5];
    orbitYaw = phases.yaw;
    bobPhase = phases.bob;
    ripplePhase = 0.0f;
    SetAction(kModeNormal, spawnWordA == 1 ? kActionParked : kActionRise, 0, 0);
    busy = glowOn = vanishing = 0;
    timeScale = timeScaleHandle.SetChannel(1);
    if (IsStrikeOrb()) {
        PlaySe(68, kPlayerSounds, 0, 0);
    } else {
        EspManager::CallEffectOnObject(kPlayerBank, 92, &timeScaleHandle, this, 0, this, 0);
        PlaySe(66, kPlayerSounds, 0, 0);
        glowOn = 1;
    }
    // Filling the history with the present position keeps unset points out of it until four
    // updates have passed.
    for (D3DXVECTOR4& t : trail)
        t = Position();
    carrierHidden = 0;
    return 1;
}

// Gives zero without an owner, so callers can add it untested.
D3DXVECTOR4 et0015::OwnerCarry() const
{
    const cGameObj* o = GetOwner();
    return o != nullptr ? o->move.GetVector() : D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
}

// The random pitch and yaw, up to 30 degrees each, are applied in the owner's local frame before
// its world turn, so orbs fan out around its facing and Strike then bends them to the target.
// Without an owner the velocity stays along world z. The delay is counted down in Strike, not
// here.
void et0015::Launch(const D3DXVECTOR4& point, float frames)
{
    strikeTarget = point;
    velocity = D3DXVECTOR4(0.0f, 0.0f, 0.4f, 0.0f);
    if (cGameObj* o = GetOwner()) {
        D3DXMATRIX spread;
        const float ax = gRandom.RangeFloat(-1.0f, 1.0f), ay = gRandom.RangeFloat(-1.0f, 1.0f);
        const D3DXVECTOR3 angles(ax * 0.5235988f, ay * 0.5235988f, 0.0f);
        MatrixRotationEuler(&spread, angles, 5);
        velocity = ObjMath::Turned(ObjMath::Turned(velocity, spread), o->Root().world);
    }
    launchDelay = frames;
    SetAction(kModeNormal, kActionStrike, 0, 0);
}

void et0015::Vanish()
{
    if (vanishing != 0)
        return;
    SetAction(kModeNormal, kActionVanish, 0, 0);
    // The action's first frame, at once: the orb list lets go of it now.
    actionTimer = kVanishFrames;
    EspManager::KillByKey(0, this, 0);
    // Started under key 1 because key 0 has just been killed and PostUpdate ends key 0 when it
    // hides the glow; under key 0 the burst would be cut off too.
    EspManager::CallEffectOnObject(kPlayerBank, IsStrikeOrb() ? 96 : 93, &timeScaleHandle, this, 1, this, 0);
    PlaySe(IsStrikeOrb() ? 249 : 246, kPlayerSounds, 0, 0);
    vanishing = 1;
    // Marks the first frame as done, so VanishStep only counts down and does not play the burst
    // again.
    step = 1;
}

void et0015::Update()
{
    if (GameFlags::Test(ObjFlags::kPauseWord, kPauseOthers))
        return;
    timeScale = timeScaleHandle.GetScale();
    // Copied from the oldest end down; the other way round, one position would overwrite the whole
    // history.
    for (int i = 3; i > 0; --i)
        trail[i] = trail[i - 1];
    trail[0] = Position();
    // Must be saved before the action moves the orb, as FaceAlongPath measures the step from it.
    previousPosition = Position();
    // Strike and Return set it again each frame, so it stays set only while one of them runs.
    busy = 0;
    OrbActions::Run(*this, kOrbExec);
}

// The countdown follows the time scale but the climb does not: at scale 1 the orb rises for 120
// frames, 1.8 units in all, and at 0.5 for 240. Without an owner it neither rises nor counts.
void et0015::Rise()
{
    if (step == 0) {
        actionTimer = 120.0f;
        step = 1;
    }
    if (GetOwner() == nullptr)
        return;
    AddTo(Position(), ObjMath::Turned(D3DXVECTOR4(0.0f, 0.015f, 0.0f, 0.0f), RotationMatrix()));
    actionTimer -= timeScale;
    if (actionTimer <= 0.0f)
        SetAction(kModeNormal, kActionOrbit, 0, 0);
}

void et0015::Orbit()
{
    if (step == 0)
        step = 1;
    cGameObj* o = GetOwner();
    if (o == nullptr)
        return;
    float radius = 1.0f;
    // A strike orb keeps the angle of its slot and only bobs, at radius 1.5. A guard orb circles
    // at radius 1, one degree a frame, so a round takes 360 frames.
    if (IsStrikeOrb()) {
        bobPhase = WrapAngle(bobPhase + 0.034906585f);
        ripplePhase = WrapAngle(ripplePhase + 0.08726646f);
        radius = 1.5f;
    } else {
        orbitYaw = WrapAngle(orbitYaw + 0.017453292f);
        bobPhase = WrapAngle(bobPhase + 0.006981317f);
        ripplePhase = WrapAngle(ripplePhase + 0.04363323f);
    }
    D3DXMATRIX yaw, turn;
    D3DXMatrixRotationY(&yaw, orbitYaw);
    D3DXMatrixMultiply(&turn, &yaw, &o->RotationMatrix());
    // The two sines keep the height between 0.4 and 1.6 above the owner, in the owner's own frame.
    const D3DXVECTOR4 offset(0.0f, 1.0f + 0.5f * std::sin(bobPhase) + 0.1f * std::sin(ripplePhase), radius, 0.0f);
    D3DXVECTOR4 point = o->Position();
    AddTo(point, ObjMath::Turned(offset, turn));
    // PostUpdate sets this while the orb is invisible, so it comes back at its place in the orbit
    // and does not glide in from where it vanished.
    if (parameter != 0) {
        parameter = 0;
        Position() = D3DXVECTOR4(point.x, point.y, point.z, 1.0f);
        return;
    }
    // Closes a twentieth of the gap each frame at scale 1: from 2.0 units away the orb moves 0.1.
    // The owner's own movement is added after it, so the orb does not trail behind a moving owner.
    const float k = timeScale * 0.05f;
    D3DXVECTOR4& p = Position();
    p = D3DXVECTOR4(p.x * (1.0f - k) + point.x * k, p.y * (1.0f - k) + point.y * k, p.z * (1.0f - k) + point.z * k,
                    1.0f);
    AddTo(p, OwnerCarry());
    if (gPlayer != nullptr) {
        SetRotationMatrix(gPlayer->RotationMatrix());
        RebuildInverseRotation();
        Angles().y = ApproachAngle(Angles().y, gPlayer->Angles().y, 0.1f, Hw::kPi);
    }
}

// The velocity is rotated, not replaced, so the speed given in Launch lasts through Strike and
// Return.
void et0015::TurnVelocityToward(const D3DXVECTOR4& point, float rate)
{
    const D3DXVECTOR3 from(velocity.x, velocity.y, velocity.z);
    const D3DXVECTOR3 to(point.x - Position().x, point.y - Position().y, point.z - Position().z);
    D3DXMATRIX m;
    MatrixTurnToward(&m, from, to, D3DXVECTOR3(0.0f, 1.0f, 0.0f), rate, Hw::kPi);
    velocity = ObjMath::Turned(velocity, m);
}

void et0015::FaceAlongPath()
{
    if (gPlayer == nullptr)
        return;
    SetRotationMatrix(gPlayer->RotationMatrix());
    RebuildInverseRotation();
    const D3DXMATRIX& inverse = InverseRotationMatrix();
    // Both points are taken into the player's frame, so the yaw is right on tilted ground as well;
    // the inverse must be rebuilt first. A step of dx 0.3 and dz 0.3 gives 45 degrees. Steps of
    // 0.01 units or less keep the old yaw, as their direction would be noise.
    const D3DXVECTOR4 a = ObjMath::ThroughPoint(Position(), inverse), b = ObjMath::ThroughPoint(previousPosition, inverse);
    const float dx = a.x - b.x, dz = a.z - b.z;
    if (dx * dx + (a.y - b.y) * (a.y - b.y) + dz * dz > 0.0001f)
        Angles().y = std::atan2(dx, dz);
}

// The steps are separate tests, so several can pass in one frame. A delay of 3 frames is counted
// down in three calls, and the orb starts to move in the third; a delay of 0 lets it move in the
// first.
void et0015::Strike()
{
    busy = 1;
    if (step == 0) {
        actionTimer = 30.0f;
        timer2 = 0.0f;
        attackLanded = 0;
        onceFlag = 1;
        strikeHit.hitCount.store(0, std::memory_order_relaxed);
        PlaySe(247, kPlayerSounds, 0, 0);
        step = 1;
    }
    if (step == 1) {
        launchDelay -= 1.0f;
        if (launchDelay <= 0.0f)
            step = 2;
    }
    if (step == 2) {
        actionTimer = 30.0f;
        attackLanded = 0;
        onceFlag = 1;
        strikeHit.hitCount.store(0, std::memory_order_relaxed);
        step = 3;
    }
    if (step == 3) {
        actionTimer -= 1.0f;
        AddTo(Position(), velocity);
        if (onceFlag != 0) {
            // The first hit stops the sphere from being rebuilt and leaves the orb 10 more frames
            // of flight; without a hit it has 30.
            if (strikeHit.hitCount.load(std::memory_order_relaxed) != 0) {
                onceFlag = 0;
                actionTimer = 10.0f;
            } else {
                strikeHit.SetTypePower(257, 40, 0.0f);
                strikeHit.SetSphereDir(1, &hitOwner, Position(), 0.5f, velocity);
                cGameObj* player = gPlayer;
                strikeHit.SetSecondOwner(player != nullptr ? &player->hitOwner : nullptr);
            }
        }
    }
    // The owner's movement goes to both the orb and its target, in the waiting steps too, so the
    // strike keeps its shape while the owner moves.
    const D3DXVECTOR4 carry = OwnerCarry();
    AddTo(Position(), carry);
    AddTo(strikeTarget, carry);
    if (step < 3)
        return;
    if (actionTimer <= 0.0f) {
        SetAction(kModeNormal, GetOwner() != nullptr ? kActionReturn : kActionOrbit, 0, 0);
        return;
    }
    if (attackLanded != 0)
        return;
    const D3DXVECTOR4 d = strikeTarget - Position();
    // The limit is squared: within 0.5 units the target counts as reached. attackLanded is set by
    // this arrival, not by a hit; it ends the steering, so the orb flies straight on for 10
    // frames.
    if (d.x * d.x + d.y * d.y + d.z * d.z < 0.25f) {
        attackLanded = 1;
        actionTimer = 10.0f;
        return;
    }
    TurnVelocityToward(strikeTarget, 0.15f);
    timer2 -= 1.0f;
    // The timer starts at 0, so the first steered frame drops the trail effect, then one follows
    // every 8 frames.
    if (timer2 <= 0.0f) {
        timer2 = 8.0f;
        EspManager::CallEffectOnObject(kPlayerBank, 95, &timeScaleHandle, this, 0, this, 0);
    }
    FaceAlongPath();
}

// Keeps the velocity Strike left and bends it toward the owner. Coming within 0.5 units or using
// up 60 frames both lead to Orbit, whose easing covers whatever distance is left.
void et0015::Return()
{
    busy = 1;
    cGameObj* o = GetOwner();
    if (o == nullptr) {
        SetAction(kModeNormal, kActionOrbit, 0, 0);
        return;
    }
    if (step == 0) {
        actionTimer = 60.0f;
        step = 1;
    }
    actionTimer -= 1.0f;
    AddTo(Position(), OwnerCarry());
    AddTo(Position(), velocity);
    const D3DXVECTOR4 d = o->Position() - Position();
    if (d.x * d.x + d.y * d.y + d.z * d.z < 0.25f || actionTimer <= 0.0f) {
        SetAction(kModeNormal, kActionOrbit, 0, 0);
        return;
    }
    TurnVelocityToward(o->Position(), 0.2f);
    FaceAlongPath();
}

void et0015::VanishStep()
{
    if (step == 0) {
        // Reached when the action was set without Vanish. The flag is cleared because Vanish
        // returns at once while it is set, and then neither the timer nor step would be set up.
        vanishing = 0;
        Vanish();
    }
    actionTimer -= 1.0f;
    if (actionTimer <= 0.0f && !IsRetired())
        Retire();
}

void et0015::Parked()
{
    if (step == 0)
        step = 1;
}

void et0015::PostUpdate()
{
    if (GameFlags::Test(ObjFlags::kPauseWord, kPauseOthers))
        return;
    UpdateMatrices();
    if (IsStrikeOrb()) {
        uvOffset -= 0.002f;
        // Keeps the scroll between 0 and 1: 0.001 becomes -0.001 and wraps to 0.999. A full cycle
        // takes 500 frames.
        if (uvOffset < 0.0f)
            uvOffset += 1.0f;
        if (cModelMesh* mesh = GetMesh(1))
            mesh->SetUvScroll(uvOffset, 0.0f);
    }
    const bool hiddenNow = GameFlags::Test(ObjFlags::kAppWord, kOrbHideBits);
    // The player's paired moves and a hold on the player hide the orbs.
    const cPairedPropWords* words = gPlayer != nullptr ? PairedPropWords() : nullptr;
    const bool playerBusy = words != nullptr && (words->PairedActionActive != 0 || words->heldFlag != 0);
    const bool show = !hiddenNow && !playerBusy && vanishing == 0 && carrierHidden == 0;
    // The hide bits drop the orb at once, and this must come before the glow test below, which
    // kills the effect at alpha 0 but fades it otherwise. The other reasons to hide take 0.1 a
    // frame, ten frames from full, as long as the glow's own fade.
    if (hiddenNow)
        alpha = 0.0f;
    if (show) {
        alpha = std::fmin(alpha + 0.1f, 1.0f);
        if (!IsStrikeOrb() && glowOn == 0) {
            EspManager::CallEffectOnObject(kPlayerBank, 92, &timeScaleHandle, this, 0, this, 0);
            glowOn = 1;
        }
    } else {
        if (glowOn != 0) {
            glowOn = 0;
            if (alpha <= 0.0f)
                EspManager::KillByKey(0, this, 0);
            else
                EspManager::EndByKey(10.0f, 0, this, 0);
        }
        alpha = std::fmax(alpha - 0.1f, 0.0f);
    }
    SetAlpha(alpha);
    if (alpha > 0.0f) {
        Activate();
    } else {
        Deactivate();
        // Asks Orbit to jump straight to its point instead of easing there.
        parameter = 1;
    }
}

void et0015::Release()
{
    EspManager::KillByKey(0, this, 0);
    // Key 1 holds the vanish burst, which the first call does not name. The strike volume leaves
    // the list before the base teardown, so the list keeps no pointer to an object that is gone.
    EspManager::KillByKey(1, this, 0);
    AtHitList::Remove(&strikeHit);
    cGameObj::Release();
}
