// The em0070's ends: the armour-loss deaths 44-47 of the killed body and
// its copies (a falling, flying, burning or split piece), the scripted death 48, the death 49 (rewards once, the
// defeat effect, then the body retires on the game's time scale) and the
// silent removal 50.

#include "enemy/em0070.h"
#include "enemy/em0070/em0070Shared.h"

#include "enemy/Em0070Words.h"
#include "esp/EspCallEffect.h"
#include "hit/cColck.h"
#include "hw/app/GameFlags.h"
#include "hw/input/HwPad.h"
#include "model/cMotion.h"
#include "obj/RetireAfter.h"
#include "obj/SlowMotionManager.h"
#include "state/TimeScale.h"

namespace sh = em0070Shared;

namespace em0070Defeat {

// The actions 44-48 end by handing over to this one. SetAction's last two arguments are the step
// to start at and the parameter, and the parameter picks how the death plays out.
constexpr std::int32_t kActDeath = 49;
// The shared clock of the death and removal countdowns.
constexpr int kGameClock = 2;
constexpr int kDefeatSound = 14;
constexpr float kThrowBrightness = 10.0f;
constexpr float kGlowWait = 40.0f;
constexpr float kSmallBody = 0.75f;

// Scale for the retire countdowns. The body's own timeScale is forced to 1 while it dies, so a
// countdown on that would not follow a slowdown of this clock.
float GameClockScale()
{
    return GlobalTimeScaleHandles[kGameClock].GetScale();
}

} // namespace em0070Defeat

namespace ed = em0070Defeat;

// The death actions run this at the top of every call, not once at their start. Because timeScale
// is back at 1, a countdown that then subtracts it loses one unit per call.
void em0070::DefeatFrame()
{
    flags.fetch_and(~kFlagBodyPush);
    defeated = 1;
    usePlayerTime = 1;
    timeScale = 1.0f;
    motion.SetSpeed(1.0f);
}

