/*
 * Runs an object that can be struck, picked up, carried, thrown and burst. CheckHits and Grab
 * change the action, and Update runs the handler for it: held leads to thrown or dropped, and
 * these two, like destroyed, end in Burst and then Deactivate. The actions share hp, step, timer
 * and flightTimer, so the step passed to SetAction matters as much as the action. PostUpdate then
 * rebuilds the matrices and the colour from what the action left.
 */
#include "gimmick/gm00/gm00c0.h"

#include "gimmick/gm00/gm0050.h"
#include "gimmick/gm00/gm00Ride.h"

#include "esp/EspCallEffect.h"
#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "hit/cDmgWk.h"
#include "hit/cHitScr.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "model/node/cModelNode.h"
#include "obj/HitEffects.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjManager.h"
#include "obj/ObjSoundPort.h"
#include "obj/Player.h"
#include "obj/cGameObjHitOwner.h"
#include "obj/cMarkerTable.h"
#include "obj/cPlayerView.h"
#include "obj/catalogue/ObjClass.h"
#include "prop/HandProp.h"

#include <cmath>
#include <numbers>

namespace {

using Gm00c0Actions = ObjActionTable<gm00c0, gm00c0::kActionCount>;

// About 3 degrees for each unit of time scale, so a full turn takes some 120 frames at scale 1.
constexpr float kC0TumbleStep = 0.0523599f;
constexpr int kC0OwnChannel = 3, kC0MotionChannel = 1;
constexpr std::int32_t kC0DefaultDrop = 0x90010;
constexpr float kC0VolumeRadius = 1.3f;
constexpr std::uint32_t kC0VolumeFlag = 0x4;
constexpr std::uint32_t kC0CollisionOff = 0x2;
constexpr std::uint32_t kC0ChildMeshFlag = 0x10;
// Up axes within about 25.8 degrees, heights within 1 and a horizontal distance of up to 4.5, the
// root of 20.25.
constexpr float kC0UpDot = 0.9f, kC0Level = 1.0f, kC0ReachSq = 20.25f;
constexpr float kC0HitWait = 5.0f;
constexpr int kC0EffectBurst = 0;
constexpr std::uint32_t kC0MarkerLift = 4, kC0MarkerBurst = 1;
constexpr float kC0MarkerLiftRadius = 10.0f, kC0MarkerBurstRadius = 30.0f, kC0MarkerLife = 2.0f;
constexpr float kC0EffectEndFrames = 100.0f;

constexpr const char* kC0LiftMotion = "gm7001.dat\\bm0022_005.mot";
constexpr const char* kC0HoldMotion = "gm7001.dat\\bm0022_006.mot";
constexpr const char* kC0ThrowMotion = "gm7001.dat\\bm0022_007.mot";

} // namespace

// The attached members are looked up on each call, and the callers check the result for null
// before touching it.
cAtHit* gm00c0::AttackVolume() const
{
    return static_cast<cAtHit*>(ObjClassMember(*this, ObjMem::AtHit, 0));
}

cColck* gm00c0::Query() const
{
    return static_cast<cColck*>(ObjClassMember(*this, ObjMem::Colck, 0));
}

cDmgWk* gm00c0::HitVolume() const
{
    return static_cast<cDmgWk*>(ObjClassMember(*this, ObjMem::DmgWk, 0));
}

int gm00c0::Init()
{
    if (LoadOwnModel() == 0)
        return 0;
    collisionMesh = CreateCollisionFromPack(0, -1, 1);
    timeScale = timeScaleHandle.SetChannel(kC0OwnChannel);
    UpdateMatrices();
    flightTimer = 0.0f;
    glowPhase = 0.0f;
    if (cColck* q = Query())
        q->BeginOwnerQuery(&colOwner, 0, 0);
    SetAction(kModeNormal, kActionIdle, 0, 0);
    SetHp(kMaxHp, kMaxHp);
    // The variant overrides the full hp set just above, so a placed object can start out already
    // damaged.
    if (variant == 1) {
        meshState = kMeshDamaged;
        hp = kMaxHp / 2;
    } else if (variant == 2) {
        meshState = kMeshVariant2;
        hp = 1;
    } else {
        meshState = kMeshIntact;
    }
    ShowMeshState();
    // -1 stands for no item chosen.
    if (dropItem == -1)
        dropItem = kC0DefaultDrop;
    if (cDmgWk* v = HitVolume()) {
        // The sphere is centred 0.3 above the origin it is given relative to, with w 1 as for a
        // point.
        v->SetSphere(3, &hitOwner, -1, D3DXVECTOR4(0.0f, 0.3f, 0.0f, 1.0f), kC0VolumeRadius);
        v->flags |= kC0VolumeFlag;
    }
    holdingProp.Clear();
    HwDebugPrint("[gm00c0] set up hp %d mesh %d\n", static_cast<int>(hp), static_cast<int>(meshState));
    return 1;
}

