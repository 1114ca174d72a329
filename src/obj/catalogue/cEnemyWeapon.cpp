/*
 * Runs an enemy weapon as a state machine, from an enemy's or the player's hand through throw,
 * fall, lying on the ground and breaking to its retirement. Update drains queued commands, runs
 * the current action's handler and publishes the action for outside readers; PostUpdate then
 * settles attachment, matrices, visibility and the pickup offer. Handlers share step, timer,
 * brightness, alpha and the landed and worn-out marks, and step 0 sets up what later steps use.
 * Game-side queries and sounds go through a table of hooks installed from outside.
 */
#include "obj/catalogue/cEnemyWeapon.h"

#include "hw/app/GameFlags.h"
#include "hw/math/HwMatrix.h"
#include "model/node/cModelNode.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjEffectPort.h"
#include "obj/ObjFlags.h"
#include "obj/ObjManager.h"
#include "obj/OnMoveObjList.h"
#include "obj/Player.h"

#include <cmath>

namespace {

// Ids whose dropped action never counts for the clean-up search.
constexpr std::uint32_t kNeverCleanedUp[] = {0x30108, 0x30127, 0x3012B, 0x30128, 0x30161, 0x30189, 0x3018A};
constexpr std::uint32_t kGimmick189 = 0x50189, kGimmick18a = 0x5018A;
constexpr float kPi = 3.14159265f;
// Radians: 11, 1 and 3 degrees. The break spins below are 33 and 5 degrees.
constexpr float kSpinPitch = 0.19198622f, kSpinYaw = 0.017453292f, kSpinAngle = 0.05235988f;
constexpr float kBreakSpinX = 0.57595867f, kBreakSpinY = 0.08726646f;
// Bit 256 of the bit set from word 10 (most significant bit first).
constexpr int kBitSetWord = 10;
constexpr std::uint32_t kLyingGameFlagBit = 256;
constexpr int kThrownType = 268, kThrownPower = 1000;
constexpr float kThrownRadius = 1.0f;
constexpr int kLandingCue = 0, kVanishCue = 50;
constexpr int kLyingEffect = 9, kVanishEffect = 10, kBreakEffect = 11;

// Any hook may be null, and each call through the table tests its pointer first. An absent hook
// means no sound, no offer, or a state flag that reads 0.
cEnemyWeaponHooks gHooks;

// Brings an angle into the range from -pi to pi: 3.5 becomes about -2.783. It loops, so an angle
// several turns out is handled too.
float Wrap(float a)
{
    while (a > kPi)
        a -= 2.0f * kPi;
    while (a < -kPi)
        a += 2.0f * kPi;
    return a;
}

bool Paused(std::uint32_t bit)
{
    return GameFlags::Test(ObjFlags::kPauseWord, bit);
}

int StateFlag(int n)
{
    return gHooks.stateFlag != nullptr ? gHooks.stateFlag(n) : 0;
}

// Rotates x, y and z without the matrix's translation and passes w through unchanged, unlike the
// helpers below, which set w to 1.
D3DXVECTOR4 Turn(const D3DXVECTOR4& v, const D3DXMATRIX& m)
{
    D3DXVECTOR3 out;
    const D3DXVECTOR3 in(v.x, v.y, v.z);
    D3DXVec3TransformNormal(&out, &in, &m);
    return D3DXVECTOR4(out.x, out.y, out.z, v.w);
}

float Length3(const D3DXVECTOR4& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

D3DXVECTOR4 Scaled(const D3DXVECTOR4& v, float s)
{
    return D3DXVECTOR4(v.x * s, v.y * s, v.z * s, 1.0f);
}

D3DXVECTOR4 Plus(const D3DXVECTOR4& a, const D3DXVECTOR4& b)
{
    return D3DXVECTOR4(a.x + b.x, a.y + b.y, a.z + b.z, 1.0f);
}

D3DXVECTOR4 Minus(const D3DXVECTOR4& a, const D3DXVECTOR4& b)
{
    return D3DXVECTOR4(a.x - b.x, a.y - b.y, a.z - b.z, 1.0f);
}

// Clears the reference even when it no longer resolves, so a second call does nothing more.
void KillOwned(cObjRef& ref)
{
    if (cObj* o = ref.Get()) {
        o->Deactivate();
        o->Retire();
    }
    ref.Clear();
}

// The object of a reference, or null (and cleared) once it retired.
cObj* Live(cObjRef& ref)
{
    cObj* o = ref.Get();
    if (o != nullptr && o->IsRetired()) {
        ref.Clear();
        return nullptr;
    }
    return o;
}

} // namespace

// Fixed world position where ActRecover brings back a weapon that fell without ground under it.
const D3DXVECTOR4 cEnemyWeapon::kRecoveryPoint{1710.82f, 1353.84f, 2241.5f, 1.0f};

void SetEnemyWeaponHooks(const cEnemyWeaponHooks& hooks)
{
    gHooks = hooks;
}

const cEnemyWeaponHooks& EnemyWeaponHooks()
{
    return gHooks;
}

cEnemyWeapon* AsEnemyWeapon(cObj* object)
{
    return dynamic_cast<cEnemyWeapon*>(object);
}

cEnemyWeapon::cEnemyWeapon()
{
    // Or-ed in, so flags set by the base constructor stay.
    flags.fetch_or(ObjFlags::kFlagEnemyWeapon | ObjFlags::kFlagWeaponSet);
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    OnMoveObjList::Add(this, 1, 1);
}

cGameObj* cEnemyWeapon::LivePiece()
{
    // The cast is unchecked: attachedPiece must only ever refer to a cGameObj.
    return static_cast<cGameObj*>(Live(attachedPiece));
}

cGameObj* cEnemyWeapon::LiveLink()
{
    return static_cast<cGameObj*>(Live(link));
}

void cEnemyWeapon::SetMeshFloatPair(float a, float b)
{
    // Model first, then the attached piece, so that both are drawn with the same values.
    cModel::SetMeshFloatPair(a, b);
    if (cGameObj* piece = LivePiece())
        piece->SetMeshFloatPair(a, b);
}

void cEnemyWeapon::SetSortKeyForced(std::uint32_t v)
{
    cModel::SetSortKeyForced(v);
    if (cGameObj* piece = LivePiece())
        piece->SetSortKeyForced(v);
}

void cEnemyWeapon::CreateChildren()
{
    marker.Set(ObjManager::Create(kMarkerId, nullptr, ObjManager::kCategoryAsTable));
    link.Set(ObjManager::Create(kLinkId, nullptr, ObjManager::kCategoryAsTable));
}

// Reads the published copies, not the live action, so during Update the answer is that of the
// previous Publish. A dropped weapon with parameter 0 counts; parameters 1 and 2 and the listed
// ids do not.
int cEnemyWeapon::IsLyingForCleanup() const
{
    const int a = publishedAction.load(std::memory_order_relaxed);
    const int p = publishedParameter.load(std::memory_order_relaxed);
    if (a != kDropped || p == 1 || p == 2)
        return 0;
    for (std::uint32_t id : kNeverCleanedUp)
        if (objId == id)
            return 0;
    return 1;
}

void cEnemyWeapon::Publish()
{
    // Two separate relaxed stores: a reader on another thread may see the new action with the old
    // parameter.
    publishedAction.store(action, std::memory_order_relaxed);
    publishedParameter.store(parameter, std::memory_order_relaxed);
}

void cEnemyWeapon::ApplyColour(float b, float a)
{
    SetColor(b, b, b, a);
    if (cGameObj* piece = LivePiece())
        piece->SetColor(b, b, b, a);
}

int cEnemyWeapon::PlaySe(int cue)
{
    return gHooks.playSe != nullptr ? gHooks.playSe(this, cue) : 0;
}

void cEnemyWeapon::Retire2()
{
    Deactivate();
    Retire();
}

int cEnemyWeapon::StartFromVariant()
{
    // The sign must be tested first: -1 has every bit set and would otherwise pass the test for a
    // weapon held by an enemy.
    if (variant < 0) {
        timeScale = timeScaleHandle.SetChannel(kTimeChannel);
        SetAction(0, kDropped, 0, 0);
        return 0;
    }
    if ((static_cast<std::uint32_t>(variant) & 0x40000000u) != 0) {
        timeScale = timeScaleHandle.SetChannel(kHeldChannel);
        SetAction(0, kHeldByEnemy, 0, 0);
        return 1;
    }
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    SetAction(0, kDropped, 2, 1);
    return 0;
}

// The weapon's frame. Inputs: the time scale, the pause word, the player
// (gPlayer and its words through the hooks), the collision queries.
// State: the action, its step and the work values. Outputs: the
// transform, colour, activity and the published action words.
void cEnemyWeapon::ApplyCommand(std::int32_t command, std::int32_t value)
{
    // Only a note for PostUpdate, which mirrors the attach parent's activity first; deactivating
    // here could be undone there.
    if (command == kCommandHide)
        deactivateRequest[0] = value != 0 ? 1 : 0;
}

void cEnemyWeapon::Update()
{
    ObjCommandQueue::DrainInto(*this);
    // Off by default each frame; the dropped and flying actions switch it on again through
    // AlignToSlope.
    DisableSlopeAlign();
    // Called for its side effect: a piece that has retired is dropped from the reference.
    if (attachedPiece.Get() != nullptr)
        LivePiece();
    timeScale = timeScaleHandle.GetScale();
    switch (action) {
    case kHeldByEnemy: ActHeldByEnemy(); break;
    case kHeldByPlayer: ActHeldByPlayer(); break;
    case kDropped: ActDropped(); break;
    case kBreaking: ActBreaking(); break;
    case kThrown: ActThrown(); break;
    case kStuck: ActStuck(); break;
    case kHeldAbove: ActHeldAbove(); break;
    case kFlyToPoint: ActFlyToPoint(); break;
    case kRecover: ActRecover(); break;
    default: break;
    }
    // After the action, so that readers get the state this frame ended in.
    Publish();
}

void cEnemyWeapon::PostUpdate()
{
    SetDrawLayer(8);
    SetLightMask(8);
    // Each pause return below leaves the hide request and the pickup offer pending, and they are
    // served on the first frame that runs.
    if (action == kHeldByEnemy) {
        if (Paused(ObjFlags::kPauseEnemy))
            return;
    } else if (action == kHeldByPlayer) {
        if (Paused(ObjFlags::kPausePlayer))
            return;
        SetDrawLayer(7);
        SetLightMask(2);
    } else if (Paused(ObjFlags::kPauseOther)) {
        return;
    }
    // Must come before the attachment and matrix updates, which would otherwise use last frame's
    // transform.
    if (followPlayer != 0 && gPlayer != nullptr) {
        Position() = gPlayer->Position();
        SetRotationMatrix(gPlayer->RotationMatrix());
        // The inverse is held apart from the rotation, and falling converts velocities with it, so
        // each direct change of rotation is followed by a rebuild.
        RebuildInverseRotation();
    }
    UpdateAttach();
    UpdateMatrices();
    UpdateMoveDelta();
    if (StateFlag(1) == 0 && StateFlag(9) == 0) {
        if (cGameObj* parent = GetAttachParent()) {
            if (parent->IsActive() != 0)
                Activate();
            else
                Deactivate();
        }
        // Tested after the parent's activity, so hiding wins over an active parent. The request
        // lasts one frame and must be sent again to keep the weapon hidden.
        if (deactivateRequest[0] != 0)
            Deactivate();
        deactivateRequest[0] = 0;
    }
    if (action == kDropped) {
        if (StateFlag(6) != 0 && droppedOutsideState6 != 0)
            Deactivate();
        // Fades in by a tenth per call, about ten calls from 0 to 1, and starts over whenever the
        // weapon goes inactive.
        if (IsActive() != 0)
            visibleAlpha = visibleAlpha + 0.1f < 1.0f ? visibleAlpha + 0.1f : 1.0f;
        else
            visibleAlpha = 0.0f;
        SetAlpha(visibleAlpha);
    } else {
        visibleAlpha = 1.0f;
    }
    // Last of the visibility rules, so it overrides the others: the weapon stays hidden while the
    // object in handedOver lives.
    if (deactivateRequest[1] != 0 || Live(handedOver) != nullptr)
        Deactivate();
    gripAVariant = 0;
    if (offerPickup != 0) {
        if (gPlayer != nullptr && gHooks.offerPickup != nullptr)
            gHooks.offerPickup(gPlayer, this);
        // Cleared with or without a hook; the lying step raises it again each frame.
        offerPickup = 0;
    }
}

void cEnemyWeapon::Release()
{
    KillOwned(marker);
    // The link's effect is stopped while the link object still exists, before KillOwned retires
    // it.
    if (cGameObj* l = static_cast<cGameObj*>(link.Get()); l != nullptr && gHooks.stopLink != nullptr)
        gHooks.stopLink(l);
    KillOwned(link);
    KillOwned(attachedPiece);
    KillOwned(handedOver);
    linkEffectRunning = 0;
    // These two ids only forget the bank number. Others hand the bank back, and kNoBank then keeps
    // a second Release from doing so again.
    if (objId == 0x30108 || objId == 0x30127)
        effectBankId = kNoBank;
    else if (effectBankId != kNoBank) {
        ObjReleaseEffectBank(effectBankId, 0);
        effectBankId = kNoBank;
    }
    // The hook gets the address and must run before layoutId is reset.
    if (gHooks.releaseIdData != nullptr)
        gHooks.releaseIdData(&layoutId);
    layoutId = -1;
    cGameObj::Release();
}

// Actions 0 and 1: the motion at the time scale, the position from the
// attachment; gated by their side's pause bit.
void cEnemyWeapon::StepHeld(std::uint32_t pauseBit)
{
    if (Paused(pauseBit))
        return;
    motion.SetSpeed(timeScale);
    scripted = 0;
    // wp010d's family drives its own motion.
    if (objId != 0x3010D) {
        // A weapon without a valid motion reports it as not ended.
        motionEnded = motion.GetMotion().IsValid() ? motion.Update() : 0;
        motionStepped = 1;
    }
    // A weapon in a hand must not keep the ground contact from where it last lay.
    ClearGround();
}

void cEnemyWeapon::ActHeldByEnemy()
{
    StepHeld(ObjFlags::kPauseEnemy);
}

void cEnemyWeapon::ActHeldByPlayer()
{
    StepHeld(ObjFlags::kPausePlayer);
}

// Steps 0 and 1 launch the weapon and let it fall, 2 and 3 let it lie and offer it for pickup, 4
// and 5 fade out one that is worn out or was told to settle, and 6 and 7 play the vanish effect
// and retire it. Several cases fall through, so a new step starts working in the frame it is
// entered.
void cEnemyWeapon::ActDropped()
{
    if (Paused(ObjFlags::kPauseOther))
        return;
    const int flag25 = StateFlag(25);
    const int flag0 = StateFlag(0);
    // State flag 25 or the weapon's own 0x8000 bit outranks flags 0 and 1, which hide it.
    if (flag25 != 0 || (flags.load() & 0x8000u) != 0)
        Activate();
    else if (flag0 != 0 || StateFlag(1) != 0)
        Deactivate();
    else
        Activate();
    const bool clockRuns = flag25 == 0 && flag0 == 0;
    timeScale = timeScaleHandle.GetScale();
    // While attached, the parent sets the position, so neither falling nor the lying clock may
    // run.
    if (GetAttachParent() != nullptr)
        return;
    cGameObj* player = gPlayer;
    if (player != nullptr && gHooks.destroyDropped != nullptr && gHooks.destroyDropped(player) > 0) {
        Retire2();
        return;
    }
    // Acts only on a weapon that has landed; one still falling finishes its fall first.
    if (player != nullptr && gHooks.settleDropped != nullptr && gHooks.settleDropped(player) > 0 &&
        (step == 2 || step == 3))
        step = 4;
    SetDrawLayer(7);
    SetLightMask(2);
    move.ClearPending();
    AlignToSlope();
    const auto nearPlayer = [&]() {
        // Without a player nobody is near, so the clock runs. The comparison is between squared
        // distances, which saves the root.
        if (player == nullptr)
            return false;
        const D3DXVECTOR4 d = Minus(player->Position(), Position());
        return d.x * d.x + d.y * d.y + d.z * d.z <= kNearPlayer2;
    };
    const auto countDown = [&]() {
        if (clockRuns && !nearPlayer())
            timer -= timeScale;
    };
    switch (step) {
    case 0: {
        timer = kLyingFrames;
        launchVelocity = D3DXVECTOR4(0.0f, 0.2f, -0.05f, 1.0f);
        D3DXVECTOR4 world = Turn(launchVelocity, RotationMatrix());
        if (player != nullptr) {
            const D3DXMATRIX& pm = player->RotationMatrix();
            // Row 3 is the player's forward axis. Below 0.7 (a tilt of about 44 degrees) its
            // heading alone steers the launch; steeper than that the heading becomes unreliable,
            // and the weapon's own rotation is kept.
            if (std::fabs(pm._32) < 0.7f) {
                D3DXMATRIX yaw;
                D3DXMatrixRotationY(&yaw, std::atan2(pm._31, pm._33));
                world = Turn(launchVelocity, yaw);
            }
            CopyGround(player);
        }
        RebuildInverseRotation();
        // FallStep reads fallVelocity in the weapon's own frame and turns it to world space
        // itself, so the world launch is converted back here, after the inverse has been rebuilt.
        fallVelocity = Turn(world, InverseRotationMatrix());
        fallVelocity.w = 1.0f;
        landed = holdFlag = 0;
        fallTime = 0.0f;
        step = 1;
        [[fallthrough]];
    }
    case 1: {
        if (StateFlag(6) == 0)
            droppedOutsideState6 = 1;
        countDown();
        FallStep(kGravity);
        Angles().x = Wrap(Angles().x + kSpinPitch * timeScale);
        // Looks from 1 unit above to 10 below along the weapon's own up axis. Any ground found
        // restarts fallTime, so only an unbroken run of kFallOutFrames without ground sends the
        // weapon to recovery.
        if (fallCheck != 0) {
            const D3DXVECTOR4 up = Plus(Position(), Turn(D3DXVECTOR4(0.0f, 1.0f, 0.0f, 0.0f), RotationMatrix()));
            const D3DXVECTOR4 down =
                Plus(Position(), Turn(D3DXVECTOR4(0.0f, -10.0f, 0.0f, 0.0f), RotationMatrix()));
            cColInfo info;
            if (GroundTest(&info, up, down) != 0)
                fallTime = 0.0f;
            else
                fallTime += timeScale;
            if (fallTime >= kFallOutFrames) {
                SetAction(0, kRecover, 0, 0);
                return;
            }
        }
        // The timer is held at kKeepFrames or more, so a kept weapon does not expire at once when
        // let go. holdFlag is cleared at the end of each pass and has to be raised every frame;
        // keepFlag is not cleared here.
        if (holdFlag != 0 || keepFlag != 0) {
            if (timer < kKeepFrames)
                timer = kKeepFrames;
        } else if (timer <= 0.0f) {
            Retire2();
            return;
        }
        // A worn-out weapon skips lying and goes straight to the fade.
        if (landed != 0)
            step = wornOut != 0 ? 4 : 2;
        break;
    }
    case 2:
        height = Position().y;
        brightness = alpha = 1.0f;
        spinAngle = 0.0f;
        if (parameter == 0) {
            PlaySe(kLandingCue);
            Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, Angles().w);
        } else {
            timer = kLyingFrames;
        }
        if (objId == kGimmick18a && parameter == 0 && effectBankId != kBankOff)
            ObjCallEffectOnObject(effectBankId, kLyingEffect, &timeScaleHandle, this, -1, this, 0);
        // Bits count from the most significant end: 256 / 32 = 8 gives word 18, and remainder 0
        // gives mask 0x80000000.
        GameFlags::SetBits(kBitSetWord + static_cast<int>(kLyingGameFlagBit / 32), 0x80000000u >> (kLyingGameFlagBit % 32));
        step = 3;
        [[fallthrough]];
    case 3:
        if (StateFlag(6) == 0)
            droppedOutsideState6 = 1;
        // Parameters 2 and 3 lie still: no falling, no spin and no countdown.
        if (parameter != 2 && parameter != 3) {
            FallStep(kGravity);
            if (noSpin == 0) {
                Angles().y = Wrap(Angles().y + kSpinYaw * timeScale);
                spinAngle = Wrap(spinAngle + kSpinAngle);
            }
            countDown();
        }
        if (holdFlag != 0 || keepFlag != 0) {
            if (timer < kKeepFrames)
                timer = kKeepFrames;
        } else if (IsLyingForCleanup() != 0 && ObjManager::HasTwoNewerDroppedWeapons(serial) != 0) {
            // Two newer dropped weapons end this one's time at once, unless the player's hold or
            // keepFlag protects it.
            timer = 0.0f;
        }
        if (timer <= 0.0f) {
            // Glows before it fades: at 0.5 a call, brightness takes 38 calls from 1 to 20, and
            // only then does alpha start to fall.
            brightness += 0.5f;
            if (brightness >= 20.0f) {
                brightness = 20.0f;
                alpha -= 0.1f;
            }
        }
        if (alpha < 0.0f)
            step = 6;
        else
            ApplyColour(brightness, alpha);
        offerPickup = 1;
        break;
    case 4:
        brightness = alpha = 1.0f;
        step = 5;
        [[fallthrough]];
    case 5:
        // From 1 to 3 takes 27 calls, then alpha falls.
        brightness += 0.075f;
        if (brightness >= 3.0f) {
            brightness = 3.0f;
            alpha -= 0.1f;
        }
        if (alpha < 0.0f)
            step = 6;
        ApplyColour(brightness, alpha);
        // Cleared by hand because the return skips the shared tail.
        holdFlag = 0;
        return;
    case 6:
        if (effectBankId != kBankOff)
            ObjCallEffectOnObject(effectBankId, kVanishEffect, &timeScaleHandle, this, -1, this, 0);
        PlaySe(kVanishCue);
        timer = kVanishFrames;
        // From here brightness serves as the visibility clock for StepVanish, no longer as a
        // colour.
        brightness = 5.0f;
        step = 7;
        [[fallthrough]];
    case 7:
        if (StepVanish(brightness))
            return;
        break;
    default:
        break;
    }
    holdFlag = 0;
    if (motion.GetMotion().IsValid())
        motionEnded = motion.Update();
    motionStepped = 1;
}

