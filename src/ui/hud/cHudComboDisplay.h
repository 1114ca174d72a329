/*
 * Holds the state that the posting calls write and Frame later consumes. Setters such as
 * SetPoints, SetBonus and RequestTally mostly store values and change flags, so their visible
 * effect waits for the next Frame, whereas SetHidden, SetLayerMode and EndTally act on the works
 * at once. The display keeps raw pointers to its works, and Forget must be told when one goes away
 * by other means.
 */
#pragma once
// The combo display: a column of sixteen technique rows, the points with
// their multiplier and, when a combo ends, the tally that counts the bonus
// into the player's money with a looping count sound.

#include "ui/hud/cHudComboEntry.h"
#include "ui/hud/cHudDigitCounter.h"

#include <cstdint>

class cHudWork;

class cHudComboDisplay {
public:
    static constexpr int kEntries = 16;
    static constexpr int kSlot = 4;
    static constexpr std::uint32_t kSourceId = 0x10000204u, kPanelId = 0x10000203u, kTallyPartId = 0x30000021u,
                                   kTallyFrameId = 0x10000205u, kBurstId = 0x10000206u;
    static constexpr int kLayer = 29;
    static constexpr std::uint32_t kMask = 0xFFFF0000u, kAllButBit9 = 0xFFFFFDFFu;
    static constexpr int kSmallLoopCue = 186, kLargeLoopCue = 187, kRiseCue = 233, kStopCue = 185, kBigEndCue = 190,
                         kEndCue = 188;
    static constexpr int kPointsCap = 9999, kSmallLoopTop = 500, kTallySpan = 185, kWarmUp = 4;
    static constexpr float kEntryX = 834.0f, kBaseY = 151.0f, kEntrySpacing = 36.0f;

    // Digits and colour of a multiplier: units, tenths, red above 9.9.
    static void MultiplierDigits(float multiplier, int* units, int* tenths, int* red);
    // Frames per step and points per step of a tally of these points.
    static void TallyPace(int points, int* interval, int* step);

    void Start();
    void Reset();
    void Frame();
    void AddEntry(int kind, int key, int count, int value, int flagA, int bonus, int flagB);
    void ResetEntry(int key);
    void FinishEntry(int key);
    void SetPoints(int shownCount, float multiplier, float fade);
    // Hides the panel on its next draw but leaves the points, count and multiplier as they were.
    void ClearPoints() { shown = 0; }
    void SetBonus(int on);
    // Stored for the next frame; the last tally result (0 for phase 0).
    int RequestTally(int phase);
    void SetPendingPoints(int n) { pendingPoints = n; }
    int SumEntries();
    void StopLoopSounds();
    void SetHidden(int on);
    void SetLayerMode(int on);
    void LoopSoundUpdate();
    // One phase of the tally: the points moved this step, -1 when none.
    int TallyStep(int phase);
    void EndTally();
    void SetBannerOffset(float value) { bannerOffset = value; }
    float GetBannerOffset() const { return bannerOffset; }
    void Forget(const cHudWork* work);

    const cHudComboEntry& GetEntry(int i) const { return entries[i]; }
    int FindEntry(int key) const;
    int IsShown() const { return shown; }
    int IsTallyActive() const { return tallyActive; }
    int GetPoints() const { return points; }
    int GetPendingPoints() const { return pendingPoints; }
    int GetTallyInterval() const { return tallyInterval; }
    int GetTallyStep() const { return tallyStep; }
    int GetRunningSum() const { return runningSum; }
    int GetShownNumber() const { return shownNumber; }
    float GetFade() const { return fade; }
    float GetMultiplier() const { return multiplier; }
    int GetDigitClass() const { return digitClass; }
    int IsLoopRequested() const { return loopRequested; }
    // The large loop wins if both flags are set, and 0 means that no loop has been chosen.
    int GetLoopCue() const { return loopLarge != 0 ? kLargeLoopCue : (loopSmall != 0 ? kSmallLoopCue : 0); }
    cHudWork* GetPanel() const { return panel; }
    cHudWork* GetTallyFrame() const { return tallyFrame; }

private:
    void ShowPanel(float baseY);
    void CloseTallyParts();
    int LoopAllowed();

    cHudComboEntry entries[kEntries];
    // Next free position in the column, counted in row heights; it returns to 0 when Frame has
    // placed the rows.
    float slotAccumulator = 0.0f;
    // Besides being a work of its own, it supplies the animations that rows and tally parts play
    // through ShowPartFromAll, so the rows are closed before it.
    cHudWork* source = nullptr;
    cHudWork* panel = nullptr;
    cHudWork* tallyA = nullptr;
    cHudWork* tallyB = nullptr;
    cHudWork* tallyFrame = nullptr;
    // A negative value makes the panel show points instead.
    std::int32_t shownCount = -1;
    // Collects the values of finished rows during a combo; in a tally it mirrors what is left of
    // pendingPoints.
    std::int32_t points = 0;
    float multiplier = 1.0f;
    float fade = 0.0f;
    float layerAlpha = 0.0f;
    std::int32_t shown = 0;
    std::int32_t tallyActive = 0;
    std::int32_t hidden = 0;
    std::int32_t bonus = 0;
    // The bonus state the layout currently uses, which trails bonusState by a frame so that rows
    // and panel shift together.
    std::int32_t bonusShown = 0;
    std::int32_t tallyInterval = 1;
    std::int32_t tallyStep = 1;
    // Points still to be handed to the caller. It outlives EndTally so that a broken-off tally
    // loses none.
    std::int32_t pendingPoints = 0;
    std::int32_t tallyFrames = 0;
    std::int32_t tallyFramesLeft = 0;
    cHudDigitCounter counter;
    // Points moved so far in the tally, and the sum that SumEntries adds to.
    std::int32_t runningSum = 0;
    std::int32_t bonusReplay = 0;
    // The phase to run in the next Frame, or -1 for none.
    std::int32_t tallyRequest = -1;
    std::int32_t tallyResult = 0;
    std::int32_t multiplierChanged = 0;
    std::int32_t multiplierRose = 0;
    std::int32_t layerMode = 0;
    // Set in phases 6 to 9 and used up by the first counting phase, which then picks the loop
    // sound.
    std::int32_t firstStep = 0;
    // loopActive lasts for the whole count, loopRequested is worked out anew in each Frame, and
    // loopPlaying tells what LoopSoundUpdate has started.
    std::int32_t loopSmall = 0, loopLarge = 0, loopActive = 0, loopRequested = 0, loopPlaying = 0;
    std::int32_t warmUp = 0;
    std::int32_t digitClass = 0;
    std::int32_t shownNumber = 0;
    // The digits last sent to the panel; -1 matches no digit and so forces a redraw.
    std::int32_t shownDigits[4] = {-1, -1, -1, -1};
    std::int32_t bonusState = 0;
    float bannerOffset = 0.0f;
};