void gm00c0::CreateChildren()
{
    SetMeshFlag(kC0ChildMeshFlag, 1);
    if (cObj* c = ObjManager::Create(kCompanionId, nullptr, -1))
        companion.Set(c);
}

void gm00c0::Release()
{
    cGameObj::Release();
    if (cObj* c = companion.Get()) {
        c->Deactivate();
        c->Retire();
    }
    companion.Clear();
    holdingProp.Clear();
}

void gm00c0::ShowMeshState()
{
    HideAllMeshes();
    // Two meshes serve three states: the damaged one and variant 2 look the same.
    ShowMesh(meshState == kMeshIntact ? 0 : 1);
}

void gm00c0::PlayCue(int cue)
{
    lastCue = cue;
    ObjSoundPlaySeOnObject("gm00c0", cue, this, -1);
}

void gm00c0::SetSubCollisionOff()
{
    subCollisionOff = 1;
    if (collisionMesh != nullptr)
        collisionMesh->SetFlagsChain(kC0CollisionOff);
}

void gm00c0::Grab(cObj* prop)
{
    SetSubCollisionOff();
    SetAction(kModeNormal, kActionHeld, 0, 0);
    // With no hp left CheckHits returns at once, so strikes cannot destroy the object while it is
    // carried.
    hp = 0;
    holdingProp.Set(prop);
    HwDebugPrint("[gm00c0] grabbed\n");
}

// Takes a pending hit and returns 1 if there was one. The idle reaction is set first and replaced
// by the destroyed action if the damage uses up the hp.
int gm00c0::CheckHits()
{
    cDmgWk* v = HitVolume();
    if (hp <= 0 || !cPillarHit::Pending(v))
        return 0;
    const int type = v->attackType;
    // Types 0 to 7 give the low cue, 113 and 114 the high one, and the rest, negative types
    // included, the plain one: 5 is low, 8 is plain.
    PlayCue(type >= 0 && type <= 7 ? kCueStruckLow : type == 113 || type == 114 ? kCueStruckHigh : kCueStruck);
    SpawnPropHitEffect(*this, type, v->contact, v->hitDirection);
    // This type skips the damage sum and destroys whatever hp is left.
    if (type == kDestroyingAttack) {
        hp = 0;
        SetAction(kModeNormal, kActionDestroyed, 0, 1);
        return 1;
    }
    SetAction(kModeNormal, kActionIdle, 2, 0);
    ApplyDamage(v->power, 0, 0);
    if (hp <= 0) {
        // The mesh test makes the change to the damaged look happen once, not on every hit below
        // half.
        SetAction(kModeNormal, kActionDestroyed, 0, 1);
    } else if (hp <= kMaxHp / 2 && meshState != kMeshDamaged) {
        meshState = kMeshDamaged;
        ShowMeshState();
        HwDebugPrint("[gm00c0] damaged hp %d\n", static_cast<int>(hp));
    }
    return 1;
}

bool gm00c0::CanOfferPickUp()
{
    cGameObj* player = gPlayer;
    return player != nullptr && gm00ride::StandsAt(*player, *this, kC0UpDot, kC0Level, kC0ReachSq);
}

float gm00c0::PulseBrightness(float phase, bool highlighted)
{
    return gm00ride::PulseBrightness(phase, highlighted);
}

void gm00c0::Update()
{
    static constexpr Gm00c0Actions::Handler kTable[kActionCount] = {
        &gm00c0::ActIdle, &gm00c0::ActHeld, &gm00c0::ActThrown, &gm00c0::ActDropped, &gm00c0::ActDestroyed};
    // Set anew every frame because the idle and held handlers switch to the motion channel for
    // their own run.
    timeScale = timeScaleHandle.SetChannel(kC0OwnChannel);
    motion.SetSpeed(timeScale);
    Gm00c0Actions::RunEntry(*this, kTable);
}

void gm00c0::PostUpdate()
{
    // The attachment is settled first so that the matrices are built from the new placement.
    UpdateAttach();
    UpdateMatrices();
    glowPhase = gm00ride::NextGlowPhase(glowPhase);
    brightness = PulseBrightness(glowPhase, highlight != 0);
    SetColor(brightness, brightness, brightness, 1.0f);
    // Cleared after use: whoever wants the glow has to ask again each frame, while the phase runs
    // on regardless.
    highlight = 0;
}