void cEnemyWeapon::AlignToSlope()
{
    EnableSlopeAlign();
    // Without a touching contact the normal means nothing, so the weapon keeps its present turn.
    if (groundFlag != 0 && contact.IsTouching()) {
        const D3DXVECTOR4& n = contact.GetNormal();
        TurnUpToward(D3DXVECTOR3(n.x, n.y, n.z), 1.0f, kPi);
    }
}

// Runs two clocks: shown hides the weapon, timer retires it, so the object can outlast its own
// visibility. With a time scale of 1 and shown at 5 it disappears on the fifth call. True means it
// has been retired, and the caller must return at once.
bool cEnemyWeapon::StepVanish(float& shown)
{
    shown -= timeScale;
    if (shown <= 0.0f)
        Deactivate();
    timer -= timeScale;
    if (timer > 0.0f)
        return false;
    Retire2();
    return true;
}

void cEnemyWeapon::ActBreaking()
{
    if (Paused(ObjFlags::kPauseOther))
        return;
    const bool gimmick = objId == kGimmick189 || objId == kGimmick18a;
    switch (step) {
    case 0:
        ShowBrokenMeshes();
        launchVelocity = D3DXVECTOR4(0.0f, 0.15f, 0.0f, 1.0f);
        fallVelocity = Turn(launchVelocity, RotationMatrix());
        timer = 10.0f;
        brightness = alpha = 1.0f;
        landed = holdFlag = 0;
        // Zero life sends these two ids to step 2 after one pass; the others get 25 units of
        // scaled time.
        life = gimmick ? 0.0f : 25.0f;
        if (effectBankId != kBankOff)
            ObjCallEffectOnObject(effectBankId, kBreakEffect, &timeScaleHandle, this, -1, this, 0);
        PlaySe(kVanishCue);
        step = 1;
        [[fallthrough]];
    case 1:
        if (twoPiece != 0) {
            FallStep(kGravity);
            for (int i = 0; i < 2; ++i) {
                // A second bone index of 0 or less means there is only one bone to turn.
                if (i == 1 && breakBones[1] <= 0)
                    break;
                cModelNode* bone = GetBone(breakBones[i]);
                if (bone == nullptr)
                    continue;
                // The halves turn and drift in opposite directions.
                const float sign = i == 0 ? 1.0f : -1.0f;
                bone->rotation.x = Wrap(bone->rotation.x + sign * kBreakSpinX * timeScale);
                bone->rotation.y = Wrap(bone->rotation.y + sign * kBreakSpinY * timeScale);
                bone->translation.z += sign * 0.01f * timeScale;
            }
            // Landing ends the break early, before life runs out.
            if (landed != 0)
                step = 2;
        }
        timer -= timeScale;
        if (timer <= 0.0f) {
            // After the first 10 units a two-piece weapon glows up to 5, while a single piece
            // fades to nothing.
            if (twoPiece != 0)
                brightness = brightness + 0.5f < 5.0f ? brightness + 0.5f : 5.0f;
            else
                alpha = alpha - 0.1f > 0.0f ? alpha - 0.1f : 0.0f;
        }
        life -= timeScale;
        if (life <= 0.0f)
            step = 2;
        break;
    case 2:
        timer = kVanishFrames;
        // life is reused as the visibility clock of StepVanish.
        life = gimmick ? 0.0f : 5.0f;
        step = 3;
        [[fallthrough]];
    case 3:
        if (StepVanish(life))
            return;
        break;
    default:
        break;
    }
    ApplyColour(brightness, alpha);
}

