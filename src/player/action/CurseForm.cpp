// The curse form (actions 44-48): the player shown as a small creature that
// stands, walks, runs, hops and now and then makes its special move, until
// the curse's time has run out.

#include "player/action/FormStep.h"
#include "player/PlayerForms.h"
#include "player/side/pl0035/pl0035.h"

#include "esp/EspCallEffect.h"
#include "hw/math/cRandom.h"

using namespace form_step;

namespace {

// Runs the cursed player and the creature as a pair: the Check methods read the stick, the jump
// button and the remaining curse time to pick the next action, and ExecCurse carries it out and
// passes it on to the creature. Each check goes through CurseCommonCheck first, since that call
// may already have ended the form. The run also keeps two countdown words in actionWork, which
// ExecCurse seeds at step 0 and CheckCurseRun then updates.
constexpr int kActionStand = 44;
constexpr int kActionWalk = 45;
constexpr int kActionRun = 46;
constexpr int kActionHop = 47;
constexpr int kActionSpecial = 48;
constexpr int kEndEffect = 76;
// Both limits are compared with the squared stick length: a length of 250 gives 62500, which is
// past this one but still below kRunBelow.
constexpr float kWalkBelow = 57600.0f;  // 240²
constexpr float kRunBelow = 518400.0f;  // 720²
constexpr float kEaseFrames = 4.0f;
constexpr float kSpecialAfter = 180.0f;
constexpr float kSpecialEvery = 30.0f;
// The roll has to exceed this value, so the special comes on about one roll in four.
constexpr float kSpecialChance = 0.75f;
constexpr int kEaseWord = 11;
constexpr int kSpecialWord = 12;

// The partner's setter of each curse action.
void Command(pl0035& partner, int action)
{
    switch (action) {
    case kActionWalk: partner.StartMove1(); break;
    case kActionRun: partner.StartMove2(); break;
    case kActionHop: partner.StartMove3(); break;
    case kActionSpecial: partner.StartMove4(); break;
    default: partner.StartIdle(); break;
    }
}

// The partner's frame; its motion ended (0 without it).
std::int32_t Dispatch(cObj* companion)
{
    pl0035* partner = player_form::Curse(companion);
    if (partner == nullptr)
        return 0;
    partner->Dispatch();
    // Read after Dispatch, so the answer belongs to the frame just run.
    return partner->motionResult != 0 ? 1 : 0;
}

} // namespace

bool pl0000::CurseCommonCheck()
{
    // When this returns false, EndAction has already run; a caller that went on could set a new
    // curse action over that ending.
    if (forms.curseTime <= 0.0f) {
        EspManager::CallEffectOnObjectSub(kCurseBank, kEndEffect, 255, &timeScaleHandle, this, -1, nullptr, 0);
        EndAction(0);
        return false;
    }
    ShowForm(*this, kCurseStance);
    return true;
}

void pl0000::CheckCurseStand()
{
    if (!CurseCommonCheck())
        return;
    // Jump is tested before the stick and wins over it. A stick exactly at kFullTilt starts the
    // run from here, while CheckCurseWalk needs more than kFullTilt.
    if (Held(*this, kJumpButton))
        SetPlayerAction(kModeNormal, kActionHop, 0, 0);
    else if (stick.mStickMag2 < move_words::kPushed)
        return;
    else
        SetPlayerAction(kModeNormal, stick.mStickMag2 < kFullTilt ? kActionWalk : kActionRun, 0, 0);
}

void pl0000::CheckCurseWalk()
{
    if (!CurseCommonCheck())
        return;
    if (Held(*this, kJumpButton))
        SetPlayerAction(kModeNormal, kActionHop, 0, 0);
    else if (stick.mStickMag2 < kWalkBelow)
        SetPlayerAction(kModeNormal, kActionStand, 0, 0);
    else if (stick.mStickMag2 > kFullTilt)
        SetPlayerAction(kModeNormal, kActionRun, 0, 0);
}

void pl0000::CheckCurseRun()
{
    // Until ExecCurse has passed step 0, the two work words hold no values of this run.
    if (!CurseCommonCheck() || step < 1)
        return;
    if (Held(*this, kJumpButton)) {
        SetPlayerAction(kModeNormal, kActionHop, 0, 0);
        return;
    }
    const float tilt = stick.mStickMag2;
    // Counts how long the stick has stayed below the run limit; one frame back above it starts the
    // count again. At time scale 1 the run is left on the fourth such frame in a row, so a brief
    // dip does not break it.
    const float eased = tilt < kRunBelow ? actionWork.Float(kEaseWord) + timeScale : 0.0f;
    actionWork.SetFloat(kEaseWord, eased);
    // Must come before the walk test, because a released stick is below both limits.
    if (tilt < kWalkBelow && eased >= kEaseFrames) {
        SetPlayerAction(kModeNormal, kActionStand, 0, 0);
        return;
    }
    if (tilt < kRunBelow && eased >= kEaseFrames) {
        SetPlayerAction(kModeNormal, kActionWalk, 0, 0);
        return;
    }
    const float special = actionWork.Float(kSpecialWord) - timeScale;
    actionWork.SetFloat(kSpecialWord, special);
    // The first roll comes after 180 frames of running at time scale 1, and later ones every 30,
    // whether or not the roll succeeds.
    if (special <= 0.0f) {
        actionWork.SetFloat(kSpecialWord, kSpecialEvery);
        if (gRandom.RangeFloat(0.0f, 1.0f) > kSpecialChance)
            SetPlayerAction(kModeNormal, kActionSpecial, 0, 0);
    }
}

void pl0000::CheckCurseOnly()
{
    CurseCommonCheck();
}

// pl0000::ExecCurse, actions 44-48. In: the action, the stick, the
// creature's report. Out: the creature's command and frame; the player
// plays its idle under it, the hop and the special return to the stand.
void pl0000::ExecCurse()
{
    ClearLockTarget();
    const bool once = action == kActionHop || action == kActionSpecial;
    if (action == kActionWalk || action == kActionRun)
        TurnToStick(*this, move_words::kTurnRate, move_words::kTurnStep);
    if (step == 0) {
        PlayActionMotion(move_words::kOwn, 0x000, kMotionNone, 3.0f, 10.0f, 0);
        if (pl0035* partner = player_form::Curse(curseForm))
            Command(*partner, action);
        if (action == kActionRun) {
            actionWork.SetFloat(kEaseWord, 0.0f);
            actionWork.SetFloat(kSpecialWord, kSpecialAfter);
        } else if (once) {
            actionWork.SetFloat(kEaseWord, 0.0f);
        }
        step = 1;
    }
    // The hop and the special last for one motion of the creature, not of the player, whose idle
    // merely plays beneath it.
    if (once) {
        UpdateActionMotion();
        motion.ApplyRootMotion(1.0f, 1.0f);
        forms.curseMotionDone = Dispatch(curseForm);
        if (forms.curseMotionDone != 0)
            SetPlayerAction(kModeNormal, kActionStand, 0, 0);
        return;
    }
    forms.curseMotionDone = Dispatch(curseForm);
    UpdateActionMotion();
    motion.ApplyRootMotion(1.0f, 1.0f);
}