D3DXVECTOR4 gm00c0::BonePoint()
{
    if (const cModelNode* bone = GetBoneAt(0))
        return D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f);
    return D3DXVECTOR4(Position().x, Position().y, Position().z, 1.0f);
}

void gm00c0::ActIdle()
{
    timeScale = timeScaleHandle.SetChannel(kC0MotionChannel);
    motion.SetSpeed(timeScale);
    if (cPlayerView* player = MainPlayerView(); player != nullptr && CanOfferPickUp())
        player->OfferPickUpPrompt(this);
    // Step 1 is rest. A hit enters at step 2, plays the current motion to its end in step 3 and
    // returns through 0 to rest; without a valid motion it gets there at once.
    switch (step) {
    case 0: step = 1; break;
    case 2: step = 3; [[fallthrough]];
    case 3:
        if (!motion.GetMotion().IsValid() || motion.Update() != 0)
            step = 0;
        break;
    default: break;
    }
}

int gm00c0::PlayHeldMotion(const char* path)
{
    heldMotion = PlayMotionFile(path, 0.0f, 0.0f, 1.0f);
    return heldMotion;
}

int gm00c0::StepHeldMotion()
{
    // A motion that did not start counts as ended, so the lift still passes to the hold and the
    // throw to the flight.
    if (heldMotion == 0)
        return 1;
    const int ended = motion.Update();
    return ended != 0 ? 1 : 0;
}

bool gm00c0::PropHolds() const
{
    cObj* prop = holdingProp.Get();
    if (prop == nullptr || prop->IsRetired())
        return false;
    // A hand prop must be carrying; another kind of prop holds for as long as it exists and is not
    // retired.
    if (HandProp* hand = AsHandProp(prop))
        return hand->IsCarrying() != 0;
    return true;
}

void gm00c0::ActHeld()
{
    timeScale = timeScaleHandle.SetChannel(kC0MotionChannel);
    motion.SetSpeed(timeScale);
    bool thrown = false;
    // Steps 0 and 1 lift, 2 and 3 hold, 4 and 5 throw. Nothing here moves 3 on to 4: the throw is
    // begun by setting the step from outside.
    switch (step) {
    case 0:
        PlayHeldMotion(kC0LiftMotion);
        hp = 0;
        cMarkerTable::Add(kC0MarkerLift, Position(), kC0MarkerLiftRadius, kC0MarkerLife);
        EspManager::EndByKey(kC0EffectEndFrames, 0, this, 0);
        EspManager::EndByKey(kC0EffectEndFrames, 1, this, 0);
        timer = 60.0f;
        PlayCue(kCuePickedUp);
        step = 1;
        [[fallthrough]];
    case 1:
        if (StepHeldMotion() != 0)
            step = 2;
        motion.ApplyRootMotion(1.0f, 1.0f);
        break;
    case 2:
        PlayHeldMotion(kC0HoldMotion);
        step = 3;
        StepHeldMotion();
        motion.ApplyRootMotion(1.0f, 1.0f);
        break;
    case 3:
        StepHeldMotion();
        motion.ApplyRootMotion(1.0f, 1.0f);
        break;
    case 4:
        PlayHeldMotion(kC0ThrowMotion);
        step = 5;
        [[fallthrough]];
    case 5:
        if (StepHeldMotion() != 0) {
            PlayCue(kCueThrown);
            // Enters at step 2, where ActThrown starts the flight; it does nothing for steps 0 and
            // 1.
            SetAction(kModeNormal, kActionThrown, 2, 0);
            HwDebugPrint("[gm00c0] thrown\n");
            thrown = true;
        } else {
            motion.ApplyRootMotion(1.0f, 1.0f);
        }
        break;
    default: break;
    }
    // Without the thrown flag, a prop that lets go in the frame of the throw would turn the flight
    // into a drop.
    if (!thrown && !PropHolds()) {
        SetAction(kModeNormal, kActionDropped, 0, 0);
        HwDebugPrint("[gm00c0] let go\n");
    }
}