void cEnemyWeapon::ActThrown()
{
    if (Paused(ObjFlags::kPauseOther))
        return;
    if (step == 0) {
        timer = kVanishFrames;
        holdFlag = 0;
        // Cleared before the first attack volume goes out, so a victim left from an earlier throw
        // cannot end this one.
        thrownAttack.hit.store(0, std::memory_order_relaxed);
        thrownAttack.firstVictim.store(nullptr, std::memory_order_relaxed);
        flightStart = Position();
        step = 1;
    }
    timer -= timeScale;
    if (timer <= 0.0f) {
        Retire2();
        return;
    }
    // The victim was recorded by the volume of an earlier FlightStep, so it is handled before the
    // weapon moves on. A lockable object breaks the weapon; any other victim, including one that
    // is no game object, makes it drop.
    if (cHitVolumeOwner* victim = thrownAttack.firstVictim.load(std::memory_order_relaxed)) {
        const auto* owner = dynamic_cast<cGameObjHitOwner*>(victim);
        cObj* hitObject = owner != nullptr ? owner->GetObject() : nullptr;
        if (hitObject != nullptr && (hitObject->flags.load() & cObj::kFlagAlwaysLockable) != 0) {
            SetAction(0, kBreaking, 0, 0);
        } else {
            SetAction(0, kDropped, 0, 0);
            thrownAttack.hit.store(0, std::memory_order_relaxed);
            thrownAttack.firstVictim.store(nullptr, std::memory_order_relaxed);
        }
        thrownAttack.Reset();
        return;
    }
    if (FlightStep() != 0) {
        // Reset before the action changes, so the attack does not outlive the flight.
        thrownAttack.Reset();
        SetAction(0, wornOut != 0 ? kBreaking : kDropped, 0, 0);
    }
}

