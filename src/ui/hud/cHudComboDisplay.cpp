/*
 * Gathers what the combo code posts between frames, meaning rows, points, the bonus flag and a
 * tally request, and turns it into one placed and animated column in Frame. Frame answers the
 * tally request first, then creates, places and steps each row, then draws the panel from the
 * totals that result. TallyStep drains pendingPoints in timed steps, and EndTally is the common
 * way out, whether the count ran down, a new row arrived or the display was reset. The loop sound
 * is split in two: Frame decides whether it is wanted, and LoopSoundUpdate compares that with what
 * is playing, so it belongs after Frame.
 */
#include "ui/hud/cHudComboDisplay.h"

#include "hw/app/GameFlags.h"
#include "sound/SoundApi.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudWork.h"
#include "ui/hud/HudManagerSet.h"
#include "ui/hud/HudWorkHandle.h"
#include "ui/hud/cHudPlayerGauge.h"
#include "ui/layout/IdWorkManager.h"
#include "ui/layout/cIdWorkBase.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kComboPlayForward = 0, kComboPlayStop = 1, kComboPlayRewind = 3, kComboPlayBackward = 4;
constexpr std::uint32_t kSkipFrameBit = 0x4000000u, kLoopBlockBits = 0xC0400000u, kEndCueBlockBits = 0x40400000u;
constexpr float kVisibleAlpha = 0.01f;
constexpr int kBigSum = 1000;

cHudWork* MakeComboWork(std::uint32_t id)
{
    return HudCreateOnLayer(id, cHudComboDisplay::kSlot, cHudComboDisplay::kLayer, cHudComboDisplay::kMask);
}

// Rewinds before playing, so a part caught in mid-animation starts over. A null work is accepted
// because Frame passes the panel without testing it.
void ReplayComboPart(cHudWork* w, int part, int mode)
{
    if (w == nullptr)
        return;
    w->PlayPart(part, kComboPlayRewind, 1);
    w->PlayPart(part, mode, 1);
}

} // namespace

// Above 9 the units digit sticks at 9, and from 11 up the tenths do too, so 12.0 reads 9.9. The
// factor 10.001 lifts products that fall just under a whole number: 2.3 may be stored slightly
// low, yet gives 23.002 and a tenths digit of 3.
void cHudComboDisplay::MultiplierDigits(float m, int* units, int* tenths, int* red)
{
    const int whole = static_cast<int>(m);
    *units = std::min(whole, 9);
    *tenths = (m < 11.0f ? static_cast<int>(m * 10.001f) : 9) % 10;
    *red = m > 9.9f ? 1 : 0;
}

// Small totals tick slowly and large ones move several points per frame, so that a count fits in
// about kTallySpan frames. For 50 points the interval is 2 and the step (100 + 184) / 185 = 1; for
// 500 they are 1 and 684 / 185 = 3. The step never drops below 1, which TallyStep relies on when
// it divides by it.
void cHudComboDisplay::TallyPace(int n, int* interval, int* step)
{
    *interval = n < 10 ? 4 : (n < 100 ? 2 : 1);
    // Widened to 64 bits so that adding the rounding term cannot overflow for totals near the int
    // limit.
    const long long scaled = static_cast<long long>(n) * *interval;
    *step = std::max(static_cast<int>((scaled + kTallySpan - 1) / kTallySpan), 1);
}

void cHudComboDisplay::Start()
{
    Reset();
    source = MakeComboWork(kSourceId);
    panel = MakeComboWork(kPanelId);
    if (panel != nullptr) {
        panel->SetColor(1.0f);
        panel->PlayPart(30, kComboPlayRewind, 1);
        panel->PlayPart(30, kComboPlayStop, 1);
    }
    layerAlpha = 0.0f;
}

void cHudComboDisplay::Reset()
{
    // Comes first because EndTally reads tallyActive, runningSum and points to choose its sounds,
    // and those are cleared further down.
    EndTally();
    for (cHudComboEntry& e : entries)
        e.Close();
    HudCloseHeld(source);
    HudCloseHeld(panel);
    StopLoopSounds();
    counter.Release();
    slotAccumulator = 0.0f;
    shownCount = -1;
    points = pendingPoints = runningSum = 0;
    multiplier = 1.0f;
    fade = 0.0f;
    shown = tallyActive = hidden = bonus = bonusShown = bonusState = 0;
    tallyRequest = -1;
    tallyResult = 0;
    multiplierChanged = multiplierRose = firstStep = 0;
    loopSmall = loopLarge = loopActive = loopRequested = loopPlaying = 0;
    warmUp = digitClass = shownNumber = 0;
    for (std::int32_t& d : shownDigits)
        d = -1;
}

