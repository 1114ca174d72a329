// The held weapons' shots and wp0106's rapid fire (259, after 224): a
// lead-in, then cycles of wind-up, held loop and release while the foot
// button stays down; a loop held 60 frames fires three shots and uses
// three, else one. A weapon that broke closes the cycles.

#include "player/action/borrowed/Borrowed.h"

#include "model/node/cModelNode.h"
#include "obj/catalogue/cEnemyWeapon.h"
#include "player/action/code18/Code18Set.h"
#include "player/action/wset/WsetFrame.h"
#include "state/GameProgress.h"

namespace borrowed {

namespace {

// Runs the rapid fire as a ten-step machine and fires the held weapons' shots. Steps 0 and 1 lead
// in, 2 to 7 form a cycle of wind-up, loop and release, and 8 and 9 finish. The charge time
// gathered in step 5 decides in step 6 between one shot and three, while attackHold tells the
// steps whether the button is still held. FireHeldWeaponShot looks up the shot by the weapon's id
// and is also what action 275 fires with.
constexpr char kRapidPack[] = "wp0106.dat";
constexpr std::uint32_t kRapidBank = kWp0106;
constexpr int kChargeTime = 0;  // actFloat[0]
constexpr int kRapidHold = 4;   // actFloat[4]
constexpr float kFullCharge = 60.0f;
constexpr int kLoopEffect = 18, kReleaseEffect = 19;
constexpr int kShortCue = 16, kFullCue = 17;

struct cRapidStage {
    std::int16_t ground, air;
    std::int16_t command;
};
// Row n belongs to steps 2n and 2n+1: the even step starts the motion and the odd one repeats its
// command. Step 6, for instance, starts row 3: motion 0x883 on the ground or 0x888 in the air,
// command 11.
constexpr cRapidStage kRapid[5] = {
    {0x880, 0x885, 8}, {0x881, 0x886, 9}, {0x882, 0x887, 10}, {0x883, 0x888, 11}, {0x884, 0x889, 12}};

// A negative cue plays no sound and a vib of zero gives no vibration; FireHeldWeaponShot tests
// both.
struct cHeldShot {
    int type;
    float power;
    int cue;  // of the object's own table; -1 none
    float vib;
};

// The kind matters only for weapons other than wp0106 and wp0107. Kind 0 then gives type 273 and
// any other kind gives 274, with cue 1 and the stronger vibration.
cHeldShot HeldShotOf(std::uint32_t id, int kind)
{
    if (id == kWp0106)
        return {248, 2000.0f, -1, 0.5f};
    if (id == kWp0107)
        return {275, 400.0f, -1, 0.0f};
    return kind == 0 ? cHeldShot{273, 2000.0f, 0, 0.5f} : cHeldShot{274, 2000.0f, 1, 1.0f};
}

// Ground or air is read anew for each stage, so a cycle begun in the air can go on with ground
// motions.
void PlayRapid(pl0000& p, int stage)
{
    const cRapidStage& s = kRapid[stage];
    p.PlayActionMotion(kRapidPack, p.IsGrounded() != 0 ? s.ground : s.air, 0, 6.0f, 0.0f, 0);
    Command(p, s.command);
}

// The foot hold of the rapid fire: the pad itself.
void RapidHold(pl0000& p)
{
    // The hold grows by the time scale and sets attackHold once it reaches kHoldFrames. A single
    // frame without the button clears both, so short presses don't add up.
    if ((p.mPadInput.down & cGameProgress::GetActionButtons(own_moves::kFootButton)) != 0) {
        SetFloat(p, kRapidHold, Float(p, kRapidHold) + p.timeScale);
        if (Float(p, kRapidHold) >= own_moves::kHoldFrames)
            p.attackHold = 1;
    } else {
        SetFloat(p, kRapidHold, 0.0f);
        p.attackHold = 0;
    }
}

// Does nothing with an empty hand.
void Use(pl0000& p, int uses)
{
    if (cEnemyWeapon* w = p.HeldWeapon())
        for (int i = 0; i < uses; ++i)
            w->CountUse();
}

// An empty hand counts as not broken.
bool Broken(pl0000& p)
{
    cEnemyWeapon* w = p.HeldWeapon();
    return w != nullptr && w->IsBroken() != 0;
}

void RapidDamp(pl0000& p) { p.AirDampVelocity(p.mAttackTarget, -0.1f, 0); }

} // namespace

// The steps set p.step for the next stage, and the tail moves the player, turns to the target and
// applies the break rule on each frame the action goes on.
void ExecRapid(pl0000& p)
{
    Prologue(p, false);
    const eFrame f = own_moves::RunSteps(p, [&](const own_moves::cStepGo& go) {
        switch (p.step) {
        case 0:
            wset::NoteStart(p);
            p.mPauseWindowAlt = 1;
            PlayRapid(p, 0);
            go(1);
            return eFrame::kOn;
        case 1:
            Command(p, kRapid[0].command);
            if (p.UpdateActionMotion() != 0)
                p.step = 2;
            else
                RapidDamp(p);
            return eFrame::kOn;
        case 2:
            PlayRapid(p, 1);
            p.TurnForAttack(0);
            // Each cycle comes back here, so charge and hold must start from zero: a charge of 60
            // left from the last cycle would turn a short press into a full release.
            SetFloat(p, kChargeTime, 0.0f);
            p.attackHold = 0;
            SetFloat(p, kRapidHold, 0.0f);
            go(3);
            return eFrame::kOn;
        case 3:
            Command(p, kRapid[1].command);
            p.Vibrate(0.2f, 0.2f, 2);
            RapidHold(p);
            // Without a full hold the loop is skipped; the charge is then still 0 and step 6 fires
            // a single shot.
            if (p.UpdateActionMotion() != 0)
                p.step = p.attackHold != 0 ? 4 : 6;
            else
                RapidDamp(p);
            return eFrame::kOn;
        case 4:
            PlayRapid(p, 2);
            StartEffect(p, kRapidBank, OnHandle(kLoopEffect, 2));
            go(5);
            return eFrame::kOn;
        case 5:
            Command(p, kRapid[2].command);
            p.Vibrate(0.2f, 0.2f, 2);
            // The result is ignored on purpose of the loop: only the charge or the button ends it,
            // not the motion.
            p.UpdateActionMotion();
            RapidDamp(p);
            RapidHold(p);
            SetFloat(p, kChargeTime, Float(p, kChargeTime) + p.timeScale);
            // The hold is refreshed just before this test, so letting go ends the loop in the same
            // frame. Let go at a charge of 30 and step 6 fires one shot; at 60 it fires three even
            // if the button stays down.
            if (Float(p, kChargeTime) >= kFullCharge || p.attackHold == 0)
                p.step = 6;
            return eFrame::kOn;
        case 6: {
            PlayRapid(p, 3);
            StartEffect(p, kRapidBank, OnHandle(kReleaseEffect, 0));
            Use(p, 1);
            // Has to use the same limit as step 5. A full release counts 1 + 2 = 3 uses and fires
            // kinds 0, 2 and 3: the middle and the two sides.
            const bool full = Float(p, kChargeTime) >= kFullCharge;
            if (full) {
                Use(p, 2);
                for (int kind : {0, 2, 3})
                    p.FireHeldWeaponShot(kind);
            } else {
                p.FireHeldWeaponShot(0);
            }
            // The release sound is played here, once for the whole volley, because the shot row of
            // wp0106 has no cue.
            if (cEnemyWeapon* w = p.HeldWeapon())
                w->PlaySe(full ? kFullCue : kShortCue);
            go(7);
            return eFrame::kOn;
        }
        case 7:
            Command(p, kRapid[3].command);
            if (p.UpdateActionMotion() != 0) {
                // A buffered press or a held button starts another cycle at step 2, but only after
                // the release motion has ended and never with a broken weapon.
                const bool again = p.footPressBuffer != 0 || p.IsButtonDown(own_moves::kFootButton) != 0;
                p.step = !Broken(p) && again ? 2 : 8;
            } else {
                RapidDamp(p);
            }
            return eFrame::kOn;
        case 8:
            PlayRapid(p, 4);
            // The finish costs a use as well: one full cycle and the finish come to 3 + 1 = 4.
            Use(p, 1);
            go(9);
            return eFrame::kOn;
        case 9:
            Command(p, kRapid[4].command);
            return own_moves::EndAtMotionEnd(p);
        default:
            return eFrame::kOn;
        }
    });
    if (f == eFrame::kLeft)
        return;
    p.motion.ApplyRootMotion(1.0f, 1.0f);
    p.ApplyLocalVelocity(0.95f);
    if (p.mAttackTarget != nullptr) {
        p.FaceObject(p.mAttackTarget, 0);
        p.TurnToTargetAngle(own_moves::kTurnRate, own_moves::kTurnStep);
    }
    BreakRule(p);
}

} // namespace borrowed

void pl0000::FireHeldWeaponShot(int kind)
{
    cEnemyWeapon* w = HeldWeapon();
    if (w == nullptr)
        return;
    // A copy, so the weapon itself doesn't move. The weapon's position is only the fallback; with
    // a bone 0 the shot starts from the translation in that bone's world matrix.
    D3DXVECTOR4 start = w->Position();
    if (const cModelNode* root = w->GetBone(0))
        start = D3DXVECTOR4(root->world._41, root->world._42, root->world._43, 1.0f);
    const borrowed::cHeldShot s = borrowed::HeldShotOf(w->objId, kind);
    // Kind 2 goes to side 1, kind 3 to side -1, any other straight ahead.
    const int side = kind == 2 ? 1 : kind == 3 ? -1 : 0;
    // If no shot comes about, there is no sound and no vibration either.
    if (code18::FireAimedShot(*this, start, side, s.type, s.power) == nullptr)
        return;
    if (s.cue >= 0)
        w->PlaySe(s.cue);
    if (s.vib > 0.0f)
        Vibrate(s.vib, s.vib, 10);
}

void pl0000::ExecBorrowedRapid() { borrowed::ExecRapid(*this); }
