#pragma once
// The player's per-frame request words: actions raise them during the
// dispatcher, the same frame's post-update consumes them and the next
// update clears the whole block (one assignment) before the dispatcher.
// Words that must outlive a frame stay outside it.

#include "player/PlayerMoveFlags.h"

#include <cstdint>

struct cPlayerFrameWords {
    std::int32_t mActionBusy = 0;
    // While set the collision pulls the player down onto ground close
    // below; the actions that leave the ground clear it.
    std::int32_t groundSnap = 1;
    std::int32_t mSkipHitCheck = 0;
    std::int32_t mHurtFlag = 0;
    // Raised by the checks and actions in which an interaction may start.
    std::int32_t mInteractWindow = 0;
    std::int32_t formDisplay = 0;
    std::int32_t weaponHide[2] = {};
    std::int32_t noPartnerDisplay = 0;
    std::int32_t provoke = 0;
    std::int32_t intentBackFlick = 0;
    std::int32_t intentRepeatFlick = 0;
    std::int32_t intentSpin = 0;
    std::int32_t intentRise = 0;
    std::int32_t intentAway = 0;
    std::int32_t intentToward = 0;
    std::int32_t intentAirDive = 0;
    std::int32_t lockWord = 0;
    std::int32_t mLockOnPressed = 0;
    std::int32_t comboInWindow = 0;
    std::int32_t actionFlags[4] = {};
    // Raised by actions (tests use it to follow a request through a frame).
    std::int32_t request = 0;
    // Raised by the own attack moves: attacking (drops the hand pose hold
    // after the dispatcher), string shot kinds for slot shots, a hit landed,
    // a slot aim pending, the dash step of a dash punch.
    std::int32_t frameAttacking = 0;
    std::int32_t frameSlotAimA = 0;
    std::int32_t frameHandAttackHit = 0;
    std::int32_t frameAimPending = 0;
    // Hit 4 of the hand string offers its follow-up (the prompt layer).
    std::int32_t promptHandFollowUp = 0;
    // The same for the delayed hits' follow-up (57 and 58).
    std::int32_t promptHandFollowUp2 = 0;
    // The partner stomp: the foot gun's scatter shot fires fewer pieces, and
    // the combo record is frozen (it ignores hits until reset).
    std::int32_t frameFewerPellets = 0;
    std::int32_t frameComboFreeze = 0;
    std::int32_t frameDashStep = 0;
    // The rising spin: the game camera follows the spin.
    std::int32_t frameCameraSpin = 0;
    // A partner finisher runs (the partner reads it).
    std::int32_t partnerActionActive = 0;
    // The spinning gunfire: its first frame (hand, foot), the foot slots'
    // shots set no pose, a hit of the foot version, an air jump used.
    std::int32_t frameSpinFireStart = 0;
    std::int32_t frameFootSpinFireStart = 0;
    std::int32_t frameFootShotPlain = 0;
    std::int32_t frameAttackHit = 0;
    std::int32_t airJumpUsed = 0;
    // A kick lets the companion join in.
    std::int32_t companionJoin = 0;
    // The player keeps its airborne pose on the ground (a dive's landing).
    std::int32_t frameAirPose = 0;
    // The evade kick's first frame (room scripts read it), the hand pose
    // left alone this frame, the looped attack sound kept.
    std::int32_t frameEvadeKickStart = 0;
    std::int32_t framePoseLock = 0;
    std::int32_t frameKeepLoopSound = 0;
    // The weapon-set actions: the camera keeps its re-centring off, the
    // combo record does not run out, the stance and the two holds run (a
    // running word left clear ends its effects and loop sound).
    std::int32_t cameraKeepMark = 0;
    std::int32_t freezeComboScore = 0;
    // Cleared by the paired holds: the velocity step then leaves the
    // player where root motion and the blend put it (1 again each frame).
    std::int32_t velocityMotionOn = 1;
    std::int32_t stanceRunning = 0;
    std::int32_t weaponHoldRunning = 0;
    std::int32_t airHoldRunning = 0;
    // A hit taken while it is raised is turned back on the attacker.
    std::int32_t deflectWindow = 0;
    // The ride on an em0000 (319): its blend steps, and every frame of it.
    std::int32_t rideBlendFrame = 0;
    std::int32_t rideFrame = 0;
    // Foot weapon code 8: the skate locomotion runs, the recovery frame,
    // the hand slot aims kept, the alternate attack frame, the marked move
    // frame, the short hand shots.
    std::int32_t footSkateMode = 0;
    std::int32_t recoveryFrame = 0;
    std::int32_t keepHandSlotAims = 0;
    std::int32_t attackFrameAlt = 0;
    std::int32_t markedMoveFrame = 0;
    std::int32_t shortHandShots = 0;
    // The set of hand code 9: a charged shot released, a slot aim pending
    // in the charge, the companion pinned at its follow offset, the
    // costume link, the airborne bone control, the second hit filter.
    std::uint32_t chargedShotFlag = 0;
    std::uint32_t slotAimPendingMark = 0;
    std::uint32_t companionPinned = 0;
    std::uint32_t costumeLinkMark = 0;
    std::uint32_t boneCtrlAirFlag = 0;
    std::uint32_t hitFilterFlag2 = 0;
    // The set of hand code 3: its special strike, the paired finisher
    // taking presses and its update (the costume link is the one above).
    std::int32_t specialMoveMark = 0;
    std::int32_t pairedActionBusy = 0;
    std::int32_t pairedUpdateFlag = 0;
    // A hand (foot) finisher may start: read by EnterPairedFinisher.
    std::int32_t catchWindow = 0;
    std::int32_t footCatchWindow = 0;
    // The offered hold of codes 6 and 14: the slot shots of the other slots
    // take their short interval; the input layer's second hit input.
    std::uint32_t slotFireFast = 0;
    std::uint32_t lastHitInputFlag2 = 0;
    // The post-update gives the companion part pose mode 4.
    std::int32_t companionAltPose = 0;
    // Weapon codes 7 and 15 and the linked air shooting: the slot shots'
    // second kind, the back shot's marked window, the rush's wind-up, a
    // finisher's firing frame.
    std::int32_t shotTypeVariant = 0;
    std::int32_t markedWindowFrame = 0;
    std::int32_t attackMotionFrame = 0;
    std::int32_t finisherFireFrame = 0;
    // Hand weapon code 18: hits reaching the player are turned back; the
    // held object stays unattached when it is taken or re-attached.
    std::int32_t blockHitsFrame = 0;
    std::int32_t heldObjectFree = 0;
    // The set of codes 6 and 14: the hit input flag the input layer reads.
    std::uint32_t lastHitInputFlag = 0;
    cPlayerMoveFlags moves;
    // The enemy-linked actions: no offer shows a prompt (a hit that
    // reaches the player is repelled through blockHitsFrame; the air
    // shooting's guns fire through finisherFireFrame).
    std::int32_t forcedActionFrame = 0;
    // The field actions: the costume part and the hand poses asked for,
    // the carry, pole-spin, camera-follow and bone-control-off frames, no
    // collision response and the transition window shut.
    std::int32_t costumePartRequest = 0;
    std::int32_t handPoseA = 0;
    std::int32_t handPoseB = 0;
    std::int32_t carryFrame = 0;
    std::int32_t poleSpinFrame = 0;
    std::int32_t cameraFollowHold = 0;
    std::int32_t boneCtrlOffFrame = 0;
    std::int32_t collisionResponseOff = 0;
    std::int32_t auxMoveFlag = 0;
    std::int32_t moveFrameWord = 0;
    std::int32_t cameraSwingRequest = 0;
    // The hold, pick-up and drop actions: the hand props asked to hold
    // their pose; the hand props let go of what they carry.
    std::int32_t propHandFrame = 0;
    std::int32_t dropCarriedRequest = 0;
    // The track ride's frame and its mount start.
    std::int32_t rideFrameA = 0;
    std::int32_t mountStartFrame = 0;
    // The linked actions 284-324: their first step, the secondary pose
    // left alone, slow time muted (no collision response and the move
    // frame are the field actions' words above).
    std::int32_t linkStartFrame = 0;
    std::int32_t secondaryPoseSkip = 0;
    std::int32_t slowTimeMute = 0;
    // The vehicle ride: the shots count as melee, the attack target is
    // kept, the first frame of a side slide, the rider seated.
    std::int32_t meleeShotMode = 0;
    std::int32_t keepAttackTarget = 0;
    std::int32_t rideSlideStart = 0;
    std::int32_t ridePoseOpen = 0;
    // The speed-mash throw (304): the link mode of its frames.
    std::int32_t linkModeFrame = 0;
    // The character switches (396-401): a switch is under way. The partner
    // calls (406, 407): the calm stand, the held object at rest, the head
    // looking at the partner.
    std::int32_t characterSwitchBusy = 0;
    std::int32_t eventReadyFlag = 0;
    std::int32_t heldObjectRestPose = 0;
    std::int32_t lookAtEnabled = 0;
};

// The buffered-press windows of logical buttons 0, 1 and 8 and the fourth
// one of button 2, with their one-frame lengths.
struct cPlayerInputWindows {
    static constexpr int kWindows = 4;
    static constexpr std::int32_t kDefaultLength[3] = {10, 10, 15};
    std::int32_t mHandPressWindow = 0;
    std::int32_t mFootPressWindow = 0;
    std::int32_t mJumpPressWindow = 0;
    std::int32_t shootWindow = 0;
    std::int32_t length[3] = {10, 10, 15};
    // Window 0-3: hand, foot, jump, shoot.
    std::int32_t& Window(int i)
    {
        return i == 0 ? mHandPressWindow : i == 1 ? mFootPressWindow : i == 2 ? mJumpPressWindow : shootWindow;
    }
    void ResetLengths()
    {
        for (int i = 0; i < 3; ++i)
            length[i] = kDefaultLength[i];
    }
};
