/*
 * Drives two props through motion sequences they share with the player and a boss. Each Update
 * runs a check that may move the step on, then the action's body, which starts motions through
 * PlayOwn and waits for their end through StepOwn. The sequences offer the player a counter and
 * hand the player over at their end; StartLinked and StartFinish then put the prop into its linked
 * or finishing action. In the linked actions, the result and speed read from the player's hold
 * choose the next motion and its rate. Most paths end in ActRetire, which keeps the prop inactive
 * for a while before it goes.
 */
#include "gimmick/gm05/gm050b.h"

#include "camera/CameraObjectRequests.h"
#include "esp/EspCallEffect.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjCommandQueue.h"
#include "obj/Player.h"
#include "obj/PlayerPairedHold.h"
#include "obj/RetireAfter.h"
#include "obj/cGameObj.h"
#include "obj/cPlayerView.h"
#include "state/TimeScale.h"

#include <algorithm>
#include <cstdio>

namespace {

using PropBActions = ObjActionTable<gm050b, gm050b::kActionCount>;
using PropEActions = ObjActionTable<gm050e, gm050e::kActionCount>;
constexpr int kPropNoKey = static_cast<int>(0x80000000u);
// em0500's bank, whose effects gm050e plays (sub-variant 5).
constexpr std::uint32_t kBossBank = 0x20500;
constexpr int kBossSub = 5;

void AskSequence(std::uint32_t word)
{
    CameraObjectRequests::AskWords(word);
}

void BossEffect(cLinkedProp& prop, int effect)
{
    EspManager::CallEffectOnObjectSub(kBossBank, effect, kBossSub, &prop.timeScaleHandle, &prop, kPropNoKey, nullptr,
                                      0);
}

} // namespace

// ---- what both share

bool cLinkedProp::PlayerExists() { return MainPlayerView() != nullptr; }

int cLinkedProp::PlayerLinkResult()
{
    const cPlayerPairedHold* hold = MainPlayerPairedHold();
    // 0 matches no branch in either CheckLinked, so without a hold the linked action stays in its
    // waiting step.
    return hold != nullptr ? hold->linkState.Load() : 0;
}

float cLinkedProp::PlayerLinkRate()
{
    const cPlayerPairedHold* hold = MainPlayerPairedHold();
    return hold != nullptr ? hold->motionSpeedFactor : 1.0f;
}

void cLinkedProp::HandOver(int playerAction)
{
    if (cPlayerView* player = MainPlayerView())
        player->EnterLinkedPropAction(playerAction, this);
}

int cLinkedProp::PlayOwn(int n, bool withSeq, float rate)
{
    // The low 16 bits name the pack, so one function serves both props: id 0x5050b with n = 0x00a
    // gives gm050b.dat\gm050b_00a.mot. n is printed in hexadecimal.
    const unsigned id = static_cast<unsigned>(objId & 0xffff);
    char path[48], seq[48];
    std::snprintf(path, sizeof path, "gm%04x.dat\\gm%04x_%03x.mot", id, id, static_cast<unsigned>(n));
    std::snprintf(seq, sizeof seq, "gm%04x.dat\\gm%04x_%03x_0.seq", id, id, static_cast<unsigned>(n));
    missing = PlayMotionFile(path, 0.0f, 0.0f, timeScale * rate, 0, withSeq ? seq : nullptr) == 0 ? 1 : 0;
    return missing == 0 ? 1 : 0;
}

int cLinkedProp::StepOwn()
{
    // Reports the end of a missing motion once and clears the mark, so the next call steps the
    // script motion as usual. Callers should move to another step on that answer.
    if (missing != 0) {
        missing = 0;
        return 1;
    }
    return StepScriptMotion();
}

void cLinkedProp::ActRetire()
{
    if (step == 0) {
        lifetime = static_cast<float>(kLifetime);
        step = 1;
    }
    Deactivate();
    // Counts 1 per call, unscaled, so slow motion does not prolong the wait. The IsRetired test
    // keeps Finish from running on a prop already retired.
    if (RetireAfter::Tick(lifetime, 1.0f) && !IsRetired()) {
        RetireAfter::Finish(*this);
        HwDebugPrint("[gm%04x] retired\n", static_cast<unsigned>(objId & 0xffff));
    }
}