// Drops pointers to a work without closing it; a null argument drops them all. The rows and the
// digit counter are told as well, since rows keep their own copy of source.
void cHudComboDisplay::Forget(const cHudWork* work)
{
    for (cHudWork** w : {&source, &panel, &tallyA, &tallyB, &tallyFrame}) {
        if (work == nullptr || *w == work)
            *w = nullptr;
    }
    for (cHudComboEntry& e : entries)
        e.Forget(work);
    counter.Forget(work);
}

// Finishing rows still match, because a row stays present until it is closed.
int cHudComboDisplay::FindEntry(int key) const
{
    for (int i = 0; i < kEntries; ++i) {
        if (entries[i].IsPresent() != 0 && entries[i].GetKey() == key)
            return i;
    }
    return -1;
}

void cHudComboDisplay::AddEntry(int kind, int key, int count, int value, int flagA, int entryBonus, int flagB)
{
    if (key < 0)
        return;
    // A new row breaks off a running tally. The points not yet moved stay in pendingPoints, and
    // the next TallyStep with a phase above 0 hands them over in one piece.
    EndTally();
    int at = FindEntry(key);
    if (at >= 0) {
        entries[at].Change(kind, count, value, flagA, entryBonus, flagB);
    } else {
        for (int i = 0; i < kEntries && at < 0; ++i) {
            if (entries[i].IsPresent() == 0)
                at = i;
        }
        // With all sixteen rows taken the new one is dropped, and no slot is used up for it.
        if (at < 0)
            return;
        entries[at].Init(kind, key, count, value, flagA, entryBonus, flagB, source, kSlot);
    }
    // Slots are handed out in call order from the running accumulator. Kind 21 takes 1.15 slots to
    // match its larger scale, so kinds 5, 21, 5 posted in turn from zero get slots 0, 1 and 2.15.
    entries[at].SetTargetSlot(slotAccumulator);
    slotAccumulator += kind == 21 ? 1.15f : 1.0f;
}

// Removes a row at once, without the slide and without adding its value to points. A row that is
// already finishing is left to end by itself.
void cHudComboDisplay::ResetEntry(int key)
{
    for (cHudComboEntry& e : entries) {
        if (e.IsPresent() != 0 && e.IsFinishing() == 0 && e.GetKey() == key) {
            e.Close();
            return;
        }
    }
}

void cHudComboDisplay::FinishEntry(int key)
{
    const int at = FindEntry(key);
    if (at >= 0)
        entries[at].Finish();
}

void cHudComboDisplay::SetPoints(int count, float m, float fadeValue)
{
    shownCount = count;
    // Compared before the new value is stored. A change from 2.0 to 2.5 sets both flags, while 2.5
    // to 1.0 sets multiplierChanged alone, so Frame replays the animation without the rise cue.
    if (m != multiplier) {
        multiplierChanged = 1;
        multiplierRose = m > multiplier ? 1 : 0;
    }
    multiplier = m;
    fade = fadeValue;
    shown = 1;
}

void cHudComboDisplay::SetBonus(int on)
{
    // Only a change from off to on asks for the replay, so posting the same flag repeatedly does
    // not restart it.
    if (on != 0 && bonus == 0 && panel != nullptr)
        bonusReplay = 1;
    bonus = on;
}

// The request is carried out in the next Frame, so the value returned belongs to an earlier phase.
// Phase 0 returns 0 because the stored result still belongs to whatever came before this tally.
int cHudComboDisplay::RequestTally(int phase)
{
    tallyRequest = phase;
    return phase == 0 ? 0 : tallyResult;
}

int cHudComboDisplay::SumEntries()
{
    for (const cHudComboEntry& e : entries) {
        // Finishing rows are left out here; Frame adds their values to points separately.
        if (e.IsPresent() != 0 && e.IsFinishing() == 0)
            runningSum += e.GetValue();
    }
    return runningSum;
}

// Stops both cues because loopPlaying records that a loop was started, not which one.
void cHudComboDisplay::StopLoopSounds()
{
    if (loopPlaying != 0) {
        SoundStopCueImmediate("core", kSmallLoopCue);
        SoundStopCueImmediate("core", kLargeLoopCue);
    }
    loopPlaying = 0;
}

