#include "event/units/EnvUnit.h"

#include "event/EventPlayer.h"
#include "event/Module.h"
#include "hw/app/GameFlags.h"
#include "hw/input/SkipInput.h"
#include "scene/BattleEntries.h"
#include "scene/GameOver.h"
#include "scene/SceneManager.h"
#include "obj/SlowMotionManager.h"
#include "state/TimeScale.h"
#include "ui/HudSystem.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kAppFlagWord = 2;
constexpr int kPresentWord = 1;
constexpr int kStateWord = 6;
constexpr std::uint32_t kFrameRate30 = 0x200000;
constexpr std::uint32_t kEventWord2Bit = 0x800;
constexpr std::uint32_t kClockRunning = 0x1000000;
constexpr std::uint32_t kMoviesUnskippable = 0x8000;
constexpr int kThirtyFrames = 30;
constexpr float kNearEndFrames = 15.0f;
// The numbered event whose end resets the time scale.
constexpr int kResetScaleEvent = 0x23;
constexpr int kSlowMotionType = 5;

// Configuration bits the clock reads.
constexpr std::uint32_t kConfigNoSkip = 0x200;
constexpr std::uint32_t kConfigKeepScale = 0x400;
constexpr std::uint32_t kConfigCounter = 0x800;
constexpr std::uint32_t kConfigScaleAlways = 0x1000;
constexpr std::uint32_t kConfigSkipInBackground = 0x2000;

void RaiseResultRequest()
{
    BattleResultSeqSetFlag4();
    BattleResultSeqSetFlags();
}
void RequestChapterEndOfScene() { SceneManager::RequestChapterEnd(); }
void StartGameOverOfScene() { StartGameOver(0); }

constexpr EnvUnit::cHooks kDefaultHooks = {IsSkipInputTriggered, IsBattleResultSeqIdle, RaiseResultRequest,
                                           RequestChapterEndOfScene, StartGameOverOfScene, OpenEventEndElement};
EnvUnit::cHooks gHooks = kDefaultHooks;

const EnvCut kNoCut{};

} // namespace

void EnvUnit::SetHooks(const cHooks& hooks) { gHooks = hooks; }
void EnvUnit::ResetHooks() { gHooks = kDefaultHooks; }

float EnvUnit::FrameStep() { return GameFlags::Test(kAppFlagWord, kFrameRate30) ? 2.0f : 1.0f; }

const EnvCut& EnvUnit::GetCutRow(int cutIndex) const
{
    return cutIndex >= 0 && cutIndex < kCuts ? cuts[cutIndex] : kNoCut;
}

float EnvUnit::CutLength(int cutIndex) const { return GetCutRow(cutIndex).length; }

float EnvUnit::Lane0Length(int cutIndex) const
{
    const CameraCutSet* set = module_->GetCutSet();
    return set != nullptr ? set->GetLength(0, cutIndex) : 1.0f;
}

float EnvUnit::RepeatFrame(float recordFrame) const
{
    const float length = Lane0Length(cut);
    if (!(length > 0.0f) || !(recordFrame <= frame))
        return recordFrame;
    return recordFrame + std::floor((frame - recordFrame) / length) * length;
}

float EnvUnit::GetAbsoluteFrame() const { return GetCutRow(cut).start + frame; }

int EnvUnit::TestCutFlag(int cutIndex, std::int32_t bits) const { return (GetCutRow(cutIndex).flags & bits) != 0; }

int EnvUnit::PrevCutOf(int cutIndex) const { return module_->Action().branches.GetPrevCut(cutIndex); }

float EnvUnit::GetStep() const
{
    const ActionHold& hold = module_->Action().hold;
    if (hold.OverridesSpeed())
        return FrameStep() * hold.GetSpeed();
    float s = speed;
    if (speedMode >= 1 && speedMode <= 3)
        s *= GlobalTimeScaleHandles[speedMode].GetScale();
    else if (speedMode == 4)
        s += GlobalTimeScaleHandles[4].GetScale();
    return FrameStep() * s;
}

// ---- phases ----

void EnvUnit::Setup(int slot, std::uint32_t optionBits)
{
    NameUnit();
    playerSlot = slot;
    options = optionBits;
    for (EnvCut& row : cuts)
        row = EnvCut{};
    skippedToEnd = 0;
    chainKind = chainNumber = chainAsSecond = 0;
}

