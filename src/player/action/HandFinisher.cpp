// The partner finisher (action 69): an enemy's offer puts the player in
// front of it; mashing the hand button raises the speed the partner reads
// until its vitality is down to 1 or the loop limit passed, then the
// finishing motion.

#include "player/action/OwnMoves.h"

#include "camera/CameraManager.h"
#include "esp/EspCallEffect.h"
#include "player/CostumePartHooks.h"
#include "weapon/cPlayerWeapon.h"
#include "player/action/MoveWords.h"
#include "player/action/StepRunner.h"
#include "state/GameProgress.h"
#include "hw/input/ActionPromptManager.h"

#include <algorithm>
#include <cmath>

namespace {

// Runs the action as six numbered steps: 0 starts the approach and the blend into place, 1 waits
// for that blend, 2 starts the mash motion, 3 repeats it, 4 starts the finishing motion and 5
// waits for its end. ExecPartnerFinisher handles one frame: the step code first, then a shared
// tail with the shots, hit effects, root motion and pose blends. Mash and the steps share the
// words in actionWork, so step 0 has to fill them before step 1 reads them. A missing partner
// counts as vitality 0, which leads from step 1 straight to step 4.
constexpr int kApproach = 0x23c, kMashLoop = 0x23d, kFinish = 0x23e;
constexpr std::uint32_t kNoCameraCurves = 0x10;
using own_moves::kOwnBank;
constexpr int kCameraMode = 26;
constexpr int kPromptKind = 14, kPromptPriority = 17;
constexpr int kPromptIdle = 65, kPromptPressed = 69, kPromptMash = 79;
constexpr float kPressGain = 0.2f;
constexpr float kDecay = 0.01f;
constexpr float kMinSpeed = 1.0f, kMaxSpeed = 4.0f;
constexpr float kStartDelay = 10.0f;
constexpr float kLoopLimit = 180.0f;

enum eWord { kSincePress = 0, kSpeed = 8, kDelay = 9 };

void Prompt(int prompt) { gActionPromptManager.Request(kPromptKind, prompt, kPromptPriority, nullptr, 0); }

int PartnerVitality(const cObj* partner)
{
    // The cast of a null pointer gives null, so callers may pass a missing partner.
    const auto* g = dynamic_cast<const cGameObj*>(partner);
    return g != nullptr ? g->hp : 0;
}

void PlayFinisherMotion(pl0000& p, int number)
{
    p.PlayActionMotion(move_words::kOwn, number, 0, 0.0f, 0.0f, kNoCameraCurves);
}

// A press adds 0.2, every frame takes 0.01, within 1-4; the partner reads
// the result.
void Mash(pl0000& p)
{
    auto& w = p.actionWork;
    // Counted up first and zeroed by a press, so the word holds the calls since the last press.
    w.SetInt(kSincePress, w.Int(kSincePress) + 1);
    float speed = w.Float(kSpeed);
    if (p.IsButtonTriggered(own_moves::kHandButton) != 0) {
        speed += kPressGain;
        w.SetInt(kSincePress, 0);
        Prompt(kPromptPressed);
    } else {
        Prompt(kPromptIdle);
    }
    // The decay is taken in the press frame too: from 1.0 a press gives 1.19, and 19 calls without
    // one bring it back to 1.0. It is a fixed amount per call, not scaled by the time scale.
    speed = std::clamp(speed - kDecay, kMinSpeed, kMaxSpeed);
    w.SetFloat(kSpeed, speed);
    p.mashSpeed = speed;
}

void PoseBlend(pl0000& p, int slot) { own_moves::SetPoseBlend(p, slot, 6.0f); }

} // namespace

void pl0000::PartnerFinisherShots()
{
    const D3DXVECTOR4 ahead(0.0f, 0.0f, 1.0f, 1.0f);
    if (own_moves::B(*this, 3)) {
        FireSlotShot(0, &ahead, 0.0f, 2);
        if (step == 5)
            EspManager::CallEffectOnObject(kOwnBank, 29, &timeScaleHandle, this, -1, nullptr, 0);
    }
    if (own_moves::B(*this, 4))
        FireSlotShot(1, &ahead, 0.0f, 2);
}

