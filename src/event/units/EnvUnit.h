#pragma once
// The event clock: the first unit of every Module. It owns the playhead (a
// cut and a frame within it), advances it once a frame by the frame step and
// the event's speed, takes the skip input, holds the playhead while other
// units or an end sequence wait, carries out jump, stop and set-position
// requests, ends the event after the last playable frame and applies the
// time-scale targets of the event. Every unit's due test is written
// against it (IsRecordDue).

#include "event/EventUnitBase.h"

#include <cstdint>

// One row of the cut table.
struct EnvCut {
    static constexpr std::int32_t kLoop = 0x1;
    static constexpr std::int32_t kSkipPoint = 0x4;
    float length = 0.0f;
    float start = 0.0f;
    float skipFrame = 0.0f;
    std::int32_t flags = 0;
};

class EnvUnit : public EventUnitBase {
public:
    static constexpr int kCuts = 128;

    // Flags word.
    enum : std::uint32_t {
        kJumpRequest = 0x1,
        kJumpLatched = 0x2,
        kJumped = 0x4,
        kPauseRequest = 0x8,
        kPaused = 0x10,
        kStill = 0x20,
        kEnded = 0x40,
        kSkipping = 0x200,
        kSkipJumpRequest = 0x400,
        kSkipJumpLatched = 0x800,
        kSkipJumped = 0x1000,
        kLastFrame = 0x2000,
        kLastFramePrevious = 0x4000,
        kStopRequest = 0x8000,
        kStopLatched = 0x10000,
        kSuspendRequest = 0x20000,
        kResumeRequest = 0x40000,
        kSlowMotion = 0x80000,
        kForcedEnd = 0x100000,
        kHeldByWait = 0x200000,
        kAutoSkipUsed = 0x400000,
        kEndElementOpened = 0x800000,
        kFrozen = 0x1000000,
        kSetRequest = 0x10000000,
        kSetLatched = 0x20000000,
        kRepositioned = 0x40000000,
    };
    // Options word.
    enum : std::uint32_t { kOptionBackground = 0x1, kOptionSkipOnce = 0x2, kOptionToEnd = 0x4 };
    // End-sequence states.
    enum : int { kSequenceNone = 0, kSequenceRequested = 1, kSequenceRunning = 2, kSequenceFinished = 3 };

    explicit EnvUnit(Module* module) : EventUnitBase(module, "Env") {}

    // What the clock calls outside the event system; the defaults are the
    // skip input, the battle result sequencer, the scene's chapter end and
    // game over, and the HUD's end element. Tests replace them.
    struct cHooks {
        int (*skipInput)();
        int (*resultSequenceIdle)();
        void (*raiseResultRequest)();
        void (*requestChapterEnd)();
        void (*startGameOver)();
        void (*openEndElement)();
    };
    static void SetHooks(const cHooks& hooks);
    static void ResetHooks();

    // Written by the Module before Setup.
    void SetEvent(int kind, int number)
    {
        eventKind = kind;
        eventNumber = number;
    }

    void Setup(int slot, std::uint32_t optionBits);
    void Start();
    // Empty hook run after every unit has started.
    void StartHook() {}
    void PreStep();
    int IsEnded() const { return (flags & kEnded) != 0; }
    void PostStep();
    void Suspend();
    void Resume();
    void End();
    void Release() { NameUnit(); }

    // ---- queries ----
    int GetCut() const { return cut; }
    float GetFrame() const { return frame; }
    int GetPrevCut() const { return prevCut; }
    float GetPrevFrame() const { return prevFrame; }
    float GetAbsoluteFrame() const;
    float GetTotalLength() const { return totalLength; }
    // The playhead's step of this frame: the frame step (2 in 30-frame mode,
    // else 1) times the event's speed by its speed mode, or the button-mash
    // hold's speed.
    float GetStep() const;
    // The frame step of one game frame (2 in 30-frame mode, else 1) and a
    // cut's length on lane 0.
    static float GetFrameStep() { return FrameStep(); }
    float GetCutLength(int cutIndex) const { return Lane0Length(cutIndex); }
    int IsBackground() const { return (options & kOptionBackground) != 0; }
    int IsSoftEvent() const { return eventKind == 1; }
    int IsEvent(int kind, int number) const { return eventKind == kind && eventNumber == number ? 1 : 0; }
    int WasRepositioned() const { return (flags & kRepositioned) != 0; }
    int IsStill() const { return (flags & kStill) != 0; }
    int WasJumped() const { return (flags & kJumped) != 0; }
    int WasSkipped() const { return (flags & kSkipJumped) != 0; }
    int IsAtEnd() const { return (flags & kLastFrame) != 0; }
    int TestCutFlag(int cutIndex, std::int32_t bits) const;
    int CanSkip() const;
    const EnvCut& GetCutRow(int cutIndex) const;
    int GetSkippedToEnd() const { return skippedToEnd; }
    int HasChainedEvent() const { return (flags & kStopLatched) != 0; }
    // The Module suspends or resumes after the units' update.
    int WantsSuspend() const { return !IsBackground() && (flags & kSuspendRequest) != 0; }
    int WantsResume() const { return IsBackground() && (flags & kResumeRequest) != 0; }
    int IsNearEnd() const;