// With drop set the object breaks up and leaves its item without attacking; otherwise the burst
// arms the attack sphere, if there is one.
void gm00c0::Burst(bool drop)
{
    const D3DXVECTOR4 at = BonePoint();
    const D3DXVECTOR3 p(at.x, at.y, at.z);
    EspManager::CallEffect(nullptr, kId, kC0EffectBurst, &timeScaleHandle, nullptr, &p, nullptr, 0, this, 0);
    cMarkerTable::Add(kC0MarkerBurst, Position(), kC0MarkerBurstRadius, kC0MarkerLife);
    SetPadVibration(0, 0.6f, 0.6f, 6, 0);
    PlayCue(kCueBurst);
    ++bursts;
    if (drop) {
        if (collisionMesh != nullptr)
            collisionMesh->SetFlagsChain(kC0CollisionOff);
        DropItem(0);
    } else if (cAtHit* a = AttackVolume()) {
        a->SetTypePower(kAttackType, kAttackPower, 0.0f);
        a->SetSphere(1, &hitOwner, Position(), kBurstRadius);
    }
    HwDebugPrint("[gm00c0] burst action %d\n", static_cast<int>(action));
}

void gm00c0::ActThrown()
{
    cAtHit* attack = AttackVolume();
    // The hit of the last hit phase, taken once: an attack paused after a
    // hit is not armed again, so its flag would stay up and hold it for good.
    const bool struck = step == 3 && attack != nullptr && attack->hit.exchange(0, std::memory_order_relaxed) != 0;
    if (struck) {
        // The first victim is read in the frame after its hit was
        // recorded, before any release.
        auto* owner = dynamic_cast<cGameObjHitOwner*>(attack->firstVictim.load(std::memory_order_relaxed));
        const cGameObj* victim = owner != nullptr ? owner->GetObject() : nullptr;
        // A victim marked burstOnContact ends the flight in this frame, before any further
        // movement. Other victims are flown through.
        if (victim != nullptr && !victim->IsRetired() && victim->burstOnContact != 0)
            step = 4;
    }
    // Stored before the move, as TumbleAhead measures this frame's displacement from it.
    previousPosition = Position();
    if (step == 2) {
        flightTimer = kFlightFrames;
        // Drops a hit left from earlier use, which would otherwise count as the first hit of this
        // flight.
        if (attack != nullptr)
            attack->hit.store(0, std::memory_order_relaxed);
        timer = 0.0f;
        step = 3;
    }
    if (step == 3) {
        // Holds the attack back after a hit: at time scale 1 the timer goes to 4 in this same
        // frame and reaches 0 four frames later, when the sphere is armed again.
        if (struck)
            timer = kC0HitWait;
        if (timer > 0.0f)
            timer -= timeScale;
        if (timer <= 0.0f && attack != nullptr) {
            attack->SetTypePower(kAttackType, kAttackPower, 0.0f);
            attack->SetSphere(1, &hitOwner, Position(), kFlightRadius);
        }
        // A frame without movement (time scale 0) has no direction to test.
        bool probed = false;
        const bool met = gm00ride::TumbleAhead(*this, Query(), timeScale, kC0TumbleStep, kLookAhead, &probed);
        // At time scale 0 nothing is met and flightTimer loses nothing, so the flight just pauses.
        if (met) {
            step = 4;
        } else {
            flightTimer -= timeScale;
            if (flightTimer <= 0.0f)
                step = 4;
        }
    }
    // Separate tests instead of a switch let contact, burst and the first count of the after-time
    // fall in one frame.
    if (step == 4) {
        Burst(false);
        step = 5;
        flightTimer = kAfterBurst;
    }
    if (step == 5) {
        flightTimer -= timeScale;
        if (flightTimer <= kDeactivateAt)
            Deactivate();
    }
}

void gm00c0::ActDropped()
{
    timeScale = timeScaleHandle.SetChannel(kC0OwnChannel);
    switch (step) {
    case 0:
        flightTimer = kDropDelay;
        step = 1;
        break;
    case 1:
        // Counts whole frames, unlike the time after the burst: a slowed time scale does not put
        // the burst off. A delay of 3 would burst on the fifth frame, one for setting it, three
        // for counting and one for step 2.
        flightTimer -= 1.0f;
        if (flightTimer <= 0.0f)
            step = 2;
        break;
    case 2:
        Burst(false);
        step = 3;
        flightTimer = kAfterBurst;
        break;
    case 3:
        flightTimer -= timeScale;
        if (flightTimer <= kDeactivateAt)
            Deactivate();
        break;
    default: break;
    }
}

void gm00c0::ActDestroyed()
{
    // Step 0 bursts once; the later frames just count down to Deactivate, with timer here instead
    // of flightTimer.
    if (step == 0) {
        Burst(true);
        step = 1;
        timer = kAfterBurst;
        return;
    }
    timer -= timeScale;
    if (timer <= kDeactivateAt)
        Deactivate();
}
