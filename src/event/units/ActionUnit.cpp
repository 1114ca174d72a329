/*
 * Turns the event's action records into button prompts and, at the end of a cut, into a jump or a
 * chained stop. On each step ActionUnit::Update starts or ends prompts from the records that
 * fired, polls the manager for results and feeds presses to the hold, which can push the cut's end
 * back. Only when the playhead reaches that end is a decided outcome taken. The branch table is
 * built in Start from the same records and tells which cut leads to which. Prompt slots and the
 * hold keep raw pointers into the records, so the track data must outlive them.
 */
#include "event/units/ActionUnit.h"

#include "event/Module.h"
#include "event/units/EventGameServices.h"
#include "hw/debug/HwDebug.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace ActionLayout;
using EventLayout::LoadF32;
using EventLayout::LoadS32;

namespace {

const std::uint8_t* Outcome(const std::uint8_t* r, bool success) { return r + (success ? kSuccess : kFailure); }

// Splits prompts into two groups: one with an outcome keeps its slot after it is decided, while
// one without is freed as soon as it fails.
bool HasOutcome(const std::uint8_t* r) { return r[kSuccess + kOutcomeKind] != 0 || r[kFailure + kOutcomeKind] != 0; }

int RecordCutOf(const std::uint8_t* r) { return LoadS32(r + EventLayout::kCut); }

} // namespace

int ActionLayout::ButtonKind(std::int32_t button)
{
    switch (button) {
    case 1:
        return 0;
    case 2:
        return 1;
    case 4:
        return 3;
    case 5:
        return 5;
    // Button 3 lands here together with unknown values.
    default:
        return 2;
    }
}

int ActionLayout::DirectionKind(std::int32_t direction)
{
    switch (direction) {
    case 1:
        return 3;
    case 2:
        return 4;
    case 3:
        return 1;
    case 4:
        return 2;
    default:
        return 0;
    }
}

// ---- branch table ----

void ActionBranchTable::Build()
{
    const int cuts = std::min(module_->Env().cutCount, kCuts);
    // By default a cut follows the one before it, and cut 0 is its own predecessor. Entries past
    // the event's cuts stay at 0.
    for (int i = 0; i < kCuts; ++i)
        entries_[i] = {0, i < cuts ? std::max(i - 1, 0) : 0};
    const EventTrack* track = module_->GetTrack(kTrackAction);
    for (int i = 0; track != nullptr && i < track->Count(); ++i) {
        const std::uint8_t* r = track->GetRecord(i);
        for (const bool success : {true, false}) {
            const std::uint8_t* o = Outcome(r, success);
            // A record in cut 3 that jumps to cut 7 makes entry 7 come from 3 instead of 6. When
            // several records aim at one cut, the last one read wins.
            if (static_cast<std::int8_t>(o[kOutcomeKind]) == kOutcomeJump && o[kOutcomeCut] != 0)
                Mark(o[kOutcomeCut], RecordCutOf(r));
        }
    }
}

// A target the event does not have is ignored.
void ActionBranchTable::Mark(int target, int from)
{
    if (target >= std::min(module_->Env().cutCount, kCuts)) {
        HwDebugPrint("[Action] outcome cut %d past the event's %d cuts ignored", target, module_->Env().cutCount);
        return;
    }
    entries_[target].flags |= 1;
    entries_[target].prevCut = from;
}

int ActionBranchTable::IsBranchTarget(int cut) const
{
    if (module_->IsDebugSwitch(0) != 0 || cut < 0 || cut >= kCuts)
        return 0;
    return entries_[cut].flags & 1;
}

int ActionBranchTable::GetPrevCut(int cut) const
{
    // Out of range, or while the event has no cuts, the answer is simply cut - 1, so cut 0 gives
    // -1 here but normally 0 from the table.
    if (cut < 0 || cut >= kCuts || module_->Env().cutCount == 0)
        return cut - 1;
    return entries_[cut].prevCut;
}

// ---- prompt set ----

void ActionPromptSet::Clear()
{
    for (cSlot& s : slots_)
        s = cSlot{};
}

