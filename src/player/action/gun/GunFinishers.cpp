// The mash finishers of weapon codes 7 and 15: 182 with the hand weapon,
// 181 with the foot weapon. The player is placed by the partner, the mash
// rate (1-4: +0.2 a press, -0.01 a frame) drives the motion, a beating
// loop runs until the partner is down or the time is out, then the
// finishing blow. The link words are the paired hold's.

#include "player/action/gun/GunSet.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "esp/EspCallEffect.h"
#include "obj/cEnemyObj.h"
#include "player/CostumePartHooks.h"
#include "player/PlayerOffers.h"
#include "state/GameProgress.h"
#include "weapon/cPlayerWeapon.h"

#include <algorithm>
#include <cmath>

namespace gun7 {

namespace {

using own_moves::A;
using own_moves::B;
using own_moves::eFrame;

constexpr int kRate = 0;    // actFloat[0]
// Carries the lead-in of 10 through step 1 and is reloaded with the loop limit of 180 in step 2,
// so both waits share one word.
constexpr int kTimer = 1;   // actFloat[1]
constexpr int kLoopsLeft = 1;  // actInt[1] (181)
constexpr float kRateMin = 1.0f;
constexpr float kRateMax = 4.0f;
constexpr float kRatePress = 0.2f;
constexpr float kRateDecay = 0.01f;
constexpr float kLeadIn = 10.0f;
constexpr float kLoopLimit = 180.0f;
constexpr int kLoops = 10;
constexpr float kFinishDamage = 100000000.0f;
constexpr std::uint32_t kFinisherFlags = 0x10;
constexpr std::uint32_t kBodyPush = 0x2;
constexpr int kDownHp = 1;

// Besides data a row carries its prompt callbacks: everyFrame runs in steps 1 and 3 whether or not
// a button is pressed, while Mash calls exactly one of onPress and otherwise. A kNone in loopTypes
// or finishTypes leaves the foot weapons' motion as it is.
struct cFinisherRow {
    bool foot;
    const char* pack;
    int start, loop, finish;
    int moveIndex;
    D3DXVECTOR3 offset;
    int button;
    void (*everyFrame)();
    void (*onPress)();
    void (*otherwise)();
    int cameraMode;
    int loopTypes, finishTypes;
    int finishEffect;
};

const cFinisherRow kHandFinisher{false, kHandPack, 0x3ab, 0x3ac, 0x3ad, 5514, {-0.55f, 0.0f, -1.64f},
                                 own_moves::kHandButton, ShowActionPrompt79, ShowActionPrompt69,
                                 ShowActionPrompt65, 26, kNone, kNone, 160};
const cFinisherRow kFootFinisher{true, kFootPack, 0x3bc, 0x3bd, 0x3be, 5517, {0.275f, 0.0f, -1.1f},
                                 own_moves::kFootButton, ShowActionPrompt80, ShowActionPrompt67,
                                 ShowActionPrompt63, 27, 68, 69, 159};

cGameObj* Partner(pl0000& p) { return dynamic_cast<cGameObj*>(p.linkPartner); }

// A partner that is null or not a cGameObj counts as down too, so the action moves on to the
// finishing blow instead of waiting on hp it cannot read.
bool PartnerDown(pl0000& p)
{
    cGameObj* e = Partner(p);
    return e == nullptr || e->hp <= kDownHp;
}

void PlayFinisher(pl0000& p, const cFinisherRow& r, int motion)
{
    Play(p, r.pack, motion, 0.0f, 0, kFinisherFlags);
}

// Step 0's placement beside the partner: its direction's yaw turns the
// offset, the blend carries the player there.
void Place(pl0000& p, const cFinisherRow& r, cGameObj& partner)
{
    const D3DXVECTOR4& at = partner.Position();
    const float a = p.GetAngleToPos(at);
    const float c = std::cos(a), s = std::sin(a);
    // The offset is given in the frame of the line from player to partner. For the hand row, yaw 0
    // gives x - 0.55 and z - 1.64 from the partner; a quarter turn (cosine 0, sine 1) gives x -
    // 1.64 and z + 0.55.
    const D3DXVECTOR4 target(at.x + r.offset.x * c + r.offset.z * s, at.y + r.offset.y,
                             at.z - r.offset.x * s + r.offset.z * c, 1.0f);
    p.BeginTransformBlend(p.RotationMatrix(), target, D3DXVECTOR4(0.0f, a, 0.0f, 0.0f), 0.1f, 0.025f);
}

// The mash rule of steps 1 and 3.
void Mash(pl0000& p, const cFinisherRow& r)
{
    float rate = Float(p, kRate);
    if (p.IsButtonTriggered(r.button) != 0) {
        rate += kRatePress;
        r.onPress();
    } else {
        r.otherwise();
    }
    // The decay is taken on a press as well, so a press is worth 0.19: 1.0 becomes 1.19, and 16
    // calls in a row with a press reach the cap of 4. With no press 1.0 drops to 0.99 and is
    // clamped back to 1.0. The decay is per call, not scaled by timeScale.
    SetFloat(p, kRate, std::clamp(rate - kRateDecay, kRateMin, kRateMax));
}

void Link(pl0000& p)
{
    p.pairedHold.linkedFrame = 1;
}

// motionSpeedFactor: the paired hold's speed, also the player's motion.
void ApplyRate(pl0000& p)
{
    // Both get the same rate so that the linked pair speeds up together; timeScale is applied here
    // to the player's motion alone.
    p.pairedHold.motionSpeedFactor = Float(p, kRate);
    p.motion.SetSpeed(Float(p, kRate) * p.timeScale);
}

} // namespace

float FinisherRate(const pl0000& p) { return Float(p, kRate); }

void ExecFinisher(pl0000& p)
{
    const cFinisherRow& r = p.action == GunKickFinisher ? kFootFinisher : kHandFinisher;
    p.flags.fetch_and(~kBodyPush);
    p.mFlagRecover = 1;
    p.frame.frameAttacking = 1;
    p.frame.frameSlotAimA = 1;
    if (r.foot)
        p.frame.shortHandShots = 1;
    p.frame.auxMoveFlag = 0;
    cCamera& camera = CameraManager::MainCamera();
    const eFrame f = own_moves::RunSteps(p, [&](const own_moves::cStepGo& go) {
        switch (p.step) {
        case 0:
            p.mPauseWindowAlt = 1;
            if (r.foot)
                p.CountChallengeB();
            else
                p.CountChallengeA();
            PlayFinisher(p, r, r.start);
            p.ResetCombo(0);
            p.mLastMoveIndex = r.moveIndex;
            cGameProgress::CountMoveUse(r.moveIndex);
            // Without a partner no placement blend is started here, and the action still goes on
            // to step 1.
            if (cGameObj* e = Partner(p)) {
                Place(p, r, *e);
                if (r.foot)
                    p.ClearSlotAims();
            }
            SetFloat(p, kRate, kRateMin);
            SetFloat(p, kTimer, kLeadIn);
            if (r.foot)
                SetInt(p, kLoopsLeft, kLoops);
            go(1);
            return eFrame::kOn;
        case 1:
            r.everyFrame();
            camera.RequestMode(r.cameraMode);
            Link(p);
            // Mashing counts only after the lead-in. At timeScale 1 the first ten runs of this
            // step count 10 down to 0, and the eleventh is the first to read the button, so the
            // rate stays at 1 until then.
            if (Float(p, kTimer) > 0.0f)
                SetFloat(p, kTimer, Float(p, kTimer) - p.timeScale);
            else
                Mash(p, r);
            ApplyRate(p);
            // The end of the placement blend, not of the start motion, closes this step. A partner
            // already down skips the loop and goes straight to the finish.
            if (p.UpdateTransformBlend() != 0)
                go(PartnerDown(p) ? 4 : 2);
            return eFrame::kOn;
        case 2:
            PlayFinisher(p, r, r.loop);
            FootTypes(p, r.loopTypes);
            SetFloat(p, kTimer, kLoopLimit);
            go(3);
            return eFrame::kOn;
        case 3:
            r.everyFrame();
            if (r.foot)
                for (int slot = 2; slot < 4; ++slot)
                    if (cPlayerWeapon* w = p.SlotWeapon(slot))
                        w->workA = 0;  // weaponActionWord
            camera.RequestMode(r.cameraMode);
            if (Float(p, kTimer) > 0.0f)
                SetFloat(p, kTimer, Float(p, kTimer) - p.timeScale);
            Link(p);
            Mash(p, r);
            ApplyRate(p);
            // The loop's exits are tested only when the motion has run out, so a timer that
            // expires midway still lets the current loop play to its end.
            if (p.UpdateActionMotion() != 0) {
                if (r.foot) {
                    // The foot finisher also counts whole loops, from 10 to 0. The end of the
                    // tenth is tested before the partner's hp and the timer, and it leaves the
                    // action by the repel action, without the finishing motion of step 4.
                    SetInt(p, kLoopsLeft, Int(p, kLoopsLeft) - 1);
                    if (Int(p, kLoopsLeft) <= 0) {
                        // Only a cEnemyObj takes the closing damage; with another kind of partner
                        // the action still ends the same way.
                        if (auto* e = dynamic_cast<cEnemyObj*>(p.linkPartner))
                            e->AddDamageTotal(kFinishDamage);
                        p.SetPlayerAction(pl0000::kModeNormal, own_moves::kRepelAction, 0, 2);
                        return eFrame::kLeft;
                    }
                }
                if (PartnerDown(p) || Float(p, kTimer) <= 0.0f)
                    go(4);
                else
                    PlayFinisher(p, r, r.loop);
            }
            return eFrame::kOn;
        case 4:
            PlayFinisher(p, r, r.finish);
            FootTypes(p, r.finishTypes);
            EspManager::CallEffectOnHandle(&p.espHandle[0], kOwnBank, r.finishEffect, &p.timeScaleHandle, &p, -1,
                                           nullptr, 0);
            p.pairedHold.linkState = 1;
            if (p.mCompanionPart != nullptr)
                SetFollowOffset(p.mCompanionPart, 60.0f, 2);
            EspManager::CallEffectOnHandle(&p.espHandle[0], kOwnBank, 183, &p.timeScaleHandle, &p, -1, nullptr, 0);
            p.NoteNearTarget();
            go(5);
            return eFrame::kOn;
        case 5:
            p.frame.companionJoin = 1;  // companionAttackRequest
            Link(p);
            if (p.UpdateActionMotion() != 0) {
                // Must come after Link, which has just set the word to 1 in this same step;
                // cleared earlier, the link would outlast the action.
                p.pairedHold.linkedFrame = 0;
                p.EndAction(0);
                return eFrame::kLeft;
            }
            return eFrame::kOn;
        default:
            return eFrame::kOn;
        }
    });
    // kLeft means the action has already been ended or replaced, so nothing below may fire shots
    // or apply motion on its behalf.
    if (f == eFrame::kLeft)
        return;
    // A partner that stopped answering its filter word, or retired, is gone.
    if (cGameObj* e = Partner(p); e != nullptr && (e->IsRetired() || e->GetFilterWordA() == 0))
        p.linkPartner = nullptr;
    p.ClearSlotAims();
    p.frame.finisherFireFrame = 1;
    if (!r.foot) {
        // The hand finisher fires slots 0 and 1 along +z with no slot aim, each in its own window
        // of the motion.
        const D3DXVECTOR4 ahead(0.0f, 0.0f, 1.0f, 1.0f);
        if (B(p, 3)) {
            p.FireSlotShot(0, &ahead, 0.0f, 2);
            if (p.step == 5)
                PlayerEffect(p, 29);
        }
        if (B(p, 4))
            p.FireSlotShot(1, &ahead, 0.0f, 2);
    } else if (B(p, 5)) {
        // The aims were cleared just above, so slot 2 has to be started anew in each frame of the
        // window before it is updated. The pitch is a quarter turn, with yaw 0.
        p.StartSlotAim(2, 4.0f, 0.0f, 1.5707964f, kYawLimit, kPitchLimit);
        p.MarkSlotAimUsed(2);
        p.UpdateSlotAims(1, 2, 1.0f);
        if (p.step == 5)
            PlayerEffect(p, 63);
        p.Vibrate(0.0f, 0.5f, 2);
    }
    p.comboFreezeFrame = 1;
    if (r.foot) {
        p.motion.ApplyRootMotion(1.0f, 1.0f);
        if (p.AnyAttackHit() != 0)
            p.frame.frameAttackHit = 1;
        BlendFrames(p, 2, 0.0f);
    } else {
        if (p.AnyAttackHit() != 0) {
            // Hand hits get their own effect, vibration and frame word; the foot branch marks only
            // frameAttackHit, after its root motion.
            PlayerEffect(p, 29);
            p.Vibrate(0.0f, 0.5f, 2);
            p.frame.frameHandAttackHit = 1;
        }
        p.motion.ApplyRootMotion(1.0f, 1.0f);
        BlendFrames(p, 0, 6.0f);
        if (p.step == 5)
            BlendFrames(p, 1, 6.0f);
    }
    if (A(p, 25))
        p.TrySpecialPropAttack(r.foot ? 11 : 10);
}

} // namespace gun7