void cEnemyWeapon::ActStuck()
{
    if (step == 0) {
        timer = kKeepFrames;
        alpha = 1.0f;
        step = 1;
    }
    timer -= timeScale;
    // After the wait alpha loses 0.05 a call, so the fade takes about 20 calls.
    if (timer <= 0.0f) {
        alpha -= 0.05f;
        if (alpha <= 0.0f) {
            Retire2();
            return;
        }
    }
    ApplyColour(1.0f, alpha);
    // Tested every frame: the weapon must not outlive the target it is stuck in.
    if (GetAttachParent() == nullptr || GetAttachParent()->IsRetired())
        Retire2();
}

void cEnemyWeapon::ActHeldAbove()
{
    if (step == 0) {
        timer = kKeepFrames;
        alpha = 1.0f;
        step = 1;
    }
    // The timer is not counted down. It drops to 0 only when a player exists and the hook is
    // absent or reports no hold, and then the weapon is dropped.
    if (gPlayer != nullptr && (gHooks.weaponHold == nullptr || gHooks.weaponHold(gPlayer) == 0))
        timer = 0.0f;
    if (timer <= 0.0f)
        Drop();
}

void cEnemyWeapon::ActFlyToPoint()
{
    if (Paused(ObjFlags::kPauseOther))
        return;
    SetDrawLayer(7);
    SetLightMask(2);
    AlignToSlope();
    switch (step) {
    case 0:
        holdFlag = landed = 0;
        Scale() = D3DXVECTOR4(0.1f, 0.1f, 0.1f, 1.0f);
        timer = 60.0f;
        step = 1;
        [[fallthrough]];
    case 1: {
        // Rises 0.02 along its own up axis per unit of time, 1.2 in all over the 60 units.
        const D3DXVECTOR4 up = Turn(D3DXVECTOR4(0.0f, 0.02f * timeScale, 0.0f, 0.0f), RotationMatrix());
        Position() = Plus(Position(), up);
        timer -= timeScale;
        if (timer > 0.0f)
            break;
        step = 3;
        break;
    }
    case 2:
        step = 3;
        break;
    case 3: {
        // Moves a tenth of the remaining way, at most 0.1: from 5 away the tenth would be 0.5 and
        // is cut to 0.1, and within 1 the weapon slows as it arrives.
        D3DXVECTOR4 d = Scaled(Minus(targetPoint, Position()), 0.1f);
        const float l2 = d.x * d.x + d.y * d.y + d.z * d.z;
        if (l2 > 0.010000001f)
            d = Scaled(d, 0.1f / std::sqrt(l2));
        Position() = Plus(Position(), Scaled(d, timeScale));
        const D3DXVECTOR4 left = Minus(targetPoint, Position());
        // Squared, so arrival means closer than 0.01.
        if (left.x * left.x + left.y * left.y + left.z * left.z < 1e-4f) {
            launchVelocity = fallVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
            Scale() = D3DXVECTOR4(1.0f, 1.0f, 1.0f, 1.0f);
            SetAction(0, kDropped, 2, 0);
        }
        break;
    }
    default:
        break;
    }
    // Grows from 0.1 to full size in 45 units, before the rise is over.
    const float s = Scale().x + 0.02f * timeScale < 1.0f ? Scale().x + 0.02f * timeScale : 1.0f;
    Scale() = D3DXVECTOR4(s, s, s, 1.0f);
    holdFlag = 0;
    if (motion.GetMotion().IsValid())
        motionEnded = motion.Update();
}