void ActionPromptSet::EndAll()
{
    // The manager is reset only if a slot holds a record, so a unit without prompts leaves it
    // alone.
    const bool any = std::any_of(std::begin(slots_), std::end(slots_), [](const cSlot& s) { return s.record != nullptr; });
    if (any)
        GetEventGameServices().ResetPrompts();
    Clear();
}

void ActionPromptSet::StartPrompt(const std::uint8_t* r)
{
    cSlot* slot = nullptr;
    for (cSlot& s : slots_)
        if (slot == nullptr && s.record == nullptr)
            slot = &s;
    if (slot == nullptr)
        return;
    EventGameServices& svc = GetEventGameServices();
    const int button = ButtonKind(LoadS32(r + kButton));
    const std::int32_t frames = LoadS32(r + kFrames);
    int manager = -1;
    switch (LoadS32(r + kKind)) {
    case kPromptPress:
        manager = svc.StartPress(button);
        break;
    case kPromptMash:
        // The record's press count is passed on only when the prompt has an outcome to decide;
        // otherwise the manager gets 0.
        manager = svc.StartMash(frames, HasOutcome(r) ? LoadS32(r + kPresses) : 0, button);
        break;
    case kPromptInput:
        manager = svc.StartInput(frames, button, DirectionKind(LoadS32(r + kDirection)));
        break;
    default:
        // Taken, and freed by the next poll.
        *slot = {r, -1, 0, 0};
        return;
    }
    // The slot is filled only after the manager has accepted, so a refusal leaves it free for the
    // next record.
    if (manager == -1)
        return;
    *slot = {r, manager, 0, 0};
    HwDebugPrint("[Action] prompt kind %d started (manager slot %d)", LoadS32(r + kKind), manager);
}

void ActionPromptSet::EndHeldMashes()
{
    // A held mash that has an outcome is kept, because FindOutcome still has to read its result at
    // the end of the cut.
    for (cSlot& s : slots_)
        if (s.record != nullptr && LoadS32(s.record + kKind) == kPromptMash && LoadS32(s.record + kHoldOn) != 0 &&
            s.managerSlot >= 0 && !HasOutcome(s.record))
            s = cSlot{};
}

void ActionPromptSet::Poll()
{
    EventGameServices& svc = GetEventGameServices();
    for (cSlot& s : slots_) {
        if (s.record == nullptr)
            continue;
        const std::int32_t kind = LoadS32(s.record + kKind);
        if (kind < kPromptPress || kind > kPromptInput) {
            s = cSlot{};
            continue;
        }
        if (HasOutcome(s.record)) {
            // The first result is latched, with success asked before failure, and the manager is
            // not asked again. The result can then wait in the slot until the cut ends.
            if (s.success == 0 && s.failure == 0) {
                if (svc.IsPromptSucceeded(kind, s.managerSlot) != 0)
                    s.success = 1;
                else if (svc.IsPromptFailed(kind, s.managerSlot) != 0)
                    s.failure = 1;
            }
        } else if (svc.IsPromptFailed(kind, s.managerSlot) != 0) {
            s = cSlot{};
        }
    }
}

int ActionPromptSet::IsHoldPressed() const
{
    for (const cSlot& s : slots_)
        if (s.record != nullptr && LoadS32(s.record + kHoldOn) != 0 && LoadS32(s.record + kKind) == kPromptMash &&
            GetEventGameServices().GetMashSlotWord(s.managerSlot) != 0)
            return 1;
    return 0;
}

const std::uint8_t* ActionPromptSet::FindOutcome()
{
    const std::uint8_t* found = nullptr;
    for (const cSlot& s : slots_) {
        if (found != nullptr || s.record == nullptr)
            continue;
        // A decided side whose kind is 0 is passed over: a prompt with only a failure outcome
        // changes nothing when it succeeds.
        if (s.success != 0 && Outcome(s.record, true)[kOutcomeKind] != 0)
            found = Outcome(s.record, true);
        else if (s.failure != 0 && Outcome(s.record, false)[kOutcomeKind] != 0)
            found = Outcome(s.record, false);
    }
    // The found pointer leads into the record, not the slot, so it stays valid while the slots are
    // emptied.
    if (found != nullptr)
        for (cSlot& s : slots_)
            if (s.record != nullptr && HasOutcome(s.record) && (s.success != 0 || s.failure != 0))
                s = cSlot{};
    return found;
}