void cLinkedProp::SequenceCalls(int offerAction)
{
    if (scriptMotion == 0)
        return;
    cPlayerView* player = MainPlayerView();
    if (player == nullptr)
        return;
    // The offer is repeated on every frame the flag is up, while the message appears for the first
    // one only. gm050e also reads the count to learn that an offer has been made.
    if (motion.seq.TestFlagA(kOfferFlag) != 0) {
        if (offers++ == 0)
            HwDebugPrint("[gm%04x] offers %d\n", static_cast<unsigned>(objId & 0xffff), offerAction);
        player->OfferEnemyAction(offerAction, this, nullptr);
    }
    // Pushed again each frame while the flag is up, so the slow state is renewed for as long as
    // the sequence asks for it.
    if (motion.seq.TestFlagA(kSlowFlag) != 0)
        ObjCommandQueue::Push(gPlayer, kPlayerRideSlow, kSlowFrames);
}

// ---- gm050b

int gm050b::Init()
{
    if (InitModel() == 0)
        return 0;
    mesh = CreateCollisionFromPack(0, -1, 1);
    LoadEffectBank(kId, "gm050b");
    DisableCollision();
    // The maker chooses the opening through the spawn word: 1 and 2 start a sequence, any other
    // value waits in idle.
    const int action = spawnWordA == 1 ? kSequenceA : spawnWordA == 2 ? kSequenceB : kIdle;
    SetAction(kModeNormal, action, 0, 0);
    partner = nullptr;
    SetDrawLayer(kLayer);
    SetSortKey(kLayer);
    SetMeshFlag8(0);
    return 1;
}

void gm050b::Update()
{
    // Both tables follow the order of eAction. Only the linked action has a real check; ActIdle
    // fills the other places as an empty handler.
    static constexpr PropBActions::Handler kChecks[kActionCount] = {
        &gm050b::ActIdle, &gm050b::ActIdle, &gm050b::ActIdle,   &gm050b::ActIdle,
        &gm050b::CheckLinked, &gm050b::ActIdle, &gm050b::ActIdle};
    static constexpr PropBActions::Handler kBodies[kActionCount] = {
        &gm050b::ActIdle,   &gm050b::ActSequenceA, &gm050b::ActSequenceB, &gm050b::ActCounter,
        &gm050b::ActLinked, &gm050b::ActFinish,    &gm050b::ActRetireB};
    // Comes first because PlayOwn and ActLinked use this value for their motion speeds.
    timeScale = TimeScaleManager::GetChannelScale(1);
    if (mode == kModeNormal) {
        // Only the two sequences of actions 1 and 2 pulse the pad (their
        // check stages are empty: the body runs the same action).
        const bool pulses = action == kSequenceA || action == kSequenceB;
        // pulses is taken before this call because the body may change the action, and the last
        // frame of a sequence should still pulse.
        PropBActions::Run(*this, kChecks, kBodies);
        if (pulses)
            ObjRumbleOnSeqFlags(*this, kPadPulses);
    }
    cGameObj::Update();
}

// Actions 1 and 2: the lead-in motion, then the sequence motion; 2 hands
// the player over to 353 and goes on with the counter (3).
void gm050b::ActSequenceA()
{
    // One body serves both actions and the action picks the numbers: A plays 0x00a then 0x00b, B
    // plays 0x006 then 0x001. The lead-ins run without a sequence file.
    const bool second = action == kSequenceB;
    if (step == 0) {
        PlayOwn(second ? 0x006 : 0x00a, false);
        step = 1;
    }
    if (step == 1) {
        // A missing lead-in counts as ended at once, so the main motion then starts in the same
        // call as step 0.
        if (StepOwn() == 0)
            return;
        PlayOwn(second ? 0x001 : 0x00b, true);
        EspManager::CallEffectOnObject(kId, second ? 1 : 0, &timeScaleHandle, this, kPropNoKey, nullptr, 0);
        AskSequence(CameraObjectRequests::kSequenceBegin);
        HwDebugPrint("[gm050b] sequence begin\n");
        // Falls through, so the main motion's first frame asks the camera for both the begin and
        // the hold and already takes a step.
        step = 2;
    }
    AskSequence(CameraObjectRequests::kSequenceHold);
    if (StepOwn() == 0)
        return;
    if (!second) {
        SetAction(kModeNormal, kRetire, 0, 0);
        return;
    }
    HandOver(353);
    SetAction(kModeNormal, kCounter, 0, 0);
}