void cEnemyWeapon::ActRecover()
{
    if (Paused(ObjFlags::kPauseOther))
        return;
    flags.fetch_and(~ObjFlags::kFlagWeaponSet);
    SetDisabled(0);
    SetDrawLayer(7);
    SetLightMask(2);
    ClearGround();
    move.ClearPending();
    DisableSlopeAlign();
    // Upright on every frame of the recovery, because falling follows the weapon's own axes and a
    // tilted weapon would leave sideways.
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    SetRotationMatrix(identity);
    RebuildInverseRotation();
    Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, Angles().w);
    if (step == 0) {
        timer = 15.0f;
        Position() = D3DXVECTOR4(kRecoveryPoint.x, kRecoveryPoint.y + 5.0f, kRecoveryPoint.z, 1.0f);
        // Inside step 0, so the loss is noted once per recovery.
        if (gHooks.noteWeaponLost != nullptr)
            gHooks.noteWeaponLost();
        step = 1;
    }
    if (step == 1) {
        timer -= timeScale;
        if (timer <= 0.0f)
            step = 2;
    } else if (step == 2) {
        D3DXVECTOR4 d = Scaled(Minus(kRecoveryPoint, Position()), 0.3f);
        const float l2 = d.x * d.x + d.y * d.y + d.z * d.z;
        if (l2 > 0.0025f)
            d = Scaled(d, 0.05f / std::sqrt(l2));
        Position() = Plus(Position(), Scaled(d, timeScale));
        // l2 is the squared step before the cap, which is 0.3 of the distance; under 0.01 means
        // less than about 0.033 from the point.
        if (l2 < 1e-4f)
            SetAction(0, kDropped, 2, 0);
    }
    if (motion.GetMotion().IsValid())
        motionEnded = motion.Update();
}