// ---- hold ----

void ActionHold::Reset()
{
    record_ = nullptr;
    holdFrames_ = extensions_ = decay_ = holdEnd_ = loopLength_ = active_ = 0;
    speed_ = 1.0f;
}

int ActionHold::RecordCut() const { return record_ != nullptr ? RecordCutOf(record_) : -1; }

void ActionHold::Check()
{
    if (module_->Env().WasRepositioned() != 0) {
        Reset();
        return;
    }
    // Leaving the cut drops only the record. active_ and speed_ keep their values, so
    // OverridesSpeed still answers 1 until Reset.
    if (record_ != nullptr && RecordCut() != module_->Env().GetCut())
        record_ = nullptr;
}

namespace {

// The end of the loop after the one holding `frame`: the next whole loop,
// held to the largest frame a count can name (a file's huge counts).
std::int32_t NextLoopEnd(std::int64_t frame, std::int32_t loop)
{
    // With a loop of 30, frame 45 gives 60, and frame 60 gives 90 because an exact multiple moves
    // on to the next end. The loop must be above 0, which Begin ensures.
    const std::int64_t end = (frame / loop + 1) * static_cast<std::int64_t>(loop);
    return static_cast<std::int32_t>(std::min<std::int64_t>(end, std::numeric_limits<std::int32_t>::max()));
}

} // namespace

void ActionHold::Begin(const std::uint8_t* r)
{
    const std::int32_t promptFrames = LoadS32(r + kFrames);
    if (LoadS32(r + kHoldOn) == 0 || promptFrames == 0)
        return;
    const std::int32_t frames = LoadS32(r + kHoldFrames) != 0 ? LoadS32(r + kHoldFrames) : promptFrames;
    std::int32_t loop = LoadS32(r + kLoopLength);
    if (loop == 0) {
        const float length = module_->Env().GetCutLength(RecordCutOf(r));
        // The range is tested before the cast because converting a float that does not fit the
        // integer is undefined. A length of 0.5 becomes 0 and is refused below.
        loop = std::isfinite(length) && length < 2.0e9f && length > 0.0f ? static_cast<std::int32_t>(length) : 0;
    }
    // A cut shorter than a frame has no loop to hold.
    if (loop <= 0 || frames < 0)
        return;
    // From here on the hold is replaced as a whole; the early returns above leave an earlier one
    // running.
    record_ = r;
    holdFrames_ = frames;
    loopLength_ = loop;
    active_ = 1;
    speed_ = LoadF32(r + kStartSpeed);
    extensions_ = decay_ = 0;
    // Holding 100 frames with a loop of 40 ends at (100 / 40 + 1) * 40 = 120.
    holdEnd_ = NextLoopEnd(frames, loop);
}

void ActionHold::Update(int pressed)
{
    if (record_ == nullptr || RecordCut() != module_->Env().GetCut())
        return;
    // With a decay period of 10, ten frames without a press are only counted and the eleventh
    // takes the loss. A press starts the count again.
    if (pressed != 0) {
        decay_ = 0;
        speed_ += LoadF32(record_ + kGain);
    } else if (decay_ < LoadS32(record_ + kDecayPeriod)) {
        ++decay_;
    } else {
        decay_ = 0;
        speed_ -= LoadF32(record_ + kLoss);
    }
    // The upper bound is raised to at least the lower one, since std::clamp is undefined when the
    // bounds are crossed.
    speed_ = std::clamp(speed_, LoadF32(record_ + kMinSpeed), std::max(LoadF32(record_ + kMinSpeed), LoadF32(record_ + kMaxSpeed)));
    // One extension a frame while the hold frames last.
    if (extensions_ < holdFrames_) {
        const float ahead = module_->Env().GetFrame() + speed_;
        const std::int32_t at = std::isfinite(ahead) && std::fabs(ahead) < 2.0e9f ? static_cast<std::int32_t>(ahead) : 0;
        // The added 15 moves the end on before the playhead gets there: with a loop of 40,
        // position 24 still gives 40, but 25 gives 80. The maximum keeps the end from moving back.
        holdEnd_ = std::max(holdEnd_, NextLoopEnd(std::int64_t{at} + 15, loopLength_));
        ++extensions_;
    }
}

