/*
 * Shows a fill ratio as eight steps with rising and falling cues, then plays a one-time
 * completion. SetFill changes the steps when the owner feeds it, while Update runs the frame-based
 * work: the opening delay, the phases, the accent parts and the closing countdown. SetFill ignores
 * values during the opening delay and once closing has begun. SetCompletion and SetPosition need
 * to come before the last step, because ShowCompletion reads the flags and the anchor when it
 * creates its children.
 */
#include "ui/hud/cHudChargeMeter.h"

#include "ui/hud/HudCueLog.h"
#include "ui/hud/HudWorkOps.h"
#include "ui/hud/cHudDirectionPrompt.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {
constexpr float kMeterFadeRate = 0.05f;
constexpr int kMeterSettleFrames = 10;
constexpr int kMeterAccentCap = 100;
} // namespace

int cHudChargeFlash::BlinkInterval(float value)
{
    static constexpr float kBounds[7] = {0.11f, 0.22f, 0.33f, 0.44f, 0.55f, 0.66f, 0.77f};
    // The first bound above the value picks the interval: 0.5 is below 0.55 at index 4, giving 120
    // - 60 = 60. From 0.77 up the result is 15.
    for (int i = 0; i < 7; ++i) {
        if (value < kBounds[i])
            return 120 - 15 * i;
    }
    return 15;
}

int cHudChargeFlash::Start()
{
    HudReplay(this, 1, 1);
    SetPriorityOffset(-1);
    return 1;
}

void cHudChargeFlash::Update()
{
    blinkInterval = BlinkInterval(fill);
    SetPartWord(1, blinkInterval);
}

int cHudChargeMeter::Start()
{
    layoutPosition = GetPartBasePosition(1);
    PlayAll(kStop);
    for (int step = 1; step < kSteps; ++step)
        SetPartVisible(kFirstStepPart + step, 0, 1);
    flash = dynamic_cast<cHudChargeFlash*>(CreateChild(kFlashId, GetPriority()));
    openFrames = shownSteps = previousSteps = phase = settle = accentFrames = 0;
    fill = 0.0f;
    closing = fullCuePlayed = completed = 0;
    closingFrames = 0.0f;
    return 1;
}

void cHudChargeMeter::Update()
{
    // Closing stops all other animation here; only the countdown to Close runs.
    if (closing != 0) {
        closingFrames -= 1.0f;
        if (closingFrames <= 0.0f)
            Close();
        return;
    }
    if (openFrames < kOpenFrames) {
        ++openFrames;
        return;
    }
    // The counter moves past kOpenFrames here, so part 100 starts once only.
    if (openFrames == kOpenFrames) {
        ++openFrames;
        PlayPart(100, kPlay, 1);
    }
    // The else chain allows one phase change per frame, even if the fill jumps straight to full.
    // The settle counter runs only in phase 5 with all eight steps shown, and its tenth frame
    // plays part 1.
    if (phase == 0) {
        phase = 1;
    } else if (phase == 1 && shownSteps > 5) {
        phase = 4;
    } else if (phase == 4 && shownSteps > 6) {
        phase = 5;
    } else if (phase == 5 && shownSteps >= kSteps && ++settle >= kMeterSettleFrames) {
        PlayPart(1, kPlay, 0);
        phase = 6;
    }
    PlayPart(120, kPlay, 1);
    // The track frame is set from the fill, so part 120 follows the value instead of time: a fill
    // of 0.5 puts it halfway to its end frame.
    SetPartTrackFrame(120, std::min(fill, 1.0f) * GetPartEndFrame(120, 0), HudTrackBits::kAll, 1);
    if (phase >= 4 && accent != 0 && accentFrames < kMeterAccentCap) {
        ++accentFrames;
        // Accent frames 10, 20 and 30 start parts 201, 202 and 203.
        if (accentFrames == 10 || accentFrames == 20 || accentFrames == 30)
            PlayPart(200 + accentFrames / 10, kPlay, 1);
    }
    if (flash != nullptr)
        flash->SetFill(fill);
}

void cHudChargeMeter::ShowStep(int step)
{
    const int part = kFirstStepPart + step;
    SetPartVisible(part, 1, 1);
    HudReplay(this, part, 1);
}