int cEnemyWeapon::WallTest(cColInfo* info, const D3DXVECTOR4& a, const D3DXVECTOR4& b)
{
    return ColQueryThreadSegment(info, a, b, 0, 0, nullptr) != 0 ? 1 : 0;
}

int cEnemyWeapon::GroundTest(cColInfo* info, const D3DXVECTOR4& a, const D3DXVECTOR4& b)
{
    // Differs from WallTest by its mask: only what matches kGroundMask counts as ground.
    return ColQueryThreadSegment(info, a, b, kGroundMask, 0, nullptr) != 0 ? 1 : 0;
}

// Moves sideways first, then vertically, each in the weapon's own frame, so "down" is its own down
// axis. On landing the velocity is zeroed and the contact stored. landed describes this call
// alone.
void cEnemyWeapon::FallStep(float gravity)
{
    const D3DXVECTOR4 previous = Position();
    previousPosition = previous;
    landed = 0;
    const D3DXVECTOR4 horizontal = Turn(D3DXVECTOR4(fallVelocity.x, 0.0f, fallVelocity.z, 0.0f), RotationMatrix());
    Position() = Plus(Position(), Scaled(horizontal, timeScale));
    const D3DXVECTOR4 moved = Minus(Position(), previous);
    const float length = Length3(moved);
    if (length > 0.0f) {
        // Half a unit along the move. The wall test reaches that far ahead, and a hit puts the
        // weapon back by the same amount, so it stops short of the surface.
        const D3DXVECTOR4 half = Scaled(moved, 0.5f / length);
        cColInfo info;
        if (WallTest(&info, previous, Plus(Position(), half)) != 0) {
            Position() = info.GetPos();
            Position().w = 1.0f;
            fallVelocity.x = fallVelocity.z = 0.0f;
            Position() = Minus(Position(), half);
        }
    }
    const float damping = 1.0f - 0.03f * timeScale;
    fallVelocity.x *= damping;
    fallVelocity.z *= damping;
    const D3DXVECTOR4 vertical = Turn(D3DXVECTOR4(0.0f, fallVelocity.y, 0.0f, 0.0f), RotationMatrix());
    Position() = Plus(Position(), Scaled(vertical, timeScale));
    // Gravity is applied after the move, so the first frame uses the full launch speed.
    fallVelocity.y -= gravity * timeScale;
    const D3DXVECTOR4 down = Turn(D3DXVECTOR4(0.0f, -0.3f, 0.0f, 0.0f), RotationMatrix());
    cColInfo ground;
    // The segment starts at the position before the move, so a fast fall cannot pass through the
    // ground between frames.
    if (GroundTest(&ground, previous, Plus(Position(), down)) != 0) {
        // Rests 0.3 above the hit: upright over ground at height 0, the weapon sits at 0.3.
        Position() = Minus(ground.GetPos(), down);
        fallVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        landed = 1;
        SetGround(ground);
    }
}