int ActionHold::IsHoldingCut(int cut) const
{
    // Debug switch 0 turns off holding here just as it hides branch targets in IsBranchTarget.
    if (module_->IsDebugSwitch(0) != 0)
        return 0;
    return record_ != nullptr && active_ != 0 && RecordCut() == cut ? 1 : 0;
}

// ---- unit ----

int ActionUnit::HasRecords() const
{
    const EventTrack* track = module_->GetTrack(kTrackAction);
    return track != nullptr && track->Count() > 0 ? 1 : 0;
}

void ActionUnit::Start()
{
    NameUnit();
    if (module_->Env().IsBackground() != 0)
        return;
    BindTrack(module_->GetTrack(kTrackAction));
    branches.Build();
    prompts.Clear();
    hold.Reset();
}

void ActionUnit::Update()
{
    NameUnit();
    EnvUnit& env = module_->Env();
    if (env.IsBackground() != 0)
        return;
    // Old prompts and the old hold are cleared before the records are read, so what a record
    // starts on this same step survives.
    if (env.WasRepositioned() != 0)
        prompts.EndAll();
    hold.Check();
    const EventTrack* track = module_->GetTrack(kTrackAction);
    for (int i = 0; track != nullptr && i < track->Count(); ++i) {
        const EventRecord r = track->GetKey(i);
        if (IsRecordUntimed(r) != 0 || IsRecordFired(r, 0) == 0)
            continue;
        const std::int32_t command = LoadS32(r.Data() + kCommand);
        if (command == kCommandStart) {
            prompts.StartPrompt(r.Data());
            hold.Begin(r.Data());
        } else if (command == kCommandEnd) {
            // Held mashes go together with the hold they drive; prompts with an outcome stay for
            // the end of the cut.
            prompts.EndHeldMashes();
            hold.Reset();
        }
    }
    // Polling comes first, so a slot freed on this step no longer counts as a press for the hold.
    prompts.Poll();
    hold.Update(prompts.IsHoldPressed());
    const int cut = env.GetCut();
    const float end = hold.IsHoldingCut(cut) != 0 ? hold.GetHoldEnd() : env.GetCutLength(cut);
    // With a step and a frame step of 1 and an end of 120, frame 118 gives 119 > 119 and waits,
    // while frame 119 gives 120 > 119 and goes on. A hold that moves the end also delays the
    // outcome.
    if (!(env.GetFrame() + env.GetStep() > end - EnvUnit::GetFrameStep()))
        return;
    // Taking an outcome frees the decided slots, so this must come after the end test or the
    // result would be lost early.
    const std::uint8_t* o = prompts.FindOutcome();
    if (o == nullptr)
        return;
    if (static_cast<std::int8_t>(o[kOutcomeKind]) == kOutcomeJump) {
        // A target the event does not have is ignored, as in the branch table.
        if (o[kOutcomeCut] >= std::min(env.cutCount, kCuts))
            return;
        HwDebugPrint("[Action] outcome: jump to cut %d", o[kOutcomeCut]);
        env.RequestJumpToCut(o[kOutcomeCut]);
    } else if (static_cast<std::int8_t>(o[kOutcomeKind]) == kOutcomeChain) {
        HwDebugPrint("[Action] outcome: end, chain %d:%02x", static_cast<std::int8_t>(o[kChainKind]), o[kChainNumber]);
        // The chain's kind and mode are read as signed bytes, its number as an unsigned one.
        env.RequestStop(static_cast<std::int8_t>(o[kChainKind]), o[kChainNumber], static_cast<std::int8_t>(o[kChainMode]));
    }
}

void ActionUnit::Call(int command, int)
{
    // After a command other than kCommandEnd the hold goes on without prompts: no press reaches
    // it, so its speed only follows the decay.
    prompts.EndAll();
    if (command == kCommandEnd)
        hold.Reset();
}