void em0070::ActScriptedDeath()
{
    DefeatFrame();
    if (step == 0) {
        PlayMotion(sh::kPackE, 0x102, 10.0f, 0x20, 0);
        // Both flags are set before the hand-over, because step 2 of the death goes on to call
        // DropDefaultCurrency and DropItem.
        noCurrencyDrop = 1;
        itemDropped = 1;
        step = 1;
    } else if (motion.Update() != 0) {
        // Parameter 2 ends the body without the defeat effect. The return keeps root motion from
        // being applied after the action has changed.
        SetAction(kModeNormal, ed::kActDeath, 0, 2);
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    applyVelocity = 0;
}

// Steps 0 to 2 fall through, so a death without a wait does its set-up, effect and drops in one
// call. Step 3 then repeats until the retire time is used up. Parameter 0 waits in step 1 for the
// glow, 4 shows its effect at once, and 2, 3 and 5 show none.
void em0070::ActDeath()
{
    DefeatFrame();
    noDamageTimer = 2.0f;
    const int p = parameter;
    switch (step) {
    case 0:
        targetCounted = 0;
        motionEffects.effectC.KillAll(0);
        // The scripted death arrives without having zeroed hp, so it is done here for every way
        // in.
        hp = 0;
        AddComboBonusOnce();
        EspManager::KillByKey(1, this, 0);
        EspManager::KillByKey(3, this, 0);
        motion.seq.Reset();
        weaponDropRequest = 1;
        DropWeaponPickup();
        if (SlowMotionManager::IsRunning() != 0)
            ++gSlowMotionKillCount;
        if (deathByThrow != 0)
            brightness = ed::kThrowBrightness;
        // The ledge set-up's death goes to the room script with the pose.
        if (StartMode() == 9)
            Em0070OneKill(this);
        deathDelay = 0.0f;
        // With parameter 0 the wait starts at 40 and this same call already takes one off, so the
        // effect comes on the fortieth call. For the others it stays 0, and step 1 drops below
        // zero and passes at once.
        if (p == 0) {
            StartDeathGlow();
            deathDelay = ed::kGlowWait;
        }
        step = 1;
        [[fallthrough]];
    case 1:
        // Parameter 2 comes from the scripted, burning and split deaths, 5 from most falling
        // pieces. Their motion or flash has already shown the end, so the body is just switched
        // off.
        if (p == 2 || p == 3 || p == 5) {
            Deactivate();
        } else {
            deathDelay -= timeScale;
            if (deathDelay > 0.0f)
                break;
            PlayDefeatEffect();
        }
        step = 2;
        [[fallthrough]];
    case 2:
        DropDefaultCurrency();
        DropItem(0);
        // With parameters 2 and 3 the effects under key 0 are left to run on while the body waits
        // to retire.
        if (p != 2 && p != 3)
            EspManager::KillByKey(0, this, 0);
        // Two separate counts start here: retireTime until the object is finished, and deathDelay
        // until it is deactivated. Parameter 0, for example, gets 180 and 10, so the body goes out
        // well before the object is released.
        retireTime = p == 2 ? 360.0f : p == 3 ? RetireAfter::kFrames : 180.0f;
        deathDelay = p == 2 || p == 3 ? 0.0f : 10.0f;
        step = 3;
        break;
    default:
        if (deathDelay > 0.0f)
            deathDelay -= timeScale;
        else
            Deactivate();
        // Tick runs on the global clock whether or not the body is already deactivated. The
        // children are released after Finish, when the count is up.
        if (RetireAfter::Tick(retireTime, ed::GameClockScale())) {
            RetireAfter::Finish(*this);
            ReleaseChildren();
        }
        break;
    }
}

// The defeat's effect and cue by parameter and id; a thrown body is silent.
void em0070::PlayDefeatEffect()
{
    const bool sound = deathByThrow == 0;
    const D3DXMATRIX& world = Root().world;
    if (parameter == 4) {
        EspManager::CallEffectOnObject(kOwner, 118, &timeScaleHandle, this, -1, nullptr, 0);
        if (sound)
            PlaySe(ed::kDefeatSound, static_cast<int>(kOwner), 1, 0);
        return;
    }
    if (objId == kEm0073) {
        // Bodies scaled below 0.75 get effect 119 tied to the object; at 0.75 and above they share
        // effect 2, placed by the root matrix, with the plain case.
        if (Scale().x < ed::kSmallBody)
            EspManager::CallEffectOnObject(kOwner, 119, &timeScaleHandle, this, -1, nullptr, 0);
        else
            EspManager::CallEffectMatrixDefault(kOwner, 2, &timeScaleHandle, &world, -1, nullptr, 0);
    } else if (objId == kEm0076) {
        EspManager::CallEffectMatrixDefault(kOwner, 77, &timeScaleHandle, &world, -1, nullptr, 0);
        if (sound)
            PlaySe(0, 6, 1, 0);
        return;
    } else {
        EspManager::CallEffectMatrixDefault(kOwner, 2, &timeScaleHandle, &world, -1, nullptr, 0);
    }
    if (sound)
        PlaySe(ed::kDefeatSound, static_cast<int>(kOwner), 1, 0);
}

// Shows no defeat effect and drops nothing, and unlike the deaths it leaves hp and the defeated
// mark as they are. The body is deactivated from the first call on, and the object is finished
// once RetireAfter::kFrames have run on the global clock.
void em0070::ActRemoval()
{
    flags.fetch_and(~(kFlagBodyPush | kFlagBackground));
    timeScale = 1.0f;
    motion.SetSpeed(1.0f);
    applyVelocity = 0;
    usePlayerTime = 1;
    noDamageTimer = 2.0f;
    if (step == 0) {
        targetCounted = 0;
        AddComboBonusOnce();
        EspManager::KillByKey(1, this, 0);
        motion.seq.Reset();
        motionEffects.effectA.KillAll(0);
        motionEffects.effectB.KillAll(0);
        motionEffects.effectC.KillAll(0);
        gaugeEnabled = 0;
        retireTime = RetireAfter::kFrames;
        step = 1;
    }
    Deactivate();
    if (RetireAfter::Tick(retireTime, ed::GameClockScale())) {
        RetireAfter::Finish(*this);
        ReleaseChildren();
    }
}

// ---- 44-47: the armour-loss deaths (the killed body and its copies)

namespace em0070Defeat {

// The world-height bit: a piece rises and falls in world height.
constexpr std::uint32_t kWorldHeightBit = 0x100000u;

// One row per variant: the motion in pack E, the effect with its sub-variant (-1 for the call
// without one), and whether WeaponCode is issued at the start.
struct cPiece {
    int motion, effect, sub;
    bool weapon;
};
// 44 by parameter 1-7; 0 and above 7 the first row (no sub-variant).
constexpr cPiece kPieces[8] = {{0x13a, 117, -1, true}, {0x13c, 117, 1, false}, {0x136, 116, 0, false},
                               {0x137, 116, 1, false}, {0x13b, 117, 2, false}, {0x13d, 117, 3, false},
                               {0x138, 116, 2, true},  {0x139, 116, 3, false}};

} // namespace em0070Defeat

void em0070::KillPieceEffects()
{
    EspManager::KillByKey(3, this, 0);
    EspManager::KillByKey(1, this, 0);
}

// The piece falls along its own up axis (in world height with the
// world-height bit), gravity taking actionTimer2.
void em0070::FallPiece()
{
    if (GameFlags::Test(sh::kAppWord, ed::kWorldHeightBit)) {
        Position().y += actionTimer2 * timeScale;
    } else {
        const D3DXVECTOR4 d = sh::Through(D3DXVECTOR4(0.0f, actionTimer2, 0.0f, 0.0f), RotationMatrix());
        Position() = Position() + d * timeScale;
    }
    actionTimer2 -= gravity * timeScale;
}

// Effect 8 at bone 0 with the body's world orientation.
void em0070::PieceFlash()
{
    // A copy, so that moving the translation to the bone leaves the root matrix itself alone.
    // Without bone 0 the body's position stands in.
    D3DXMATRIX m = Root().world;
    if (const cModelNode* bone = GetBone(0)) {
        m._41 = bone->world._41;
        m._42 = bone->world._42;
        m._43 = bone->world._43;
    } else {
        m._41 = Position().x;
        m._42 = Position().y;
        m._43 = Position().z;
    }
    EspManager::CallEffectMatrix(nullptr, kOwner, 8, &timeScaleHandle, this, &m, nullptr, -1, nullptr, 0);
}

void em0070::ActFallingPiece()
{
    DefeatFrame();
    if (step == 0) {
        const unsigned p = static_cast<unsigned>(parameter);
        // The cast turns a negative parameter into a huge number, so one test catches both ends:
        // -1 and 8 take row 0, while 3 takes motion 0x137 with effect 116, sub-variant 1.
        const ed::cPiece& piece = ed::kPieces[p < 8 ? p : 0];
        PlayMotion(sh::kPackE, piece.motion, 3.0f, 0x20, 0);
        if (piece.sub < 0)
            EspManager::CallEffectOnObject(kOwner, piece.effect, &timeScaleHandle, this, -1, nullptr, 0);
        else
            EspManager::CallEffectOnObjectSub(kOwner, piece.effect, piece.sub, &timeScaleHandle, this, -1, nullptr,
                                              0);
        if (piece.weapon)
            WeaponCode(44, 16);
        KillPieceEffects();
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        sweepQuery().StopAttackSweep();
        actionTimer2 = 0.0f;
        hp = 0;
        step = 1;
    } else {
        FallPiece();
        if (motion.Update() != 0) {
            // Death parameter 4 plays effect 118 and its cue; 5 switches the piece off without
            // either.
            SetAction(kModeNormal, ed::kActDeath, 0, parameter == 0 || parameter == 2 ? 4 : 5);
            return;
        }
    }
    // The motion's sequence data times the rumble, and the four flags differ only in strength:
    // 0.7, 1.0, 0.2 and 0.5.
    if (motion.seq.TestFlagA(30) != 0)
        SetPadVibration(0, 0.7f, 0.7f, 2, 0);
    if (motion.seq.TestFlagA(31) != 0)
        SetPadVibration(0, 1.0f, 1.0f, 2, 0);
    if (motion.seq.TestFlagA(20) != 0)
        SetPadVibration(0, 0.2f, 0.2f, 2, 0);
    if (motion.seq.TestFlagA(21) != 0)
        SetPadVibration(0, 0.5f, 0.5f, 2, 0);
    motion.ApplyRootMotion(1.0f, 1.0f);
    applyVelocity = 0;
}

// Drifts for 30 counts under a constant acceleration chosen by the parameter, then falls for at
// most 60 while the drift fades. Parameter 1 has no acceleration, so it hangs and then drops
// without drift.
void em0070::ActFlyingBody()
{
    DefeatFrame();
    evadeLock = 1;
    switch (step) {
    case 0: {
        PlayMotion(sh::kPackE, 0x214, 3.0f, 0x20);
        KillPieceEffects();
        actionTimer = 30.0f;
        D3DXVECTOR4 accel = parameter == 1   ? D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f)
                            : parameter == 2 ? D3DXVECTOR4(0.0f, 0.0f, -0.05f, 0.0f)
                            : parameter == 3 ? D3DXVECTOR4(0.0f, 0.0f, 0.05f, 0.0f)
                                             : D3DXVECTOR4(0.1f, 0.0f, 0.0f, 0.0f);
        driftVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
        actionPoint = sh::Through(accel, Root().world) * 0.01f;
        hp = 0;
        step = 1;
        break;
    }
    case 1:
        // actionPoint holds an acceleration here, not a place.
        driftVelocity = driftVelocity + actionPoint * timeScale;
        motion.Update();
        actionTimer -= timeScale;
        if (actionTimer <= 0.0f)
            step = 2;
        break;
    case 2:
        actionTimer2 = 0.0f;
        actionTimer = 60.0f;
        sweepQuery().StopAttackSweep();
        step = 3;
        [[fallthrough]];
    default:
        FallPiece();
        // The drift loses 5 percent per call, so about half is left after 14 calls.
        driftVelocity = driftVelocity * 0.95f;
        // On the ground and within about 45 degrees of upright, the fall ends in this same call,
        // because the timer is tested just below.
        if (groundFlag != 0 && RotationMatrix()._22 > 0.7f)
            actionTimer = 0.0f;
        motion.Update();
        actionTimer -= timeScale;
        if (actionTimer <= 0.0f) {
            SetAction(kModeNormal, ed::kActDeath, 0, 0);
            return;
        }
        break;
    }
    Position() = Position() + sh::Through(driftVelocity, Root().world) * timeScale;
    motion.ApplyRootMotion(1.0f, 1.0f);
    applyVelocity = 0;
}

