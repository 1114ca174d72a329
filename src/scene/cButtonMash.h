#pragma once
// Quick input challenges put to the player: two button-mash slots (press as
// often as possible before the time runs out, filling a gauge), one timing
// prompt (press at the right moment), two caption prompts, and the delayed
// bonus paid into the currency after a pause. Stepped once per object
// frame, right after the time-scale and slow-motion steps.
//
// Starts and accessors come from the object phases and from scripts; the
// frame step takes the lock once before its steps.

#include "hw/thread/HwCriticalSection.h"

#include <cstdint>

class cButtonMash {
public:
    static constexpr int kSlots = 2;
    static constexpr int kCaptions = 2;
    static constexpr int kBonusDelay = 200;
    static constexpr int kEndWait = 60;
    static constexpr int kPromptPriority = 17;
    static constexpr int kComboType = 23;
    static constexpr int kSilentChannel = 50;

    struct cSlot {
        std::int32_t active;
        std::int32_t state;      // 0-3
        std::int32_t spare;
        std::int32_t success;
        std::int32_t finished;
        std::int32_t endWait;
        float spareFloat;
        std::int32_t channel;
        std::int32_t framesLeft;
        std::int32_t presses;
        float pressCounter;      // presses within the current step
        float gauge;
        float pressesPerStep;
        std::int32_t required;
        std::int32_t pressedThisFrame;
        std::int32_t kind;       // 0-5
        std::uint32_t mask;
        std::int32_t paused;
        std::int32_t gaugeMax;
        std::int32_t stepCountdown;
        std::int32_t fourthCounter;
        std::int32_t scoreEnabled;
        std::int32_t hundredFold;
        std::int32_t fixedScore;
        std::int32_t gaugeStyle;
        std::int32_t hooks[2];
        std::int32_t extraHud;
    };
    struct cTiming {
        std::int32_t active;
        std::int32_t state;      // 0-5
        std::int32_t hit;
        std::int32_t showing;
        std::int32_t counter;
        float progress;
        std::int32_t reward;
        std::int32_t kind;
        std::uint32_t mask;
    };
    struct cCaption {
        std::int32_t active;
        std::int32_t state;
        std::int32_t frames;
        std::int32_t shown;
        std::int32_t finished;
        std::int32_t prompt;
        std::int32_t initialFrames;
    };

    // ---- life cycle
    static void Init();
    static void Shutdown();
    static void Reset();
    // The frame step: the mash slot, the timing prompt, the captions and
    // the bonus. In: the trigger word of pad 0.
    static void Update();

    // ---- mash slots; a slot number other than 0 or 1 gives the default
    static int Start(int frames, int requiredPresses, int kind, int channel);
    static int StartScored(int frames, int requiredPresses, int kind, int channel);
    static int StartStyled(int frames, int requiredPresses, int kind, int channel);
    static void SetBonusScoring(int slot);
    static int GetSuccess(int slot);
    static int GetFinished(int slot);
    // The script names of the two queries.
    static int IsSuccess(int handle) { return GetSuccess(handle); }
    static int IsOver(int handle) { return GetFinished(handle); }
    static float GetGauge(int slot);
    static int GetSlotWord(int slot);
    static void Stop(int slot);
    static void Pause(int slot);
    static void SetSlotWord(int slot, int gaugeMax);
    static void SetScoreEnabled(int slot, int n);
    static void SetFixedScore(int slot);
    static void SetGaugeStyle(int slot);
    static void FlagSlot(int slot);
    // The linked struggles' names: the prompt's second display with the
    // level x 100 score, the end at its next update, the level (1.0 for a
    // slot other than 0 or 1).
    static void End(int slot) { SetBonusScoring(slot); }
    static void Finish(int slot) { Stop(slot); }
    static float GetSlotLevel(int slot) { return GetGauge(slot); }
    // The slot's time is over (1 for a slot that is none).
    static int IsSlotTimedOut(int slot) { return GetFinished(slot); }
    // The slot's score: the steps its presses filled (1.0 for a slot other
    // than 0 or 1).
    static float GetSlotScore(int slot) { return GetGauge(slot); }
    // The takedowns' names: the gauge shown, the score on, the slot held
    // from counting down by itself.
    static void SetSlotGauge(int slot, float x) { SetGauge(slot, x); }
    static void SetSlotScoring(int slot, int n) { SetScoreEnabled(slot, n); }
    static void FreezeSlot(int slot) { Pause(slot); }
    // The level set as the presses would have raised it (scripts, tests).
    static void SetSlotLevel(int slot, float level);
    static void FlagSlotSecond(int slot);
    static void SetExtraHud(int slot);
    static void SetHudParameter(int slot, int value);
    static int IsPausedStick(const cSlot& slot);
    static void SetGauge(int slot, float x);

    // ---- the cut-scene prompts (cButtonMashPrompts.cpp): a timed press
    // (the timing prompt), a mash and a bound input (a mash slot); success
    // and failure words by the slot the start returned
    static int StartPress(int kind, int reward, int maskValue);
    static int StartInput(int frames, int kind, int direction);
    static int IsPressSucceeded(int slot);
    // The single press prompt of a linked action, and its answer.
    static int StartPressPrompt(int kind, int reward, int maskValue) { return StartPress(kind, reward, maskValue); }
    static int IsPressPromptDone(int slot) { return IsPressSucceeded(slot); }
    static int IsPressFailed(int slot);
    static int IsMashSucceeded(int slot);
    static int IsMashFailed(int slot);
    static int IsInputSucceeded(int slot);
    static int IsInputFailed(int slot);

    // ---- timing prompt
    static int StartTiming(int kind, int reward, int maskValue);
    static int GetTimingSuccess();

    // ---- caption prompts
    static int StartCaption(int frames, int group, int kind);
    static int GetCaptionFinished(int slot);
    static int GetCaptionShown(int slot);

    // ---- bonus
    static void AddBonus(int n);
    static int PendingBonus();

    // Pad trigger mask of a button kind.
    static std::uint32_t MaskOfKind(int kind);
    static const cSlot& Slot(int slot);
    static const cTiming& Timing();

private:
    static void StepSlot(int index, std::uint32_t trigger, std::uint32_t held);
    static void StepTiming(std::uint32_t trigger);
    static void StepCaption(cCaption& caption);
    static void StepBonus();
    static cSlot* Valid(int slot);
};

// A mash prompt of the frames, presses and kind on channel 0; its handle.
int StartButtonMash(int frames, int requiredPresses, int kind);
