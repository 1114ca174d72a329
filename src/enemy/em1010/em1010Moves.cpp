// em1010's action rules and actions 0-15: idle and approach, the ceiling
// drop with its fall and landing, the get-up, dodge and back jump, the
// bar-grid throw, the taunt, the shot deflection, the melee string, the
// dash, the spin and the gun sweep.

#include "enemy/em1010/em1010.h"
#include "enemy/em1010/em1010Shared.h"

#include "esp/EspCallEffect.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "model/node/cModelNode.h"
#include "obj/Player.h"

#include <cmath>

namespace em1010Moves {

// Drives each action as a small state machine on `step`: step 0 plays a motion and sets timers,
// later steps advance it, and its end usually leads to EndAction or to Start with the next action.
// Motions go through Play and Advance, which keep an action moving even when a motion can't be
// played. Timers lose timeScale per call, so they stretch when em1010 is slowed. actionTimer,
// attackLanded and drift are shared with the reactions and mean something else from action to
// action. After Start or EndAction a method returns at once, so the old action moves nothing more
// in that frame.
constexpr std::uint32_t kFlags20 = 0x20;

// Reads the translation row of the bone's world matrix (_41 to _43, as D3DX multiplies row
// vectors). An object without that bone gives its own position instead, so callers need no null
// check.
D3DXVECTOR4 BoneOr(cGameObj& o, int bone)
{
    if (const cModelNode* b = o.GetBone(bone))
        return D3DXVECTOR4(b->world._41, b->world._42, b->world._43, 1.0f);
    return o.Position();
}

} // namespace em1010Moves

namespace mv = em1010Moves;
namespace sh = em1010Shared;

// Keeps the result for Advance as well as returning it: a play that returns 0 sets motionMissing,
// and the next successful one clears it.
int em1010::Play(const char* name, float blend, std::uint32_t playFlags, float startFrame)
{
    lastMotion = name;
    const int played = sh::kMotionSet.Play(motion, name, false, blend, timeScale, playFlags, startFrame);
    motionMissing = played != 0 ? 0 : 1;
    return played;
}

// The motion is updated in either case, but after a failed Play the answer is forced to 1.
// Otherwise an action waiting for the end of a motion that never started would wait for ever.
int em1010::Advance()
{
    const int ended = motion.Update();
    return motionMissing != 0 ? 1 : ended;
}

// The frame that starts the motion returns 0 without advancing it. A caller's own `step == 0` work
// must come before this call, since step is already 1 afterwards; the name and flags count only in
// that first frame.
int em1010::PlayThenStep(const char* name, float blend, std::uint32_t playFlags)
{
    if (step == 0) {
        Play(name, blend, playFlags);
        step = 1;
        return 0;
    }
    return Advance();
}

void em1010::Face(float rate, float limit)
{
    if (gPlayer == nullptr)
        return;
    SetTargetAngleToPos(gPlayer->Position());
    TurnToTargetAngle(rate, limit);
}

// Turns toward the player only while actionTimer lasts, so an attack follows its target at the
// start and then commits to a direction. Set to 15, it allows 15 turning calls at timeScale 1 and
// 30 at 0.5.
void em1010::TurnIn(float rate, float limit)
{
    if (actionTimer <= 0.0f)
        return;
    actionTimer -= timeScale;
    Face(rate, limit);
}