void EnvUnit::Start()
{
    NameUnit();
    GameFlags::SetBits(kStateWord, kClockRunning);
    const CameraCutSet* set = module_->GetCutSet();
    cutCount = set != nullptr ? std::min(set->GetCutCount(), kCuts) : 0;
    cut = prevCut = -1;
    speed = 1.0f;
    speedMode = 0;
    frame = prevFrame = 0.0f;
    jumpCut = nextCut = 0;
    jumpFrame = nextFrame = 0.0f;
    skipCut = LastCut();
    skipFrame = Lane0Length(skipCut) - 1.0f;
    scaleTarget1 = scaleTarget2 = scaleTarget3 = 1.0f;
    scaleApplied1 = scaleApplied2 = scaleApplied3 = 1.0f;
    flags = 0;
    holdCount = 0;
    setCut = 0;
    setFrame = 0.0f;
    resultState = chapterEndState = gameOverState = 0;
    float total = 0.0f;
    const int lanes = set != nullptr ? set->GetLaneCount() : 0;
    for (int i = 0; i < cutCount; ++i) {
        float length = 0.0f;
        for (int lane = 0; lane < lanes; ++lane)
            length = std::max(length, set->GetLength(lane, i));
        cuts[i].length = length;
        cuts[i].start = total;
        total += length;
    }
    totalLength = total;
    const EventSettings* settings = module_->GetSettings();
    const bool thirty = settings != nullptr && settings->IsPresent() ? settings->FrameRate() == kThirtyFrames
                                                                      : eventKind == 0;
    if (thirty)
        GameFlags::SetBits(kAppFlagWord, kFrameRate30);
    const ConfigUnit& config = module_->Config();
    if (config.TestFlag(kConfigScaleAlways) || (!IsBackground() && !config.TestFlag(kConfigKeepScale)))
        ResetTimeScale();
    if (config.TestFlag(kConfigCounter))
        StartEventPlayerCounter();
    if (!IsBackground())
        GameFlags::ClearBits(kAppFlagWord, kEventWord2Bit);
}

void EnvUnit::PreStep()
{
    NameUnit();
    UpdateSkip();
    Advance();
}

int EnvUnit::CanSkip() const
{
    if (module_->IsDebugSwitch(1))
        return 0;
    for (int state : {resultState, chapterEndState, gameOverState})
        if (state == kSequenceRequested || state == kSequenceRunning)
            return 0;
    const ConfigUnit& config = module_->Config();
    if (config.TestFlag(kConfigNoSkip))
        return 0;
    if (!config.TestFlag(kConfigSkipInBackground) && IsBackground())
        return 0;
    if (GameFlags::Test(kStateWord, kMoviesUnskippable))
        return 0;
    return module_->Action().HasRecords() ? 0 : 1;
}

void EnvUnit::UpdateSkip()
{
    if ((options & kOptionToEnd) != 0) {
        skipCut = LastCut();
        skipFrame = Lane0Length(skipCut) - 1.0f;
        flags |= kSkipJumpRequest;
        jumpCut = skipCut;
        jumpFrame = skipFrame;
        return;
    }
    if (!CanSkip()) {
        flags &= ~kSkipping;
        return;
    }
    if ((flags & kSkipping) == 0) {
        if ((options & kOptionSkipOnce) != 0 && (flags & kAutoSkipUsed) == 0)
            flags |= kAutoSkipUsed | kSkipping;
        else if (gHooks.skipInput() != 0)
            flags |= kSkipping;
    }
    if ((flags & kSkipping) == 0)
        return;
    skipCut = LastCut();
    skipFrame = Lane0Length(skipCut) - 1.0f;
    skippedToEnd = 1;
    for (int c = std::max(cut, 0); c < cutCount; ++c) {
        const EnvCut& row = cuts[c];
        if ((row.flags & EnvCut::kSkipPoint) != 0 && (c != cut || frame <= row.skipFrame)) {
            skipCut = c;
            skipFrame = row.skipFrame;
            skippedToEnd = 0;
            break;
        }
    }
    jumpCut = skipCut;
    jumpFrame = skipFrame;
    flags &= ~kSkipping;
    flags |= kSkipJumpRequest;
}