// Tests the path of the previous move, then makes the next one, so a wall is reported one call
// after it is reached. Returns 1 when the flight ends there.
int cEnemyWeapon::FlightStep()
{
    const D3DXVECTOR4 offset = Minus(Position(), flightStart);
    const float length = Length3(offset);
    // A weapon that has not moved yet has no direction: no wall test.
    if (length > 0.0f) {
        const D3DXVECTOR4 half = Scaled(offset, 0.5f / length);
        cColInfo info;
        if (WallTest(&info, flightStart, Plus(Position(), half)) != 0) {
            Position() = Minus(info.GetPos(), half);
            flightVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
            return 1;
        }
    }
    const D3DXVECTOR4 from = Position();
    flightStart = from;
    Position() = Plus(Position(), Scaled(flightVelocity, timeScale));
    // The attack belongs to the player; without one the weapon still flies but sends out no
    // volume.
    if (gPlayer != nullptr) {
        thrownAttack.SetTypePower(kThrownType, kThrownPower, 0.0f);
        thrownAttack.SetCapsuleDir(0, &gPlayer->hitOwner, from, Position(), kThrownRadius, flightVelocity);
    }
    return 0;
}

// Needs the victim of the throw, so it must run before thrownAttack is reset. It returns 0 and
// changes nothing if the target is gone, has no hp or offers no usable bone.
int cEnemyWeapon::StickIntoTarget()
{
    cHitVolumeOwner* victim = thrownAttack.firstVictim.load(std::memory_order_relaxed);
    const auto* owner = dynamic_cast<cGameObjHitOwner*>(victim);
    auto* target = owner != nullptr ? dynamic_cast<cGameObj*>(owner->GetObject()) : nullptr;
    if (target == nullptr || target->IsRetired() || target->hp <= 0)
        return 0;
    cModelNode* bone = target->GetBone(0);
    if (bone == nullptr)
        return 0;
    D3DXMATRIX inverse;
    // A null result means the bone matrix has no inverse.
    if (D3DXMatrixInverse(&inverse, nullptr, &bone->world) == nullptr)
        return 0;
    const D3DXVECTOR3 p(Position().x, Position().y, Position().z);
    D3DXVECTOR3 local;
    D3DXVec3TransformCoord(&local, &p, &inverse);
    const float length = std::sqrt(local.x * local.x + local.y * local.y + local.z * local.z);
    // At the bone itself there is no direction to stick along.
    if (length <= 0.0f)
        return 0;
    // Puts the weapon 0.5 from the bone on the side it came from: local (0, 3, 4) has length 5, so
    // s is 0.1 and the point is (0, 0.3, 0.4).
    const float s = 0.5f / length;
    const D3DXVECTOR4 at(local.x * s, local.y * s, local.z * s, 1.0f);
    const float horizontal = std::sqrt(at.x * at.x + at.z * at.z);
    AttachToBone(target, 0);
    Position() = at;
    // Aims the weapon from that point back at the bone's origin.
    Angles() = D3DXVECTOR4(-std::atan2(-at.y, horizontal), std::atan2(-at.x, -at.z), 0.0f, Angles().w);
    Scale() = D3DXVECTOR4(1.0f, 1.0f, 1.0f, 1.0f);
    SetAction(0, kStuck, 0, 0);
    return 1;
}

void cEnemyWeapon::Drop()
{
    StopLinkEffect();
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    // Wear takes effect here: a worn-out weapon breaks instead of falling.
    SetAction(0, wornOut != 0 ? kBreaking : kDropped, 0, 0);
    Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, Angles().w);
    if (gPlayer != nullptr) {
        SetRotationMatrix(gPlayer->RotationMatrix());
    } else {
        D3DXMATRIX identity;
        D3DXMatrixIdentity(&identity);
        SetRotationMatrix(identity);
    }
    RebuildInverseRotation();
    // A weapon still on a bone keeps the world turn it had there.
    DetachKeepWorld();
    if (wornOut != 0 && twoPiece == 0)
        SetModelFlags(4, 1);
}

void cEnemyWeapon::Throw(const D3DXVECTOR4& direction)
{
    StopLinkEffect();
    // Read before Detach, from the bone's world matrix, because an attached weapon's own position
    // is relative to its parent.
    if (const cModelNode* bone = GetBone(0))
        Position() = D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f);
    flightStart = Position();
    Detach(0);
    const float horizontal = std::sqrt(direction.x * direction.x + direction.z * direction.z);
    Angles() = D3DXVECTOR4(-std::atan2(direction.y, horizontal), std::atan2(direction.x, direction.z), 0.0f,
                           Angles().w);
    // Not normalised: the length of direction is the speed of the throw.
    flightVelocity = direction;
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    SetAction(0, kThrown, 0, 0);
}