// Turning hiding off shows nothing by itself; the panel returns when Frame next reaches ShowPanel.
void cHudComboDisplay::SetHidden(int on)
{
    hidden = on;
    if (on == 0)
        return;
    for (const cHudComboEntry& e : entries) {
        if (e.GetElement() != nullptr)
            e.GetElement()->SetAllVisible(0);
    }
    if (panel != nullptr)
        panel->SetAllVisible(0);
}

void cHudComboDisplay::SetLayerMode(int on)
{
    layerMode = on;
    const int layer = on != 0 ? 0 : kLayer;
    const std::uint32_t mask = on != 0 ? kAllButBit9 : kMask;
    // Covers the works that exist now. Rows are not touched here because Frame passes them the
    // layer and mask on each update.
    for (cHudWork* w : {source, panel, tallyA, tallyB, tallyFrame}) {
        if (w != nullptr) {
            w->SetLayer(layer);
            w->SetDisplayMask(mask);
        }
    }
}

// Needs a panel whose part 400 is at least faintly visible, none of the blocking flag bits, and
// kWarmUp processed frames since Reset. Without a panel the alpha counts as 0, so the answer is
// no.
int cHudComboDisplay::LoopAllowed()
{
    const float alpha = panel != nullptr ? panel->GetPartAlpha(400) : 0.0f;
    return alpha >= kVisibleAlpha && (GameFlags::Get(2) & kLoopBlockBits) == 0 && warmUp >= kWarmUp ? 1 : 0;
}

void cHudComboDisplay::LoopSoundUpdate()
{
    if (loopRequested == loopPlaying)
        return;
    if (loopRequested == 0) {
        StopLoopSounds();
        return;
    }
    // loopPlaying stays 0 on this path, so the start is tried again on the next call.
    if (LoopAllowed() == 0)
        return;
    if (loopLarge != 0)
        SoundPlaySe("core", kLargeLoopCue);
    else if (loopSmall != 0)
        SoundPlaySe("core", kSmallLoopCue);
    loopPlaying = 1;
}

void cHudComboDisplay::CloseTallyParts()
{
    HudCloseHeld(tallyA);
    HudCloseHeld(tallyB);
    HudCloseHeld(tallyFrame);
}

// Can be called at any time: the counter and tally parts are released regardless, while the sounds
// and the clearing of points depend on a tally being active. pendingPoints is left alone for
// TallyStep to hand back.
void cHudComboDisplay::EndTally()
{
    counter.Release();
    if (tallyActive != 0) {
        if (runningSum > kBigSum)
            SoundStopCueImmediate("core", kStopCue);
        // A tally that ran out has its total in runningSum, and one broken off has the rest in
        // points, so both are tested. With 900 points stopped at 600 left, runningSum is 300 but
        // points still triggers the cue.
        if (runningSum > kSmallLoopTop || points > kSmallLoopTop)
            SoundPlaySe("core", kBigEndCue);
        points = 0;
        StopLoopSounds();
        loopActive = loopRequested = loopSmall = loopLarge = 0;
        if ((GameFlags::Get(2) & kEndCueBlockBits) == 0)
            SoundPlaySe("core", kEndCue);
    }
    tallyActive = 0;
    CloseTallyParts();
}