// EnvUnit::Advance. In: the playhead, the requests, the cut table, the other
// units' holds, GameFlags words 1 and 2. State: the playhead and its flags.
// Out: the new position, the move flags, the ended bit, the end element.
void EnvUnit::Advance()
{
    prevCut = cut;
    prevFrame = frame;
    UpdateEndSequences();
    LatchRequests();
    ComputeNext();
    ApplyPosition();
    UpdateMoveFlags();
    if (IsNearEnd() && (flags & kEndElementOpened) == 0) {
        gHooks.openEndElement();
        flags |= kEndElementOpened;
    }
}

void EnvUnit::UpdateEndSequences()
{
    if (resultState == kSequenceRequested) {
        gHooks.raiseResultRequest();
        resultState = kSequenceRunning;
    } else if (resultState == kSequenceRunning) {
        if (gHooks.resultSequenceIdle() != 0)
            resultState = kSequenceFinished;
    } else if (chapterEndState == kSequenceRequested) {
        gHooks.requestChapterEnd();
        GameFlags::ClearBits(kAppFlagWord, kFrameRate30);
        chapterEndState = kSequenceRunning;
    } else if (gameOverState == kSequenceRequested) {
        gHooks.startGameOver();
        GameFlags::ClearBits(kAppFlagWord, kFrameRate30);
        gameOverState = kSequenceRunning;
    }
}

// In 30-frame mode the pause latches on the frames between presents and the
// other requests on the frames that present.
void EnvUnit::LatchRequests()
{
    const bool thirty = GameFlags::Test(kAppFlagWord, kFrameRate30);
    const bool presents = GameFlags::Get(kPresentWord) != 0;
    if (!thirty || !presents)
        flags = (flags & ~kPaused) | ((flags & kPauseRequest) != 0 ? kPaused : 0u);
    if (thirty && !presents)
        return;
    const auto take = [this](std::uint32_t request, std::uint32_t latched) {
        flags = (flags & ~latched) | ((flags & request) != 0 ? latched : 0u);
    };
    take(kJumpRequest, kJumpLatched);
    take(kSkipJumpRequest, kSkipJumpLatched);
    take(kStopRequest, kStopLatched);
    take(kSetRequest, kSetLatched);
    flags &= ~(kJumpRequest | kSkipJumpRequest | kStopRequest | kSetRequest);
}

void EnvUnit::ComputeNext()
{
    if (prevCut < 0)
        return;
    flags = (flags & ~(kLastFrame | kLastFramePrevious)) | ((flags & kLastFrame) != 0 ? kLastFramePrevious : 0u);
    const float length = Lane0Length(cut);
    const float step = FrameStep();
    const ActionUnit& action = module_->Action();
    const auto running = [](int s) { return s == kSequenceRequested || s == kSequenceRunning; };
    float limit;
    if (action.hold.IsHoldingCut(cut)) {
        limit = action.hold.GetHoldEnd();
    } else if (running(resultState) || running(chapterEndState) || running(gameOverState)) {
        limit = frame + step + GetStep();
    } else if (resultState == kSequenceFinished || chapterEndState == kSequenceFinished ||
               gameOverState == kSequenceFinished) {
        limit = frame + 1.0f;
    } else if (module_->Message().IsWaiting() || module_->Function().IsWaiting()) {
        limit = frame + step + GetStep();
        flags |= kHeldByWait;
    } else if ((flags & kHeldByWait) != 0) {
        limit = frame + step;
        flags &= ~kHeldByWait;
    } else {
        limit = length;
    }
    const bool canContinue = cut + 1 < cutCount && !action.branches.IsBranchTarget(cut + 1);
    nextCut = cut;
    nextFrame = frame + GetStep();
    if (!canContinue) {
        if (!(nextFrame <= limit - step)) {
            nextFrame = limit - step;
            if (frame >= limit - step)
                flags |= kLastFrame;
        }
    } else if (!(nextFrame <= limit - 1.0f)) {
        if (frame >= limit - step) {
            nextCut = cut + 1;
            nextFrame = 0.0f;
        } else {
            nextFrame = limit - step;
        }
    }
}

void EnvUnit::SetPosition(int cutIndex, float frameIndex)
{
    cut = cutIndex;
    frame = frameIndex;
}