void em1010::RootMotion()
{
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// On the main motion's keep handle: the attack's effect goes with its motion.
void em1010::Effect(int n)
{
    lastEffect = n;
    EspManager::CallEffectOnHandle(&motionEffects.effectA, sh::kOwner, n, &timeScaleHandle, this, -1, nullptr, 0);
}

void em1010::Cue(int n)
{
    lastCue = n;
    PlaySe(n, static_cast<int>(sh::kOwner), 1, 0);
}

void em1010::PlayerCue(int n)
{
    lastCue = n;
    PlaySe(n, sh::kPlayerTable, 1, 0);
}

// ---- 0-11

void em1010::ActIdle()
{
    if (step == 0) {
        Play("pl0010_000.mot", 20.0f);
        actionTimer = 0.0f;
        step = 1;
    }
    Advance();
    Face(0.05f, sh::kQuarterTurn);
    RootMotion();
}

void em1010::ActApproach()
{
    if (step == 0) {
        Play("pl0010_001.mot", 10.0f);
        step = 1;
    }
    Advance();
    Face(0.05f, sh::kQuarterTurn);
    RootMotion();
}

void em1010::ActCeilingDrop()
{
    if (step == 0) {
        velocity.y = 20.0f * gravity;
        noDamageTimer = 15.0f;
    }
    if (PlayThenStep("pl0010_008.mot", 3.0f) != 0) {
        Start(kActFall);
        return;
    }
    RootMotion();
}

void em1010::ActFall()
{
    if (step == 0) {
        Play("pl0010_006.mot", 3.0f);
        step = 1;
    }
    Advance();
    RootMotion();
}

void em1010::ActLand()
{
    if (step == 0)
        Cue(3);
    if (PlayThenStep("pl0010_007.mot", 3.0f) != 0) {
        EndAction();
        return;
    }
    RootMotion();
}

void em1010::ActGetUp()
{
    if (PlayThenStep(parameter == 1 ? "pl0010_412.mot" : "pl0010_411.mot", 3.0f) != 0) {
        EndAction();
        return;
    }
    RootMotion();
}

void em1010::ActTurnUpright()
{
    if (step == 0) {
        TurnUpright();
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        Cue(5);
    }
    if (PlayThenStep("pl0010_008.mot", 3.0f) != 0) {
        Start(kActFall);
        return;
    }
    RootMotion();
}

// Dodge 4 chains dodge 5, dodge 5 the back jump: at 33 frames or the
// motion's end, whichever comes first.
void em1010::ActDodge()
{
    if (step == 0) {
        const char* m = parameter == 1 || parameter == 4 || parameter == 5 ? "pl0010_01b.mot"
                        : parameter == 2                                   ? "pl0010_019.mot"
                        : parameter == 3                                   ? "pl0010_01a.mot"
                                                                           : "pl0010_018.mot";
        Play(m, 1.0f, mv::kFlags20);
        Cue(5);
        noDamageTimer = 30.0f;
        actionTimer = 33.0f;
        step = 1;
        Face(0.05f, sh::kQuarterTurn);
        RootMotion();
        return;
    }
    actionTimer -= timeScale;
    const bool ended = Advance() != 0;
    // The chain is tested before the plain end, so parameters 4 and 5 never reach EndAction. For
    // the others the timer running out changes nothing and the motion plays to its end. The start
    // frame returned early, so at timeScale 1 the 33 runs out on the 33rd frame after it.
    if (ended || actionTimer <= 0.0f) {
        if (parameter == 4) {
            Start(kActDodge, 5);
            return;
        }
        if (parameter == 5) {
            Start(kActBackJump);
            return;
        }
        if (ended) {
            EndAction();
            return;
        }
    }
    Face(0.05f, sh::kQuarterTurn);
    RootMotion();
}

void em1010::ActBackJump()
{
    // Both are renewed in every frame of the jump, the start included, so the protection lasts as
    // long as the action and at most a little beyond it.
    physicsOn = 0;
    noDamageTimer = 2.0f;
    if (step == 0) {
        Play("pl0010_004.mot", 3.0f, mv::kFlags20);
        Cue(5);
        actionTimer = 26.0f;
        step = 1;
    } else if (Advance() != 0) {
        if (groundFlag != 0) {
            EndAction();
        } else {
            velocity = D3DXVECTOR4(0.0f, -20.0f * gravity, 0.0f, 1.0f);
            Start(kActFall);
        }
        return;
    }
    TurnIn(0.05f, sh::kQuarterTurn);
    RootMotion();
}

// The crossed grid when its timer runs out; always on to the dash.
void em1010::ActBarGridThrow()
{
    attackActive = 1;
    if (step == 0) {
        Play("pl0010_020.mot", 10.0f);
        actionTimer = 30.0f;
        step = 1;
    } else {
        // The outer test makes the throw happen once: the timer crosses zero in a single frame and
        // is skipped from then on. Counting comes before Advance, so a grid due in the motion's
        // last frame is still thrown before the dash starts.
        if (actionTimer > 0.0f) {
            actionTimer -= timeScale;
            if (actionTimer <= 0.0f)
                SpawnBarGrid(4, 1);
        }
        if (Advance() != 0) {
            decideWait = 0.0f;
            Start(kActDash);
            return;
        }
    }
    Face(0.05f, sh::kQuarterTurn);
    RootMotion();
}

void em1010::ActTaunt()
{
    if (step == 0) {
        Play("pl0010_011.mot", 2.0f, mv::kFlags20);
        actionTimer = 20.0f;
        Face(1.0f, sh::kPi);
        step = 1;
    } else if (Advance() != 0) {
        EndAction();
        return;
    }
    Face(0.05f, sh::kQuarterTurn);
    actionTimer -= timeScale;
    RootMotion();
}

void em1010::ActDeflect()
{
    if (step == 0) {
        Play((deflectToggle & 1) != 0 ? "pl0010_050.mot" : "pl0010_051.mot", 1.0f, mv::kFlags20);
        // The low bit picks the motion, so deflections in a row alternate between the two.
        ++deflectToggle;
        actionTimer = 5.0f;
        step = 1;
    } else if (Advance() != 0) {
        EndAction();
        return;
    }
    Face(0.05f, sh::kQuarterTurn);
    // Holds back root motion while the timer runs. The start frame counts too: at timeScale 1 the
    // 5 covers five frames, and the sixth is the first to move.
    if (actionTimer > 0.0f) {
        actionTimer -= timeScale;
        return;
    }
    RootMotion();
}

// ---- 12-15

// The third part only after a hit and flag A bit 4.
void em1010::ActString()
{
    attackingWord = 1;
    switch (step) {
    case 0:
        Play("pl0010_1c0.mot", 6.0f);
        Effect(13);
        actionTimer = 15.0f;
        attackLanded = 0;
        step = 1;
        break;
    case 1:
        attackActive = 1;
        // Latched, not copied: a hit in any frame of the first part must still be known in step 3,
        // where it decides on the third part.
        if (SeqHitLanded() != 0)
            attackLanded = 1;
        if (Advance() != 0)
            step = 2;
        break;
    case 2:
        Play("pl0010_1c1.mot", 6.0f);
        step = 3;
        break;
    case 3:
        if (Advance() != 0) {
            EndAction();
            return;
        }
        if (motion.seq.TestFlagA(4) != 0 && attackLanded != 0)
            step = 4;
        break;
    case 4:
        Play("pl0010_14f.mot", 6.0f);
        Effect(14);
        actionTimer = 15.0f;
        step = 5;
        // The third part is advanced and can hit in the frame it starts, unlike the first, which
        // waits until the next frame.
        [[fallthrough]];
    case 5:
        attackActive = 1;
        if (Advance() != 0)
            step = 6;
        break;
    case 6:
        Play("pl0010_150.mot", 6.0f);
        step = 7;
        break;
    default:
        if (Advance() != 0) {
            EndAction();
            return;
        }
        break;
    }
    TurnIn(0.2f, sh::kQuarterTurn);
    RootMotion();
}

void em1010::ActDash()
{
    attackingWord = 1;
    switch (step) {
    case 0:
        Play("pl0010_14a.mot", 6.0f);
        lastEffect = 15;
        EspManager::CallEffect(&motionEffects.effectA, sh::kOwner, 15, &timeScaleHandle, this, nullptr, nullptr, -1,
                               nullptr, 0);
        actionTimer = 15.0f;
        drift = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        attackLanded = 0;
        step = 1;
        break;
    case 1:
        attackActive = 1;
        if (Advance() != 0)
            step = 2;
        break;
    case 2:
        Play("pl0010_14b.mot", 6.0f);
        step = 3;
        break;
    default:
        if (Advance() != 0) {
            EndAction();
            return;
        }
        // A squared distance: 6.25 means the player is within 2.5 units.
        if (motion.seq.TestFlagA(4) != 0 && playerDistSq < 6.25f) {
            Start(kActString);
            return;
        }
        break;
    }
    TurnIn(0.2f, sh::kQuarterTurn);
    RootMotion();
    // While the flag is up, the push along em1010's facing is held at 0.7. Afterwards it loses 15%
    // a frame at timeScale 1 (0.7, 0.595, 0.506), so the dash glides to a stop on top of its root
    // motion.
    if (motion.seq.TestFlagB(0) != 0)
        drift.z = 0.7f;
    Position() = Position() + sh::Through(drift, sh::FacingTurn(*this)) * timeScale;
    Position().w = 1.0f;
    const float keep = 1.0f - 0.15f * timeScale;
    drift.x *= keep;
    drift.y *= keep;
    drift.z *= keep;
}

void em1010::ActSpin()
{
    attackingWord = 1;
    switch (step) {
    case 0:
        Play("pl0010_158.mot", 6.0f);
        Effect(16);
        actionTimer = 15.0f;
        attackLanded = 0;
        step = 1;
        break;
    case 1: case 3:
        attackActive = 1;
        // Shared by two parts: 1 goes on to 2, which plays the second motion, and 3 to 4, which
        // plays the last.
        if (Advance() != 0)
            ++step;
        break;
    case 2:
        Play("pl0010_159.mot", 2.0f);
        step = 3;
        break;
    case 4:
        Play("pl0010_15A.mot", 2.0f);
        step = 5;
        break;
    default:
        if (Advance() != 0) {
            EndAction();
            return;
        }
        break;
    }
    RootMotion();
}

// Only slot 1 (the left hand) aims and fires, every 6 frames.
void em1010::ActGunSweep()
{
    attackingWord = 1;
    switch (step) {
    case 0:
        Play("pl0010_100.mot", 6.0f);
        step = 1;
        break;
    case 1:
        attackActive = 1;
        Face(0.1f, 0.2617994f);
        if (Advance() != 0)
            step = 2;
        break;
    case 2:
        Play("pl0010_200.mot", 2.0f);
        actionTimer = 90.0f;
        sweepAngle = sweepPitch = 0.0f;
        sweepOutTime = 30.0f;
        StopAims();
        StartAim(1, 30.0f, 0.0f, 0.0f, 1.2217305f, 1.0471976f);
        step = 3;
        break;
    case 3: {
        // The result is ignored on purpose of the timer: the 90 set in step 2 decides how long the
        // sweep lasts, not the motion's end.
        Advance();
        actionTimer -= timeScale;
        if (actionTimer <= 0.0f)
            step = 4;
        const D3DXVECTOR4 head = mv::BoneOr(*this, 4);
        if (gPlayer != nullptr) {
            const D3DXVECTOR4 target = mv::BoneOr(*gPlayer, 2);
            const D3DXVECTOR4 d = sh::Through(target - head, InverseRotationMatrix());
            const float angle = std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z));
            // Eases a tenth of the way to the player's elevation per call. The sign is turned
            // because a positive D3DX pitch tips +Z downwards: a player 0.5 rad above gives -0.05,
            // then -0.095, closing on -0.5.
            sweepPitch = 0.9f * sweepPitch - 0.1f * angle;
        }
        // One degree per frame at timeScale 1: 30 frames out to +30 degrees, then the other 60 of
        // the 90 back through the middle to -30.
        if (sweepOutTime > 0.0f) {
            sweepOutTime -= timeScale;
            sweepAngle += 0.017453292f * timeScale;
        } else {
            sweepAngle -= 0.017453292f * timeScale;
        }
        D3DXMATRIX turn;
        D3DXMatrixRotationYawPitchRoll(&turn, WrapAngle(Angles().y + sweepAngle), sweepPitch, 0.0f);
        // With row vectors the left matrix applies first, so the sweep is turned before the body's
        // own rotation.
        const D3DXMATRIX aim = turn * RotationMatrix();
        const D3DXVECTOR4 ahead = sh::Through(D3DXVECTOR4(0.0f, 0.0f, 10.0f, 0.0f), aim);
        D3DXVECTOR4 point = head + ahead;
        point.w = 1.0f;
        SetAimPoint(1, point);
        UpdateAims(1.0f);
        break;
    }
    case 4:
        Play("pl0010_101.mot", 2.0f);
        step = 5;
        break;
    default:
        if (Advance() != 0) {
            EndAction();
            return;
        }
        break;
    }
    RootMotion();
}