// cHudComboDisplay::TallyStep: one phase of the combo end. In: the phase
// (0 starts, rising each frame), the pending points. State: the pace, the
// running sum, the tally parts and digit counter. Out: the points moved
// into the total this phase, 0 between steps, -1 when there are none.
int cHudComboDisplay::TallyStep(int phase)
{
    if (phase == 0)
        tallyActive = 1;
    // The tally was broken off, so the remainder is returned once and cleared. If 40 of 100 points
    // had been moved, this gives the last 60 and then 0.
    if (tallyActive == 0) {
        const int once = pendingPoints;
        pendingPoints = 0;
        return once;
    }
    if (phase <= 4) {
        // Phases 0 to 4 give 1.0, 0.8, 0.6, 0.4 and 0.2, which ShowPanel uses as the x scale of
        // part 40.
        fade = std::max(1.0f - static_cast<float>(phase) * 0.2f, 0.0f);
        runningSum = 0;
        return pendingPoints <= 0 ? -1 : 0;
    }
    if (phase == 5) {
        points = pendingPoints;
        digitClass = points >= 100000 ? 2 : (points >= 10000 ? 1 : 0);
        counter.Init();
        counter.SetValue(static_cast<std::uint32_t>(std::max(points, 0)), kSlot);
        if (panel != nullptr) {
            D3DXVECTOR4 at = panel->GetPartBasePosition(40);
            // Longer numbers start further right, by 16 units at 10000 points and 32 at 100000.
            at.x += 16.0f * static_cast<float>(digitClass);
            counter.SetPosition(at);
        }
        if (tallyA == nullptr)
            tallyA = MakeComboWork(kTallyPartId);
        if (tallyB == nullptr)
            tallyB = MakeComboWork(kTallyPartId);
        if (tallyFrame == nullptr)
            tallyFrame = MakeComboWork(kTallyFrameId);
        // The burst is not stored in a member, so EndTally does not close it.
        if (cHudWork* burst = MakeComboWork(kBurstId)) {
            burst->SetPriorityOffset(10);
            burst->PlayAll(kComboPlayForward);
        }
        for (cHudWork* w : {tallyA, tallyB}) {
            if (w != nullptr && source != nullptr)
                w->ShowPartFromAll(1, source, 905, kComboPlayRewind, 1, 1);
        }
        TallyPace(points, &tallyInterval, &tallyStep);
        // The length of the count in frames, used to pace the colour track. For 500 points at 3
        // per frame it is 500 / 3 = 166.
        tallyFrames = tallyFramesLeft = tallyInterval * (pendingPoints / tallyStep);
        return 0;
    }
    if (phase <= 9) {
        // Grows by 0.2 a phase, from 0.2 in phase 6 to 0.8 in phase 9, where the digits reach 0.8
        // * 1.3 = 1.04 times the base scale.
        const float e = std::clamp(static_cast<float>(phase - 5) * 0.2f, 0.0f, 1.0f);
        if (tallyA != nullptr) {
            const D3DXVECTOR4 s = tallyA->GetPartBaseScale(1);
            counter.SetScale(D3DXVECTOR4(s.x * e * 1.3f, s.y * e * 1.3f, s.z, s.w));
        }
        if (tallyFrame != nullptr)
            tallyFrame->SetPartScaleX(1, e, 0);
        firstStep = 1;
        return 0;
    }
    if (phase < 40)
        return 0;
    if (points <= 0) {
        EndTally();
        return -1;
    }
    if (tallyB != nullptr) {
        if (const D3DXVECTOR4* colour = tallyB->GetPartCurrentColor(1))
            counter.SetColor(*colour);
    }
    if (tallyFramesLeft > 0)
        --tallyFramesLeft;
    if (tallyB != nullptr && tallyFrames > 0) {
        const float end = tallyB->GetPartEndFrame(1, 0);
        tallyB->SetPartTrackFrame(
            1, (1.0f - static_cast<float>(tallyFramesLeft) / static_cast<float>(tallyFrames)) * end, ~0u, 0);
    }
    // Runs once per tally, before any points move, so the loop is chosen by the full total: 500
    // takes the small one and 501 the large one.
    if (firstStep != 0) {
        firstStep = 0;
        loopActive = 1;
        loopSmall = points <= kSmallLoopTop ? 1 : 0;
        loopLarge = points > kSmallLoopTop ? 1 : 0;
    }
    // With an interval of 4, points move in phases 40, 44 and 48, and the phases between return 0.
    if ((phase - 40) % tallyInterval != 0)
        return 0;
    // The last step takes just what remains, so the returned amounts add up to the original total:
    // 500 at 3 per step is 166 steps of 3 and one of 2.
    const int moved = std::min(tallyStep, pendingPoints);
    pendingPoints -= moved;
    runningSum += moved;
    points = std::max(pendingPoints, 0);
    counter.SetValue(static_cast<std::uint32_t>(points), kSlot);
    return moved;
}