void EnvUnit::ApplyPosition()
{
    if ((flags & kSetLatched) != 0) {
        SetPosition(setCut, setFrame);
        holdCount = 0;
    } else if ((flags & (kJumpLatched | kSkipJumpLatched)) != 0) {
        SetPosition(jumpCut, jumpFrame);
        holdCount = 0;
    } else if (holdCount > 0) {
        SetPosition(nextCut, nextFrame);
        --holdCount;
    } else if (cut < 0) {
        SetPosition(0, 0.0f);
    } else if ((flags & (kPaused | kFrozen)) != 0) {
    } else if ((flags & kStopLatched) != 0) {
        flags |= kEnded;
    } else {
        SetPosition(nextCut, nextFrame);
        if ((flags & kLastFrame) != 0)
            flags |= kEnded;
    }
}

void EnvUnit::UpdateMoveFlags()
{
    flags &= ~(kJumped | kStill | kSkipJumped | kRepositioned);
    if (cut == prevCut && frame == prevFrame) {
        flags |= kStill;
    } else if (cut != nextCut || frame != nextFrame) {
        if ((flags & kSetLatched) != 0)
            flags |= kRepositioned;
        else if ((flags & kSkipJumpLatched) != 0)
            flags |= kSkipJumped;
        else if ((flags & kJumpLatched) != 0)
            flags |= kJumped;
    }
    flags &= ~(kJumpLatched | kSkipJumpLatched | kSetLatched);
    if (cut != prevCut) {
        resultState = chapterEndState = gameOverState = kSequenceNone;
        flags &= ~kHeldByWait;
    }
}

int EnvUnit::IsNearEnd() const
{
    if ((flags & kEndElementOpened) != 0)
        return 0;
    const EventSettings* settings = module_->GetSettings();
    if (settings == nullptr || settings->EndElement() == 0)
        return 0;
    float left = CutLength(cut) - frame;
    for (int c = cut + 1; c < cutCount; ++c)
        left += cuts[c].length;
    return left <= kNearEndFrames ? 1 : 0;
}

void EnvUnit::PostStep()
{
    NameUnit();
    const ConfigUnit& config = module_->Config();
    if (!config.TestFlag(kConfigScaleAlways) && (IsBackground() || config.TestFlag(kConfigKeepScale)))
        return;
    const bool slowed = scaleTarget1 != 1.0f || scaleTarget2 != 1.0f || scaleTarget3 != 1.0f;
    if (slowed && (flags & kSlowMotion) == 0) {
        SlowMotionManager::Start(kSlowMotionType, SlowMotionManager::kChosenByType, 0);
        flags |= kSlowMotion;
    } else if (!slowed && (flags & kSlowMotion) != 0) {
        SlowMotionManager::Stop(0, SlowMotionManager::kChosenByType, 0);
        flags &= ~kSlowMotion;
    }
    const auto apply = [](int channel, float target, float* applied, int also) {
        if (target == *applied && target == TimeScaleManager::GetChannelScale(channel))
            return;
        TimeScaleManager::SetChannelScale(channel, target);
        if (also >= 0)
            TimeScaleManager::SetChannelScale(also, target);
        *applied = target;
    };
    apply(1, scaleTarget1, &scaleApplied1, -1);
    apply(2, scaleTarget2, &scaleApplied2, -1);
    apply(3, scaleTarget3, &scaleApplied3, SlowMotionManager::kPrimaryChannel);
}

void EnvUnit::ResetTimeScale()
{
    scaleTarget1 = scaleTarget2 = scaleTarget3 = 1.0f;
    scaleApplied1 = scaleApplied2 = scaleApplied3 = 1.0f;
    SlowMotionManager::timedRunning = 0;
    SlowMotionManager::StopSecondary();
    SlowMotionManager::Stop(0, SlowMotionManager::kChosenByType, 0);
    flags &= ~kSlowMotion;
    for (int channel : {1, 2, 3, SlowMotionManager::kPrimaryChannel})
        TimeScaleManager::SetChannelScale(channel, 1.0f);
}

void EnvUnit::Suspend()
{
    NameUnit();
    options |= kOptionBackground;
    flags &= ~kSuspendRequest;
}

void EnvUnit::Resume()
{
    NameUnit();
    options &= ~kOptionBackground;
    flags &= ~kResumeRequest;
}

void EnvUnit::End()
{
    NameUnit();
    GameFlags::ClearBits(kAppFlagWord, kFrameRate30);
    GameFlags::ClearBits(kStateWord, kClockRunning);
    if ((flags & kStopRequest) != 0)
        flags |= kStopLatched;
    if (eventKind == 0 && eventNumber == kResetScaleEvent)
        ResetTimeScale();
}

// ---- requests ----