void pl0000::ExecPartnerFinisher()
{
    flags.fetch_and(~kFlagBodyPush);
    own_moves::RaiseAttackWords(*this, false);
    auto& w = actionWork;
    // The step code reports kLeft only after EndAction in step 5; the tail below must not run for
    // an action that has ended.
    if (own_moves::RunSteps(*this, [&](const own_moves::cStepGo& go) {
        switch (step) {
        case 0: {
            mPauseWindowAlt = 1;
            CountChallengeA();
            PlayFinisherMotion(*this, kApproach);
            ResetCombo(0);
            const int code = HandCode();
            const bool alt = code == 6 || code == 14;
            // Codes 6 and 14 count as 5462 with variant 1 active and as 5410 otherwise; the
            // remaining codes count as 5254.
            mLastMoveIndex = alt ? (gGameProgress.weaponSets.GetActiveVariant(0) == 1 ? 5462 : 5410) : 5254;
            cGameProgress::CountMoveUse(mLastMoveIndex);
            if (auto* partnerObj = dynamic_cast<cGameObj*>(partnerObject)) {
                // One unit in front of the partner, on the player's side,
                // facing it.
                const float g = GetAngleToPos(partnerObj->Position());
                const D3DXVECTOR4& at = partnerObj->Position();
                // g points from the player to the partner, so subtracting its sine and cosine
                // steps back toward the player: with g = 0 and the partner at z = 5 the point is
                // at z = 4. The height is the partner's.
                const D3DXVECTOR4 point(at.x - std::sin(g), at.y, at.z - std::cos(g), 1.0f);
                BeginTransformBlend(Root().world, point, D3DXVECTOR4(0.0f, g, 0.0f, 0.0f), 0.1f, 0.025f);
            }
            w.SetFloat(kSpeed, kMinSpeed);
            w.SetFloat(kDelay, kStartDelay);
            w.SetInt(kSincePress, 0);
            partnerFinisherStarted = 0;
            go(1);
            break;
        }
        case 1: {
            Prompt(kPromptMash);
            CameraManager::MainCamera().RequestMode(kCameraMode);
            frame.partnerActionActive = 1;
            // Presses do not count until the start delay has run out; up to then Mash is not
            // called and mashSpeed stays as it was.
            if (w.Float(kDelay) > 0.0f)
                own_moves::CountDown(*this, kDelay);
            else
                Mash(*this);
            UpdateActionMotion();
            // The null test comes first, so without a partner the blend is not waited for. With
            // vitality 2 or more the mash loop follows, below that the finish at once.
            if (partnerObject == nullptr || UpdateTransformBlend() != 0)
                go(PartnerVitality(partnerObject) >= 2 ? 2 : 4);
            break;
        }
        case 2:
            PlayFinisherMotion(*this, kMashLoop);
            // The word that held the start delay now holds the loop limit.
            w.SetFloat(kDelay, kLoopLimit);
            go(3);
            break;
        case 3: {
            Prompt(kPromptMash);
            CameraManager::MainCamera().RequestMode(kCameraMode);
            own_moves::CountDown(*this, kDelay);
            frame.partnerActionActive = 1;
            Mash(*this);
            // The end conditions are tested only when the motion ends, so a round plays out even
            // if the vitality falls to 1 or the limit passes halfway through it.
            if (UpdateActionMotion() == 0)
                break;
            if (partnerObject == nullptr || PartnerVitality(partnerObject) <= 1 || w.Float(kDelay) <= 0.0f) {
                go(4);
            } else {
                // Another round of the loop.
                PlayFinisherMotion(*this, kMashLoop);
            }
            break;
        }
        case 4:
            PlayFinisherMotion(*this, kFinish);
            EspManager::CallEffectOnHandle(&motionEffects.effectA, kOwnBank, 160, &timeScaleHandle, this, -1, nullptr, 0);
            partnerFinisherStarted = 1;
            if (companionPart != nullptr)
                SetFollowOffset(companionPart, 60.0f, 2);
            EspManager::CallEffectOnHandle(&motionEffects.effectA, kOwnBank, 183, &timeScaleHandle, this, -1, nullptr, 0);
            NoteNearTarget();
            go(5);
            break;
        case 5:
            if (own_moves::CompanionJoins(*this))
                frame.companionJoin = 1;
            frame.partnerActionActive = 1;
            if (UpdateActionMotion() != 0) {
                // Takes back the flag raised a few lines above, so the frame that ends the action
                // does not report it as active.
                frame.partnerActionActive = 0;
                EndAction(0);
                return own_moves::eFrame::kLeft;
            }
            break;
        default:
            go(0);
            break;
        }
        return own_moves::eFrame::kOn;
    }) == own_moves::eFrame::kLeft)
        return;
    // Dropped after the steps, so a retired partner is seen as missing by the steps of the next
    // frame.
    if (partnerObject != nullptr && partnerObject->IsRetired())
        partnerObject = nullptr;
    ClearSlotAims();
    PartnerFinisherShots();
    if (AnyAttackHit() != 0) {
        EspManager::CallEffectOnObject(kOwnBank, 29, &timeScaleHandle, this, -1, nullptr, 0);
        Vibrate(0.0f, 0.5f, 2);
        frame.frameHandAttackHit = 1;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    PoseBlend(*this, 0);
    if (step == 5)
        PoseBlend(*this, 1);
    if (own_moves::A(*this, 25))
        TrySpecialPropAttack(10);
}
