/*
 * Five independent HUD elements, each advanced by its own Update through a state number or
 * counters kept between calls. The spinning pieces measure one update's rotation and replay it,
 * and the selector redraws its frame only when the choice changes. The others delay an alpha
 * change, switch between lamp parts while counting marker plays, and count the updates in which a
 * chosen part tests as finished. Timing is counted in updates, so calling Update more or less
 * often changes the speed.
 */
#include "ui/element/cHudIndicators.h"

#include "hw/math/HwAngle.h"
#include "ui/element/HudMenuInput.h"

#include <initializer_list>

// ---- cHudSpinPieces

int cHudSpinPieces::Start()
{
    PlayAll(kStop);
    PlayAll(kPlay);
    speed = 1.0f;
    return 1;
}

// States 0 and 1 let the parts play, 20 records their rotation, 21 takes
// the difference as each part's spin and pauses it, 22 turns them.
void cHudSpinPieces::Update()
{
    switch (GetState()) {
    case 0:
        SetStateQuiet(1);
        break;
    case 1:
        SetStateQuiet(20);
        break;
    case 20:
        // This sample and the one in state 21 are one update apart, so their difference is the
        // rotation per update.
        for (int i = 0; i < 6; ++i)
            rotation[i] = *GetPartCurrentRotation(kParts[i]);
        SetStateQuiet(21);
        break;
    case 21:
        for (int i = 0; i < 6; ++i) {
            const D3DXVECTOR4 now = *GetPartCurrentRotation(kParts[i]);
            // Angles of 0.10 and then 0.13 give a spin of 0.03. Pausing the part afterwards leaves
            // state 22 as the one that turns it.
            spin[i] = D3DXVECTOR4(now.x - rotation[i].x, now.y - rotation[i].y, now.z - rotation[i].z, 0.0f);
            rotation[i] = now;
            PlayPart(kParts[i], kPause, 0);
        }
        SetStateQuiet(22);
        break;
    case 22: {
        // Only the upper end is limited, so a negative speed turns the parts backwards. A spin of
        // 0.03 at speed 2 adds 0.06 per update, and wrapping stops the sums from growing without
        // end.
        const float s = speed > kMaxSpeed ? kMaxSpeed : speed;
        for (int i = 0; i < 6; ++i) {
            rotation[i].x = WrapAngle(rotation[i].x + spin[i].x * s);
            rotation[i].y = WrapAngle(rotation[i].y + spin[i].y * s);
            rotation[i].z = WrapAngle(rotation[i].z + spin[i].z * s);
            SetPartRotation(kParts[i], rotation[i]);
        }
        break;
    }
    default:
        break;
    }
}

// x is a factor on a size of 292 in both directions: 0.5 gives 146.
void cHudSpinPieces::SetPiecesScale(float x)
{
    for (int part : kParts)
        SetPartScale(part, D3DXVECTOR4(292.0f * x, 292.0f * x, 1.0f, 1.0f));
}

// ---- cHudTwoWaySelector

int cHudTwoWaySelector::Start()
{
    PlayAll(kStop);
    PlayAll(kPlay);
    flashRunning = flashFrame = 0;
    selection = 0;
    // -1 equals neither choice, so the first Update places the frame even though the selection is
    // still 0.
    shownSelection = -1;
    return 1;
}