void EnvUnit::RequestJumpToCut(int cutIndex)
{
    if ((flags & kSkipJumpRequest) != 0)
        return;
    jumpCut = cutIndex;
    jumpFrame = 0.0f;
    flags |= kJumpRequest;
}

void EnvUnit::RequestStop(int kind, int number, int mode)
{
    flags |= kStopRequest;
    chainKind = kind;
    chainNumber = number;
    chainAsSecond = mode == 0 ? (options & kOptionBackground) != 0 : mode == 2;
}

void EnvUnit::RequestSetPosition(int cutIndex, float frameIndex)
{
    setCut = cutIndex;
    setFrame = frameIndex;
    flags |= kSetRequest;
}

void EnvUnit::RequestPause(int on)
{
    if (on != 0)
        flags |= kPauseRequest;
    else
        flags &= ~kPauseRequest;
}

void EnvUnit::RestartCut() { RequestSetPosition(cut, 0.0f); }

void EnvUnit::JumpToNextCut()
{
    const int next = cut + 1;
    if (next < cutCount && !module_->Action().branches.IsBranchTarget(next))
        RequestSetPosition(next, 0.0f);
    else
        RequestSetPosition(cut, CutLength(cut) - FrameStep());
}

void EnvUnit::RestartOrPreviousCut()
{
    const bool moved = (flags & kStill) == 0;
    if (frame == 0.0f || (moved && frame < 20.0f))
        RequestSetPosition(std::max(PrevCutOf(cut), 0), 0.0f);
    else
        RequestSetPosition(cut, 0.0f);
}

void EnvUnit::StepBack()
{
    const float step = GetStep();
    if (!(step > 0.0f))
        return;
    int c = cut;
    float f = frame - step;
    if (f < 0.0f) {
        // Cut 0 is its own previous cut in the branch table.
        c = cut > 0 ? PrevCutOf(cut) : -1;
        if (c < 0) {
            c = 0;
            f = 0.0f;
        } else {
            f = CutLength(c) - step;
        }
    }
    f = std::floor(f / step) * step;
    RequestSetPosition(c, f < 0.0f ? 0.0f : f);
}

void EnvUnit::AlignHold()
{
    const float step = GetStep();
    if (!(step > 0.0f))
        return;
    holdCount = static_cast<int>(step - std::fmod(frame, step));
}

void EnvUnit::ClampPosition()
{
    const int c = std::clamp(cut, 0, LastCut());
    const float f = std::min(frame, CutLength(c) - 1.0f);
    if (c == cut && f == frame)
        return;
    jumpCut = nextCut = setCut = c;
    jumpFrame = nextFrame = setFrame = f;
    SetPosition(c, f);
    flags |= kRepositioned;
}

void EnvUnit::SetCutFlag(int cutIndex, std::int32_t bits)
{
    if (cutIndex >= 0 && cutIndex < kCuts)
        cuts[cutIndex].flags |= bits;
}

void EnvUnit::ClearCutFlag(int cutIndex, std::int32_t bits)
{
    if (cutIndex >= 0 && cutIndex < kCuts)
        cuts[cutIndex].flags &= ~bits;
}

void EnvUnit::SetSkipPoint(int cutIndex, float frameIndex)
{
    if (cutIndex < 0 || cutIndex >= kCuts)
        return;
    cuts[cutIndex].flags |= EnvCut::kSkipPoint;
    cuts[cutIndex].skipFrame = frameIndex;
}

void EnvUnit::SetTimeScaleTarget(int channel, float value)
{
    if (channel == 1)
        scaleTarget1 = value;
    else if (channel == 2)
        scaleTarget2 = value;
    else if (channel == 3)
        scaleTarget3 = value;
}

void EnvUnit::RequestResultSequence(int kind)
{
    if (resultState != kSequenceNone)
        return;
    if (kind == 0)
        resultState = kSequenceRequested;
    else
        gHooks.raiseResultRequest();
}

void EnvUnit::RequestChapterEnd()
{
    if (chapterEndState == kSequenceNone)
        chapterEndState = kSequenceRequested;
}

void EnvUnit::RequestGameOver()
{
    if (gameOverState == kSequenceNone)
        gameOverState = kSequenceRequested;
}

void EnvUnit::RequestSuspend()
{
    if (!IsBackground())
        flags |= kSuspendRequest;
}

void EnvUnit::RequestResume()
{
    if (IsBackground())
        flags |= kResumeRequest;
}