void cHudChargeMeter::SetFill(float value)
{
    if (openFrames < kOpenFrames || closing != 0)
        return;
    fill = std::clamp(value, 0.0f, 1.0f);
    // A fill of 0.5 gives floor(3.5) = 3, so steps 0 to 3 show and shownSteps becomes 4. Step 7
    // needs a fill of exactly 1.
    const int target = std::min(static_cast<int>(std::floor(fill * 7.0f)), kSteps - 1);
    if (fill <= 0.0f)
        SetPartVisible(kFirstStepPart + 1, 0, 1);
    // Starting at shownSteps limits the loop to newly reached steps; a steady fill plays no cue
    // again.
    for (int step = shownSteps; step <= target; ++step) {
        // A step whose part is still playing is not restarted, unless the centre completion is
        // set.
        if (IsPartPlaying(kFirstStepPart + step, 0xFFFFFFFFu) != 0 && completion[kCentre] == 0)
            continue;
        ShowStep(step);
        if (step < kSteps - 1) {
            HudPlayCue(this, kFirstStepCue + step);
        } else if (fullCuePlayed == 0) {
            fullCuePlayed = 1;
            HudPlayCue(this, kFullCue);
        }
        HudReplay(this, 121, 1);
    }
    // Only Start clears this flag, so falling back and filling up again does not repeat the
    // completion.
    if (target >= kSteps - 1 && completed == 0) {
        completed = 1;
        ShowCompletion();
    }
    shownSteps = target + 1;
    if (shownSteps < previousSteps) {
        // Falling from 7 shown steps to 4 hides steps 4 to 6 and plays cue 116. The cue follows
        // the old count, capped at 116 so that a drop never plays the full cue.
        for (int step = shownSteps; step < previousSteps; ++step)
            SetPartVisible(kFirstStepPart + step, 0, 1);
        if (shownSteps >= 2)
            HudPlayCue(this, kFirstStepCue + std::min(previousSteps, kDropCueCap - kFirstStepCue));
    }
    previousSteps = shownSteps;
}

void cHudChargeMeter::ShowCompletion()
{
    if (direction == nullptr) {
        direction = dynamic_cast<cHudDirectionPrompt*>(CreateChild(kDirectionId, GetPriority()));
        if (direction != nullptr) {
            direction->SetPartPosition(1, anchor);
            direction->SetLayerMask(meterLayer, displayMask);
            static constexpr int kCompletionDirections[4] = {cHudDirectionPrompt::kLeft, cHudDirectionPrompt::kUp,
                                                             cHudDirectionPrompt::kRight, cHudDirectionPrompt::kDown};
            // The first set flag wins, in enum order. The centre flag creates the child but shows
            // no arrow.
            for (int c = 0; c < kCompletions; ++c) {
                if (completion[c] == 0)
                    continue;
                if (c < kCentre)
                    direction->ShowDirection(kCompletionDirections[c]);
                break;
            }
        }
    }
    HudCloseHeld(flash);
    PlayPart(900, kPlay, 1);
    PlayPart(901, kPlay, 1);
    HudReplay(this, 2, 1);
    if (holdStyle != 0) {
        burst = CreateChild(kBurstId, GetPriority() + 1);
        if (burst != nullptr)
            burst->SetPartPosition(1, anchor);
        // The hold style hides the meter itself and leaves the burst on screen until the countdown
        // ends.
        SetAlpha(0.0f);
        closing = 1;
        closingFrames = static_cast<float>(kHoldCloseFrames);
    }
}

void cHudChargeMeter::Leave()
{
    // Returning while closing keeps a second call from restarting the countdown.
    if (holdStyle != 0 || closing != 0)
        return;
    if (fill < 1.0f) {
        Close();
        return;
    }
    FadeOut(kMeterFadeRate);
    closing = 1;
    closingFrames = static_cast<float>(kLeaveFrames);
}

void cHudChargeMeter::OnClose()
{
    HudCloseHeld(flash);
    HudCloseHeld(direction);
    HudCloseHeld(burst);
}

void cHudChargeMeter::SetLayerMask(int value, std::uint32_t mask)
{
    meterLayer = value;
    displayMask = mask;
    SetLayer(value);
    SetDisplayMask(mask);
    for (cHudWork* child : {static_cast<cHudWork*>(flash), static_cast<cHudWork*>(direction), burst}) {
        HudSetLayerMask(child, value, mask);
    }
}

void cHudChargeMeter::SetPosition(const D3DXVECTOR4& at)
{
    // The raw anchor is kept for the arrow and burst, which are created later and placed without
    // the layout offset.
    anchor = at;
    const D3DXVECTOR4 p(at.x + layoutPosition.x, at.y + layoutPosition.y, at.z + layoutPosition.z, 1.0f);
    SetPartPosition(1, p);
    if (flash != nullptr)
        flash->SetPartPosition(1, p);
}

void cHudChargeMeter::SetCompletion(const int flags[kCompletions], int hold)
{
    for (int c = 0; c < kCompletions; ++c)
        completion[c] = flags[c];
    holdStyle = hold;
}