    // The due test of a record: time kinds 2 to 4 never; after a jump or a
    // set position (unless mode bit 0) only at the playhead itself;
    // otherwise at the playhead or inside the window the playhead crossed
    // since the previous frame, a repeating record by whole cut lengths.
    int IsRecordDue(const EventRecord& record, int mode) const
    {
        const int kind = record.TimeKind();
        if (kind >= 2 && kind <= 4)
            return 0;
        const std::int32_t rc = record.Cut();
        float rf = static_cast<float>(record.Frame());
        if ((flags & (kJumped | kRepositioned)) != 0 && (mode & 1) == 0)
            return rc == cut && rf == frame ? 1 : 0;
        if (record.Repeat() == 1)
            rf = RepeatFrame(rf);
        if (rc == cut && rf == frame)
            return 1;
        const bool afterPrevious = rc > prevCut || (rc == prevCut && prevFrame < rf);
        const bool reached = rc < cut || (rc == cut && rf <= frame);
        return afterPrevious && reached ? 1 : 0;
    }

    // ---- requests ----
    void RequestJumpToCut(int cutIndex);
    void RequestStop(int kind, int number, int mode);
    void RequestSetPosition(int cutIndex, float frameIndex);
    void RequestSkip() { flags |= kSkipping; }
    void RequestPause(int on);
    void RestartCut();
    void JumpToNextCut();
    void RestartOrPreviousCut();
    void StepBack();
    void AlignHold();
    void ClampPosition();
    void SetCutFlag(int cutIndex, std::int32_t bits);
    void ClearCutFlag(int cutIndex, std::int32_t bits);
    void SetSkipPoint(int cutIndex, float frameIndex);
    void SetTimeScaleTarget(int channel, float value);
    void SetSpeed(float value) { speed = value; }
    void SetSpeedMode(int mode) { speedMode = mode; }
    void RequestResultSequence(int kind);
    void RequestChapterEnd();
    void RequestGameOver();
    void RequestFreeze() { flags |= kFrozen; }
    void RequestSuspend();
    void RequestResume();
    void ResetTimeScale();

    // ---- fields ----
    int playerSlot = 0;
    int eventKind = 0;
    int eventNumber = 0;
    float speed = 1.0f;
    int speedMode = 0;
    int cut = -1;
    float frame = 0.0f;
    int prevCut = -1;
    float prevFrame = 0.0f;
    int jumpCut = 0;
    float jumpFrame = 0.0f;
    int nextCut = 0;
    float nextFrame = 0.0f;
    int skipCut = 0;
    float skipFrame = 0.0f;
    std::uint32_t flags = 0;
    std::uint32_t options = 0;
    EnvCut cuts[kCuts];
    int skippedToEnd = 0;
    int resultState = 0;
    int chapterEndState = 0;
    int gameOverState = 0;
    int chainKind = 0;
    int chainNumber = 0;
    int chainAsSecond = 0;
    float scaleTarget1 = 1.0f, scaleTarget2 = 1.0f, scaleTarget3 = 1.0f;
    float scaleApplied1 = 1.0f, scaleApplied2 = 1.0f, scaleApplied3 = 1.0f;
    int setCut = 0;
    float setFrame = 0.0f;
    int holdCount = 0;
    float totalLength = 0.0f;
    int cutCount = 0;

private:
    // The frame step of one game frame: 2 in 30-frame mode, else 1.
    static float FrameStep();
    float CutLength(int cutIndex) const;
    float Lane0Length(int cutIndex) const;
    // The record frame advanced by whole lengths of the current cut while it
    // stays at or below the playhead's frame.
    float RepeatFrame(float recordFrame) const;
    int LastCut() const { return cutCount - 1; }
    int PrevCutOf(int cutIndex) const;
    void UpdateSkip();
    void Advance();
    void UpdateEndSequences();
    void LatchRequests();
    void ComputeNext();
    void ApplyPosition();
    void UpdateMoveFlags();
    void SetPosition(int cutIndex, float frameIndex);
};