void em0070::ActBurningPiece()
{
    DefeatFrame();
    noDamageTimer = 2.0f;
    if (step == 0) {
        if (parameter == 1) {
            PlayMotion(sh::kPackE, 0x204, 0.0f, 0x20);
            EspManager::CallEffectOnObject(kOwner, 68, &timeScaleHandle, this, -1, nullptr, 0);
        } else {
            PlayMotion(sh::kPackE, 0x203, 0.0f, 0x20);
        }
        KillPieceEffects();
        actionTimer = 146.0f;
        actionTimer2 = 150.0f;
        hp = 0;
        step = 1;
    } else {
        motion.Update();
        // The outer test lets the flash fire once: the timer passes zero on call 146 after the
        // set-up, and the branch is not entered again. The hand-over follows four calls later, at
        // 150, whether or not the motion has ended.
        if (actionTimer > 0.0f) {
            actionTimer -= timeScale;
            if (actionTimer <= 0.0f)
                PieceFlash();
        }
        actionTimer2 -= timeScale;
        if (actionTimer2 <= 0.0f) {
            SetAction(kModeNormal, ed::kActDeath, 0, 2);
            return;
        }
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    applyVelocity = 0;
}

void em0070::ActSplitPiece()
{
    DefeatFrame();
    noDamageTimer = 2.0f;
    switch (step) {
    case 0:
        PlayMotion(sh::kPackE, parameter == 1 ? 0x21a : 0x21b, 0.0f, 0x20);
        KillPieceEffects();
        hp = 0;
        step = 1;
        break;
    case 1:
        if (motion.Update() != 0)
            step = 2;
        break;
    // The flash has a step to itself so that it fires once, after the motion has ended. The body
    // then stays for five more calls before the death takes over.
    case 2:
        actionTimer = 5.0f;
        PieceFlash();
        step = 3;
        break;
    default:
        actionTimer -= 1.0f;
        if (actionTimer <= 0.0f) {
            SetAction(kModeNormal, ed::kActDeath, 0, 2);
            return;
        }
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    applyVelocity = 0;
}