void gm050b::ActSequenceB() { ActSequenceA(); }

// Action 3: the counter's prompt under the sequence; unanswered at its end
// the player is pinned (355) once the boss has claimed the prop.
void gm050b::ActCounter()
{
    if (step == 0) {
        PlayOwn(0x008, true);
        EspManager::CallEffectOnObject(kId, 3, &timeScaleHandle, this, kPropNoKey, nullptr, 0);
        step = 1;
    }
    AskSequence(CameraObjectRequests::kSequenceHold);
    // Called before StepOwn so that the motion's last frame can still make the offer.
    SequenceCalls(354);
    if (StepOwn() == 0)
        return;
    // This body does not leave the action itself; StartLinked or StartFinish takes the prop out of
    // it.
    if (partner != nullptr)
        HandOver(355);
}

// Action 4's branches by the player's link result; a result in a step that
// does not test it waits for one that does.
void gm050b::CheckLinked()
{
    if (action != kLinked || !PlayerExists())
        return;
    const int result = PlayerLinkResult();
    // The steps form a loop. Result 1 in step 1 leads to 2, whose motion plays in 3; its end gives
    // 4 and then 5. Result 2 there leads to 6 and 7, where result 1 starts another round. Result 3
    // leaves through 8 and 9 to retirement, and result 4 in step 5 goes to the finish.
    if ((step == 1 || step == 7) && result == 1)
        step = 2;
    else if ((step == 1 || step == 7) && result == 3)
        step = 8;
    else if (step == 5 && result == 2)
        step = 6;
    else if (step == 5 && result == 4)
        SetAction(kModeNormal, kFinish, 0, 0);
}

void gm050b::ActLinked()
{
    const float rate = PlayerExists() ? PlayerLinkRate() : 1.0f;
    // Set every frame, not just when a motion starts, so the prop keeps pace when the player's
    // rate changes midway.
    motion.SetSpeed(timeScale * rate);
    // Even steps start a motion and move to the odd step that plays it, so each start happens
    // once. StepOwn below already steps the new motion in the same call.
    switch (step) {
    case 0: PlayOwn(0x002, false, rate); step = 1; break;
    case 2: PlayOwn(0x003, false, rate); step = 3; break;
    case 4: PlayOwn(0x004, false, rate); step = 5; break;
    case 6: PlayOwn(0x005, false, rate); step = 7; break;
    case 8: PlayOwn(0x00c, false, rate); step = 9; break;
    default: break;
    }
    if (step > 9)
        return;
    const int ended = StepOwn();
    // Only steps 3 and 9 act on the end of their motion; 1, 5 and 7 wait for CheckLinked instead.
    if (ended != 0 && step == 3)
        step = 4;
    else if (ended != 0 && step == 9)
        SetAction(kModeNormal, kRetire, 0, 0);
}

void gm050b::ActFinish()
{
    if (step == 0) {
        PlayOwn(0x007, true);
        step = 1;
    }
    if (StepOwn() != 0)
        SetAction(kModeNormal, kRetire, 0, 0);
}

// ---- gm050e

int gm050e::Init()
{
    if (InitModel() == 0)
        return 0;
    mesh = CreateCollisionFromPack(0, -1, 1);
    DisableCollision();
    SetAction(kModeNormal, kThrow, 0, 0);
    partner = nullptr;
    // Takes gm050b's layer so that both props share one draw layer and sort key.
    SetDrawLayer(gm050b::kLayer);
    SetSortKey(gm050b::kLayer);
    SetMeshFlag8(0);
    return 1;
}

void gm050e::Update()
{
    static constexpr PropEActions::Handler kChecks[kActionCount] = {&gm050e::Nop, &gm050e::CheckLinked, &gm050e::Nop,
                                                                    &gm050e::Nop};
    static constexpr PropEActions::Handler kBodies[kActionCount] = {&gm050e::ActThrow, &gm050e::ActLinked,
                                                                    &gm050e::ActFinish, &gm050e::ActRetireE};
    timeScale = timeScaleHandle.GetScale();
    // The check, then the body; its sequence only raises flags (its frame
    // events stay unfired).
    if (mode == kModeNormal && PropEActions::RunEntry(*this, kChecks) != 0)
        PropEActions::RunEntry(*this, kBodies);
    cGameObj::Update();
}