void cHudComboDisplay::ShowPanel(float baseY)
{
    static_cast<void>(baseY);
    if (panel == nullptr)
        return;
    int units = 0, tenths = 0, red = 0;
    MultiplierDigits(multiplier, &units, &tenths, &red);
    panel->SetPartCell(301, units, 1, 0);
    panel->SetPartCell(302, tenths, 1, 0);
    panel->SetPartColor(310, red != 0 ? D3DXVECTOR4(1, 0, 0, 1) : D3DXVECTOR4(1, 1, 1, 1));
    // A posted count of 0 or more takes precedence over points, and four digits limit the number
    // to 9999.
    shownNumber = std::min(shownCount >= 0 ? shownCount : points, kPointsCap);
    const int digits[4] = {shownNumber / 1000 % 10, shownNumber / 100 % 10, shownNumber / 10 % 10, shownNumber % 10};
    for (int i = 0; i < 4; ++i) {
        // Unchanged digits are skipped, so going from 1234 to 1244 touches just the tens. The -1
        // set by Reset makes each digit differ on the first pass.
        if (digits[i] == shownDigits[i])
            continue;
        shownDigits[i] = digits[i];
        panel->SetPartCell(101 + i, digits[i], 1, 0);
        if (panel->IsPartPlaying(101 + i, ~0u) == 0)
            ReplayComboPart(panel, 101 + i, kComboPlayForward);
    }
    panel->SetAllVisible(shown);
    // Has to follow SetAllVisible, which would otherwise show part 10 again.
    if (bonus == 0)
        panel->SetPartVisible(10, 0, 1);
    const float x = 416.0f - (bonusShown != 0 ? 13.0f : 0.0f);
    // Converts a screen point with y down to centred coordinates with y up: (416, 187) becomes
    // (-224, 173).
    panel->SetPartPosition(1, D3DXVECTOR4(x - 640.0f, 360.0f - (187.0f + bannerOffset), 0.0f, 0.0f));
    panel->SetPartScaleX(40, fade, 0);
    // Updated after the position is computed, so the bonus shift starts on the next frame,
    // together with the shift of the rows in Frame.
    if (bonusState != bonusShown) {
        bonusShown = bonusState;
        ReplayComboPart(panel, 30, bonusState != 0 ? kComboPlayForward : kComboPlayBackward);
    }
}

// cHudComboDisplay::Frame: the display's step. In: the entries and points
// posted since the last frame, a tally request. State: the slots, digits,
// the tally and loop-sound words. Out: the rows and panel placed and
// shown, the tally result for the combo code's next request.
void cHudComboDisplay::Frame()
{
    // Cleared ahead of the early return so that LoopSoundUpdate stops a playing loop while the
    // display is hidden or skipped.
    loopRequested = 0;
    if (hidden != 0 || (GameFlags::Get(2) & kSkipFrameBit) != 0)
        return;
    if (bonusReplay != 0) {
        bonusReplay = 0;
        ReplayComboPart(panel, 10, kComboPlayForward);
    }
    if (tallyRequest >= 0) {
        tallyResult = TallyStep(tallyRequest);
        tallyRequest = -1;
    } else {
        tallyResult = -1;
    }
    if (multiplierChanged != 0) {
        multiplierChanged = 0;
        ReplayComboPart(panel, 300, kComboPlayForward);
        if (multiplierRose != 0 && LoopAllowed() != 0)
            SoundPlaySe("core", kRiseCue);
    }
    const float baseY = kBaseY + bannerOffset - (bonusShown != 0 ? 8.0f : 0.0f);
    const int layer = layerMode != 0 ? 0 : kLayer;
    const std::uint32_t mask = layerMode != 0 ? kAllButBit9 : kMask;
    bool anyShown = false;
    int anyBonus = 0;
    for (cHudComboEntry& e : entries) {
        // Comes before Place because a new row gets its element and base scale here.
        e.Update(layer, mask);
        if (e.IsPresent() == 0)
            continue;
        if (e.IsFinishing() == 0) {
            // The column grows upwards: with a base of 151, slot 2 lies at 151 - 72 = 79.
            // Finishing rows are not placed here since they move themselves in their own Frame.
            const float y = baseY - e.GetSlot() * kEntrySpacing - (e.GetKind() == 21 ? 2.0f : 0.0f);
            e.Place(kEntryX, y);
        } else if (e.IsCounted() != 0) {
            // Clearing the mark right after makes a finished row's value count once, though the
            // row stays for several more frames.
            points += e.GetValue();
            e.ClearCounted();
        }
        anyShown = true;
        anyBonus |= e.HasBonus();
        // Last in the loop because it may close the row and wipe the bonus flag read above.
        e.Frame();
    }
    bonusState = anyBonus;
    slotAccumulator = 0.0f;
    ShowPanel(baseY);
    // Takes effect on the next frame, since the panel has already been drawn, and a SetPoints call
    // before then shows it again.
    if (!anyShown)
        shown = 0;
    // Layer 29 fades with the player gauge's frame (its own fade and its
    // layer's).
    const cHudWork* gaugeFrame = HudPlayerGauge().GetFrame();
    if (const cIdWorkBase* part = gaugeFrame != nullptr ? gaugeFrame->GetPart(1) : nullptr) {
        layerAlpha = std::clamp(part->fadeAlpha * part->secondFade, 0.0f, 1.0f);
        IdWorkManager::CallOnNode(0, 2, kLayer, layerAlpha);
    }
    if (warmUp < kWarmUp)
        ++warmUp;
    if (loopActive != 0 && LoopAllowed() != 0)
        loopRequested = 1;
}
