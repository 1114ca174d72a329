/*
 * Keeps a stored position of -1, 0 or 1 and slides two parts toward its x while the chosen label
 * blinks out and the other labels fade in. SetPosition changes the state at once and restarts the
 * blink; Update only reads the position, so the picture catches up over the next frames. Start
 * runs Activate, which starts the cue and the opening. loopOn records whether the loop cue was
 * started, so it is stopped only when it was.
 */
#include "ui/menu/cTitleSwitchPanel.h"

#include "sound/SoundApi.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kFramePart = 1, kValuePart = 2, kArrowCellPart = 100, kLeftArrowPart = 101, kRightArrowPart = 102;
constexpr int kSliderPart = 200, kMarkerPart = 201;
constexpr float kSliderStep = 200.0f, kMarkerStep = 50.0f;
constexpr float kLabelFadeStep = 0.1f;
constexpr float kCloseFrameCap = 32.0f;

// x moved toward target by at most step.
float Approach(float x, float target, float step)
{
    if (x < target)
        return std::min(x + step, target);
    return std::max(x - step, target);
}

void SlidePart(cHudWork* work, int part, float target, float step)
{
    D3DXVECTOR4 p = work->GetPartBasePosition(part);
    p.x = Approach(p.x, target, step);
    work->SetPartPosition(part, p);
}

} // namespace

float cTitleSwitchPanel::BlinkAlpha(int counter)
{
    if (counter < 6)
        return 1.0f;
    if (counter >= kBlinkEnd)
        return 0.0f;
    // Counters 6 to 9 give 1, 0, 1, 0, so the label flickers before it stays dark from 10 on.
    return ((counter - 5) & 1) != 0 ? 1.0f : 0.0f;
}

int cTitleSwitchPanel::Start()
{
    const int ok = cHudWork::Start();
    // Cleared before Activate, which starts the cue and plays the opening only when these are 0.
    shown = 0;
    loopOn = 0;
    dimmed = 0;
    Activate();
    return ok;
}

void cTitleSwitchPanel::SetPosition(int a)
{
    const int n = -std::clamp(a, -1, 1);
    if (n == position)
        return;
    if (position < n) {
        PlayPart(kMarkerPart, kPlay, 1);
        movingLeft = 1;
    } else {
        PlayPart(kMarkerPart, kPlayReverse, 1);
        movingLeft = 0;
    }
    position = n;
    // n of 1, 0 and -1 gives cell 1, 2 and 3.
    SetPartCell(kArrowCellPart, 2 - n, 1, 0);
    SetPartVisible(kLeftArrowPart, n != 1 ? 1 : 0, 1);
    SetPartVisible(kRightArrowPart, n != -1 ? 1 : 0, 1);
    blink = 0;
}

void cTitleSwitchPanel::MoveRight()
{
    int a = position + 1;
    if (IsTwo() != 0 && a == 0)
        a = 1;
    SetPosition(a);
}

void cTitleSwitchPanel::MoveLeft()
{
    if (IsTwo() != 0 && position == 1)
        SetPosition(-1);
    else
        SetPosition(position - 1);
}

void cTitleSwitchPanel::Update()
{
    cHudWork::Update();
    // With two positions, 1 rests at x 0 and -1 at -844.8; with three, 1 rests at 844.8.
    const int s = IsTwo() != 0 && position == 1 ? 0 : position;
    const float x = kSlotWidth * static_cast<float>(s);
    SlidePart(this, kSliderPart, x, kSliderStep);
    SlidePart(this, kMarkerPart, x, kMarkerStep);
    for (int i = -1; i <= 1; ++i) {
        if (IsTwo() != 0 && i == 0)
            continue;
        const int label = 21 - 10 * i;
        if (i == position) {
            SetPartAlpha(label, BlinkAlpha(blink));
        } else {
            SetPartAlpha(label, std::min(1.0f, GetPartAlpha(label) + kLabelFadeStep));
        }
    }
    if (blink < kBlinkEnd)
        ++blink;
}

void cTitleSwitchPanel::Activate()
{
    if (loopOn == 0) {
        SoundPlaySe("core", kLoopCue);
        loopOn = 1;
    } else {
        SetSoundDimmed(0);
    }
    if (shown == 0) {
        SetPartTrackFrame(kFramePart, 1.0f, HudTrackBits::kAll, 0);
        PlayPart(kFramePart, kPlay, 1);
        movingLeft = 0;
        // SetPosition returns early on an unchanged position, so -1 is set first to make the call
        // for 0 run in full. It then plays the marker forward and leaves movingLeft at 1.
        position = -1;
        blink = 0;
        SetPosition(0);
    }
    shown = 1;
}

void cTitleSwitchPanel::SetSoundOn(int on)
{
    if (on != 0) {
        if (loopOn == 0)
            SoundPlaySe("core", kLoopCue);
        loopOn = 1;
    } else {
        if (loopOn != 0)
            SoundStopCue("core", kLoopCue, kLoopStopFrames);
        loopOn = 0;
    }
}

void cTitleSwitchPanel::SetSoundDimmed(int on)
{
    dimmed = on != 0 ? 1 : 0;
    if (loopOn != 0)
        SoundFadeCue("core", kLoopCue, on != 0 ? 0.5f : 1.0f, 1.0f, kSoundRampFromCurrent);
}

void cTitleSwitchPanel::ReplayHighlight()
{
    const int part = 22 - 10 * position;
    PlayPart(part, kStop, 1);
    PlayPart(part, kPlay, 1);
}

void cTitleSwitchPanel::CloseEffect()
{
    // The reverse run starts from where part 2's scale track stands, but from no later than frame
    // 32.
    const float frame = std::min(GetPartTrackFrame(kValuePart, HudTrackBits::kScale), kCloseFrameCap);
    SetPartTrackFrame(kFramePart, frame, HudTrackBits::kAll, 0);
    PlayPart(kFramePart, kPlayReverse, 1);
    PlayPart(kMarkerPart, movingLeft != 0 ? kPlay : kPlayReverse, 1);
    // At this count BlinkAlpha gives 0 and Update stops counting, so the selected label stays
    // dark.
    blink = kBlinkEnd;
    if (loopOn != 0) {
        loopOn = 0;
        dimmed = 0;
        SoundStopCue("core", kLoopCue, kLoopStopFrames);
    }
}

void cTitleSwitchPanel::OnClose()
{
    if (loopOn != 0)
        SoundStopCue("core", kLoopCue, kLoopStopFrames);
    loopOn = 0;
}