void gm050e::SnapToPartner()
{
    // Without a living partner the prop stays where it is.
    if (partner == nullptr || partner->IsRetired())
        return;
    Position() = partner->Position();
    Angles() = partner->Angles();
    // The matrix is copied beside the angles, and the inverse is rebuilt after it because it
    // depends on the new matrix.
    SetRotationMatrix(partner->RotationMatrix());
    RebuildInverseRotation();
}

// Action 0: three motions, the last with the counter's prompt (358); at its
// end, unanswered, the player is thrown (359).
void gm050e::ActThrow()
{
    if (step == 0) {
        PlayOwn(0x000, false);
        BossEffect(*this, 39);
        step = 1;
    }
    // Steps 1 and 3 play the first two motions. The increment leads straight into the matching
    // start below, so no frame passes between the end of one motion and the start of the next.
    if (step == 1 || step == 3) {
        AskSequence(CameraObjectRequests::kSequenceHold);
        if (StepOwn() == 0)
            return;
        ++step;
    }
    if (step == 2) {
        PlayOwn(0x001, false);
        BossEffect(*this, 40);
        // The place is taken from the partner only as the second and third motions start; between
        // these moments this action does not follow it.
        SnapToPartner();
        step = 3;
        return;
    }
    if (step == 4) {
        PlayOwn(0x002, true);
        EspManager::CallEffectOnHandle(&motionEffects.effectA, kBossBank, 41, &timeScaleHandle, this, kPropNoKey,
                                       nullptr, 0);
        SnapToPartner();
        step = 5;
    }
    AskSequence(CameraObjectRequests::kSequenceHold);
    SequenceCalls(358);
    // Said once: the camera stays held under the counter's offer.
    if (offers > 0 && holdsUnderOffer++ == 0)
        HwDebugPrint("[gm050e] sequence hold\n");
    if (StepOwn() == 0)
        return;
    step = 6;
    // Without a player nobody can take the throw, so the prop retires instead of waiting for
    // StartFinish.
    if (PlayerExists())
        HandOver(359);
    else
        SetAction(kModeNormal, kRetire, 0, 0);
}

void gm050e::CheckLinked()
{
    if (!PlayerExists() || step != 3)
        return;
    const int result = PlayerLinkResult();
    // Both results play motion 0x006 and then retire the prop; result 1 goes through step 4, which
    // adds boss effect 44, and result 2 through step 6 without it.
    if (result == 1)
        step = 4;
    else if (result == 2)
        step = 6;
}

void gm050e::ActLinked()
{
    const float rate = PlayerExists() ? PlayerLinkRate() : 1.0f;
    // Replaces the scale Update took from the prop's own handle, and must come before the speed
    // and the PlayOwn calls that use it.
    timeScale = TimeScaleManager::GetChannelScale(1);
    motion.SetSpeed(timeScale * rate);
    switch (step) {
    case 0: PlayOwn(0x003, false, rate); step = 1; break;
    case 2: PlayOwn(0x004, false, rate); step = 3; break;
    case 4:
        PlayOwn(0x006, false, rate);
        BossEffect(*this, 44);
        step = 5;
        break;
    case 6: PlayOwn(0x006, false, rate); step = 7; break;
    default: break;
    }
    const int ended = StepOwn();
    // Step 2 starts its motion on the next call, since the switch has already run. The end of that
    // motion is ignored in step 3, which waits for the link result.
    if (ended != 0 && step == 1)
        step = 2;
    else if (ended != 0 && (step == 5 || step == 7))
        SetAction(kModeNormal, kRetire, 0, 0);
}

void gm050e::ActFinish()
{
    if (step == 0) {
        PlayOwn(0x007, false);
        BossEffect(*this, 47);
        step = 1;
    }
    if (StepOwn() != 0)
        SetAction(kModeNormal, kRetire, 0, 0);
}