void cHudTwoWaySelector::Update()
{
    using namespace HudMenuInput;
    const std::uint32_t held = HudMenuTriggerAlt;
    // Decide is ignored while the flash runs, so it cannot restart it. Cancel stops the counter
    // but leaves the flash parts as they are.
    if (flashRunning == 0 && (held & kDecide) != 0) {
        flashRunning = 1;
        flashFrame = 0;
    } else if (flashRunning != 0 && (held & kCancelA) != 0) {
        flashRunning = 0;
    }
    if (flashRunning != 0) {
        // The counter is compared before it is incremented and passes each value once, so each of
        // the three steps happens once per flash.
        if (flashFrame == 0) {
            ShowPartAsAll(kFlash, kFlashSource, kPlay, 1, 0);
            PlayPart(kFlash, kPlay, 1);
        } else if (flashFrame == kFlashPauseFrame) {
            PlayPart(kFlash, kPause, 1);
        } else if (flashFrame == kFlashFadeFrame) {
            FadeOut(0.05f);
        }
        ++flashFrame;
    }
    if ((held & (kUp | kUpRepeat)) != 0)
        selection = 1;
    // Tested after up, so down wins when both are set.
    if ((held & (kDown | kDownRepeat)) != 0)
        selection = 0;
    // Past this point the frame is restarted, which must not happen on each update with an
    // unchanged choice.
    if (selection == shownSelection)
        return;
    shownSelection = selection;
    const int chosen = selection == 0 ? kItem0 : kItem1;
    const D3DXVECTOR4 at = GetPartBasePosition(chosen);
    SetPartPosition(kFrame, at);
    PlayPart(kFrame, kStop, 1);
    PlayPart(kFrame, kPlay, 1);
    SetPartCell(kFrameShape, GetPartCell(chosen), 1, 0);
    // Half of the item's width plus 22: a width of 200 puts the marks 111 to either side of the
    // item's x. Their y stays at the base position.
    const float half = 0.5f * (GetPartBaseScale(chosen).x + 22.0f);
    D3DXVECTOR4 left = GetPartBasePosition(kMarkLeft), right = GetPartBasePosition(kMarkRight);
    left.x = at.x - half;
    right.x = at.x + half;
    SetPartPosition(kMarkLeft, left);
    SetPartPosition(kMarkRight, right);
}

// ---- cHudAlphaHold

int cHudAlphaHold::Start()
{
    storedAlpha = 1.0f;
    frames = 0;
    PlayAll(kStop);
    PlayAll(kPlay);
    return 1;
}

void cHudAlphaHold::Update()
{
    // The first Update after Start leaves the alpha alone; from the second on, a stored 1.0 is set
    // as 0.985.
    if (frames++ > 0)
        SetAlpha(kHold * storedAlpha);
}

// ---- cHudModeLamp

int cHudModeLamp::Start()
{
    markerRunning = markerCount = 0;
    lamp = 103;
    return cHudWork::Start();
}

void cHudModeLamp::Update()
{
    cHudWork::Update();
    if (markerRunning == 0)
        return;
    // The count rises only on updates where the test succeeds, and the eleventh success ends the
    // run.
    if (TestPart(kMarkerPart, HudTrackBits::kAlpha, 0) != 0 && ++markerCount > kMarkerPlays)
        markerRunning = 0;
}

void cHudModeLamp::SetMode(int mode)
{
    // Mode 0 lights 104, mode 2 lights 102 and any other value 103, so one of the three parts is
    // visible afterwards.
    lamp = mode == 0 ? 104 : (mode == 2 ? 102 : 103);
    for (int part : {102, 103, 104})
        SetPartVisible(part, part == lamp ? 1 : 0, 1);
}

// ---- cHudPartTracker

int cHudPartTracker::Start()
{
    savedColour = GetPartBaseColor(1);
    // Has to come before selected is cleared, as it depends on the part chosen before the restart.
    if (selected == 10)
        ResetPartColor(10);
    selected = 0;
    finishedFrames = followerCount = 0;
    return cHudWork::Start();
}

void cHudPartTracker::Close()
{
    // An element handed over with SetFollower is closed here too, so its giver must not go on
    // using it.
    if (follower != nullptr) {
        follower->Close();
        follower = nullptr;
    }
    cHudWork::Close();
}

void cHudPartTracker::Update()
{
    // The follower's countdown runs only outside state 1, and the 101st such update closes it.
    if (GetState() != 1) {
        if (follower != nullptr && ++followerCount > kFollowerFrames) {
            follower->Close();
            follower = nullptr;
        }
        return;
    }
    // Counts the updates for which the part tests as finished, not the times it finishes.
    if (TestPart(selected, HudTrackBits::kAll, 0) != 0)
        ++finishedFrames;
}