void cEnemyWeapon::TakeInGripA(cGameObj* player)
{
    if (player == nullptr)
        return;
    // The alternate bone is a one-time choice, cleared as soon as it has been used.
    AttachToBone(player, useAltGripABone != 0 ? gripAAltBone : gripABone);
    useAltGripABone = 0;
    Position() = gripA[0];
    Angles() = gripA[1];
    Scale() = gripA[2];
    taken = 1;
    // Reports a change only when the weapon was not in grip A already.
    if (gripAActive == 0)
        gripChanged = 1;
    gripAActive = 1;
    gripBNormal = gripBAlternate = 0;
    scripted = 0;
    SetAction(0, kHeldByPlayer, 0, 0);
}

void cEnemyWeapon::TakeInGripB(cGameObj* player, int alternate)
{
    if (player == nullptr)
        return;
    AttachToBone(player, gripBBone);
    Position() = gripB[0];
    Angles() = gripB[1];
    Scale() = gripB[2];
    taken = 1;
    // Only a switch from grip A is reported; a weapon first taken in grip B raises no change.
    if (gripAActive != 0)
        gripChanged = 1;
    gripAActive = 0;
    gripBAlternate = alternate != 0 ? 1 : 0;
    gripBNormal = alternate != 0 ? 0 : 1;
    scripted = 0;
    SetAction(0, kHeldByPlayer, 0, 0);
}

void cEnemyWeapon::SetLinkPhase(int phase)
{
    linkFlags = 0x3;
    // Phase 0 gives step 0 and parameter 0, phase 1 step 4 and parameter 0, phase 2 step 4 and
    // parameter 1.
    step = phase == 0 ? 0 : 4;
    parameter = phase == 2 ? 1 : 0;
}

void cEnemyWeapon::SetHeldByPlayer()
{
    ShowIntactMeshes();
    scripted = 0;
    SetAction(0, kHeldByPlayer, 0, 0);
}

void cEnemyWeapon::HoldAbove(cGameObj* player)
{
    if (player == nullptr)
        return;
    Detach(0);
    // 1.6 along the player's own up axis, so it stays overhead when the player stands on a wall.
    Position() = Plus(player->Position(), Turn(D3DXVECTOR4(0.0f, 1.6f, 0.0f, 0.0f), player->RotationMatrix()));
    Angles() = D3DXVECTOR4(-kPi / 2.0f, 0.0f, 0.0f, Angles().w);
    SetRotationMatrix(player->RotationMatrix());
    RebuildInverseRotation();
    Scale() = D3DXVECTOR4(1.0f, 1.0f, 1.0f, 1.0f);
    SetAction(0, kHeldAbove, 0, 0);
    // Makes the later Drop choose breaking over falling.
    wornOut = 1;
}

void cEnemyWeapon::FlyToPoint(const D3DXVECTOR4& point)
{
    targetPoint = point;
    SetAction(0, kFlyToPoint, 0, 0);
}

void cEnemyWeapon::AddWear()
{
    ++wearCount;
    // With durability 3 the third call wears the weapon out. It stays in hand; the mark is read
    // when it is dropped or lands.
    if (wearCount >= durability)
        wornOut = 1;
}

void cEnemyWeapon::WearOut()
{
    wearCount = durability;
    wornOut = 1;
}

void cEnemyWeapon::ReleaseHandover()
{
    playerUse[0] = playerUse[1] = playerUse[2] = 0;
    // Once this object is gone, PostUpdate no longer hides the weapon on its account.
    KillOwned(handedOver);
}

void cEnemyWeapon::StartLinkEffect(cGameObj* object, int bone)
{
    std::uint32_t bank = 0;
    // Both ids of a pair use the bank of the first; ids without a pair have no link effect.
    switch (objId) {
    case 0x30126:
    case 0x30127: bank = 0x30126; break;
    case 0x30160:
    case 0x30161: bank = 0x30160; break;
    case 0x30163:
    case 0x30164: bank = 0x30163; break;
    case 0x30165:
    case 0x30166: bank = 0x30165; break;
    default: return;
    }
    cGameObj* l = LiveLink();
    if (l == nullptr || linkEffectRunning != 0)
        return;
    if (gHooks.startLink != nullptr)
        gHooks.startLink(l, object, bone, this, 1, bank);
    // Blocks a second start until StopLinkEffect clears it, even if no hook was there to start
    // one.
    linkEffectRunning = 1;
}

void cEnemyWeapon::StopLinkEffect()
{
    if (cGameObj* l = LiveLink(); l != nullptr && gHooks.stopLink != nullptr)
        gHooks.stopLink(l);
    linkEffectRunning = 0;
}

void cEnemyWeapon::ShowIntactMeshes()
{
    if (objId == 0x30126 || objId == 0x30127) {
        ShowMesh(0);
        HideMesh(1);
        HideMesh(2);
    } else if (objId == 0x3012B) {
        // Mesh 0 is shared; mesh 1 is the intact part, and ShowBrokenMeshes replaces it with mesh
        // 2.
        ShowMesh(0);
        ShowMesh(1);
        HideMesh(2);
    }
}

void cEnemyWeapon::ShowBrokenMeshes()
{
    if (objId != 0x3012B)
        return;
    HideMesh(1);
    ShowMesh(0);
    ShowMesh(2);
}

void cEnemyWeapon::SetDisabled(int disabled)
{
    if (StateFlag(25) != 0 || disabled == 0) {
        flags.fetch_and(~cObj::kFlagDisabled);
        // State flag 25 overrules a request to disable, and zeroing the argument makes the link
        // and the piece follow the same decision.
        disabled = 0;
    } else {
        flags.fetch_or(cObj::kFlagDisabled);
    }
    for (cGameObj* o : {LiveLink(), LivePiece()})
        if (o != nullptr) {
            if (disabled != 0)
                o->Disable();
            else
                o->Enable();
        }
}
