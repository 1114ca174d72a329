/*
 * Turns requests posted during a frame into the bonus game's HUD elements. The setters mostly
 * store a value and a flag; Frame then creates whatever is absent, places it and clears the flags
 * it served, so markers and hits must be posted again to appear again. World points pass through
 * one replaceable projection function and then into centred HUD coordinates. The element pointers
 * are plain, so Forget has to be told when an element goes away, and Reset must close elements
 * before Start nulls the pointers.
 */
#include "ui/hud/cHudBonusGameDisplay.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "hw/app/GameFlags.h"
#include "ui/element/cHudWork.h"
#include "ui/hud/HudWorkHandle.h"
#include "ui/hud/cHudBonusPanels.h"

#include <algorithm>

namespace {
cHudBonusGameDisplay gBonusDisplay;
constexpr float kMarkerNear = 10.0f, kMarkerSpan = 60.0f;
constexpr float kHalfWidth = 640.0f, kHalfHeight = 360.0f;

// Without a current camera it answers 0 and leaves x and y untouched. The point's w is dropped
// before projecting.
int CameraScreenPoint(const D3DXVECTOR4& world, float* x, float* y)
{
    const cCameraBase* camera = CameraManager::GetCurrentCamera();
    if (camera == nullptr)
        return 0;
    D3DXVECTOR3 screen;
    camera->ProjectToScreen(&screen, D3DXVECTOR3(world.x, world.y, world.z));
    *x = screen.x;
    *y = screen.y;
    return 1;
}

// HudPointOf calls this without a null check, so it must always hold a function; SetScreenSource
// keeps that true by turning null into the camera projection.
cHudBonusGameDisplay::ScreenSource gScreenSource = CameraScreenPoint;

// A world point's place in the HUD's space, 32 above the projected point.
int HudPointOf(const D3DXVECTOR4& world, D3DXVECTOR4* out)
{
    // HUD space has its origin at the screen centre and y growing upward: pixel (740, 260) gives x
    // = 740 - 640 = 100 and y = 360 - 260 - 32 = 68. On failure out is not written.
    float x = 0.0f, y = 0.0f;
    if (gScreenSource(world, &x, &y) == 0)
        return 0;
    *out = D3DXVECTOR4(x - kHalfWidth, kHalfHeight - y - cHudBonusGameDisplay::kScreenRise, 0.0f, 1.0f);
    return 1;
}
} // namespace

void cHudBonusGameDisplay::SetScreenSource(ScreenSource source)
{
    gScreenSource = source != nullptr ? source : CameraScreenPoint;
}

cHudBonusGameDisplay& HudBonusGameDisplay()
{
    return gBonusDisplay;
}

// Only drops the pointers and zeroes the state; it closes nothing and leaves popups and marker
// slots alone. A highest of -1 lets the next SetAmmunition set a new peak, even one of 0.
void cHudBonusGameDisplay::Start()
{
    score = scoreSet = bars = barOffset = 0;
    highest = -1;
    barElement = scoreCounter = nullptr;
    crosshair = hint = resultPanel = endPanel = tally = message = nullptr;
    hitA = hitB = crosshairSet = introFrames = markerCount = 0;
}

void cHudBonusGameDisplay::Reset()
{
    for (cHudWork** w : {&barElement, &scoreCounter, &crosshair, &hint, &resultPanel, &endPanel, &tally, &message})
        HudCloseHeld(*w);
    ClearPopupsAndMarkers();
    Start();
}

// A null work forgets every element. Nothing is closed here, since the element is already going
// away; a popup slot whose pointer is cleared counts as free again for SpawnPopup.
void cHudBonusGameDisplay::Forget(const cHudWork* work)
{
    for (cHudWork** w : {&barElement, &scoreCounter, &crosshair, &hint, &resultPanel, &endPanel, &tally, &message})
        if (work == nullptr || work == *w)
            *w = nullptr;
    for (cPopup& p : popups)
        if (work == nullptr || work == p.element)
            p.element = nullptr;
    for (cMarkerSlot& m : markerSlots)
        m.digits.Forget(work);
}

void cHudBonusGameDisplay::ClearPopupsAndMarkers()
{
    for (cPopup& p : popups) {
        HudCloseHeld(p.element);
        p.age = 0;
    }
    for (cMarkerSlot& m : markerSlots) {
        // Release is called only on digit counters that were initialised, which StepMarkers does
        // on a slot's first use.
        if (m.digits.IsInitialised() != 0)
            m.digits.Release();
        m.age = m.active = 0;
    }
}

// Takes the first free slot; when all 64 are in use the request is dropped. Point A popups show
// the number 10, point B popups hide part 20 and show a picture on part 10 instead.
void cHudBonusGameDisplay::SpawnPopup(const D3DXVECTOR4& at, int pointB)
{
    for (cPopup& p : popups) {
        if (p.element != nullptr)
            continue;
        p.element = CreateWork(kPopupId, HudWorkManager::kPriorityDefault);
        // The slot's element is still null after a failed creation, so the slot stays free.
        if (p.element == nullptr)
            return;
        p.position = at;
        p.age = 0;
        if (pointB != 0) {
            p.element->SetPartVisible(20, 0, 1);
            p.element->SetPartCell(10, kPopupBCell, 1, 0);
        } else {
            p.element->ShowNumber(kPopupPoints, 0, 21, 22, 23);
        }
        return;
    }
}

// The stored position is a world point, so it is projected anew on each call to follow the camera.
// A popup whose point cannot be placed keeps its last position.
void cHudBonusGameDisplay::PlacePopups()
{
    for (cPopup& p : popups) {
        D3DXVECTOR4 at;
        if (p.element != nullptr && HudPointOf(p.position, &at) != 0)
            p.element->SetPartPosition(1, at);
    }
}

void cHudBonusGameDisplay::StepPopups()
{
    for (cPopup& p : popups) {
        if (p.element == nullptr)
            continue;
        ++p.age;
        // Tested for equality so that the fade starts once, at age 89; the popup is closed at age
        // 180, whether or not the fade is over.
        if (p.age == kPopupFadeAge)
            p.element->FadeOut(kPopupFade);
        if (p.age >= kPopupCloseAge)
            HudCloseHeld(p.element);
    }
    PlacePopups();
}

// Slot i shows the i-th marker posted this frame; a slot not posted for
// two frames lets its digits go.
void cHudBonusGameDisplay::StepMarkers()
{
    for (int i = 0; i < kMarkers; ++i) {
        cMarkerSlot& slot = markerSlots[i];
        if (i >= markerCount) {
            // The first frame without a posting raises age to 1 and keeps the digits, the second
            // reaches kMarkerLife and releases them. Slots follow posting order, so a marker may
            // change slot when an earlier one is no longer posted.
            if (slot.active != 0 && ++slot.age >= kMarkerLife) {
                slot.digits.Release();
                slot.active = 0;
            }
            continue;
        }
        const cMarker& m = markers[i];
        if (slot.digits.IsInitialised() == 0)
            slot.digits.Init();
        slot.active = 1;
        slot.age = 0;
        slot.digits.SetValue(static_cast<std::uint32_t>(std::max(m.value, 0)), -1);
        D3DXVECTOR4 at;
        if (HudPointOf(m.position, &at) == 0) {
            // The slot stays active with age 0, so its digits only need showing again once the
            // point can be placed.
            slot.digits.SetVisible(0);
            continue;
        }
        slot.digits.SetVisible(1);
        // For value 50, alpha 1 and distance 40 the scale is 2.75, the digits are drawn at 0.8 x
        // 2.75 = 2.2, the rise is 90 and the alpha 0.5.
        const float s = MarkerScale(m.value, m.distance);
        at.y += MarkerRise(m.distance);
        slot.digits.SetScale(D3DXVECTOR4(0.8f * s, 0.8f * s, s, s));
        slot.digits.SetSpacingScale(s);
        slot.digits.SetPosition(at);
        const float alpha = MarkerAlpha(m.alpha, m.distance);
        for (int d = 0; d < cHudDigitCounter::kDigits; ++d)
            if (cHudWork* digit = slot.digits.GetDigit(d))
                digit->SetPartAlpha(cHudDigitCounter::kDigitPart, alpha);
    }
}

void cHudBonusGameDisplay::SetCrosshair(float x, float y)
{
    crosshairX = x;
    crosshairY = y;
    crosshairSet = 1;
}

void cHudBonusGameDisplay::HitA(const D3DXVECTOR4& point)
{
    pointA = point;
    hitA = 1;
}

void cHudBonusGameDisplay::HitB(const D3DXVECTOR4& point)
{
    pointB = point;
    // The order of calls matters: B is raised only if HitA came earlier in the same frame, because
    // Frame clears hitA.
    if (hitA != 0)
        pointB.y += kPointBRise;
    hitB = 1;
}

int cHudBonusGameDisplay::AddHitMarker(int value, const D3DXVECTOR4& position, float alpha, float distance)
{
    if (markerCount < kMarkers)
        markers[markerCount++] = cMarker{position, value, alpha, distance};
    return value;
}

void cHudBonusGameDisplay::ShowResult()
{
    if (resultPanel == nullptr)
        resultPanel = CreateWork(kResultId, HudWorkManager::kPriorityDefault);
    // With the result panel held, Frame makes neither of these again; score and crosshair requests
    // posted meanwhile stay pending.
    HudCloseHeld(scoreCounter);
    HudCloseHeld(crosshair);
}

void cHudBonusGameDisplay::ShowEndPanel()
{
    if (endPanel == nullptr)
        endPanel = CreateWork(kEndPanelId, HudWorkManager::kPriorityDefault);
}

void cHudBonusGameDisplay::ShowTally(int a, int b, float c, float d)
{
    if (tally == nullptr)
        tally = CreateWork(kTallyId, HudWorkManager::kPriorityDefault);
    // The cast gives null both for a failed creation and for an element of another type, so the
    // numbers are then skipped.
    if (auto* panel = dynamic_cast<cHudBonusTally*>(tally)) {
        panel->ShowPair1(a, c);
        panel->ShowPair2(b, d);
    }
}

void cHudBonusGameDisplay::CloseTally()
{
    HudCloseHeld(tally);
}

void cHudBonusGameDisplay::OpenMessage()
{
    if (message == nullptr)
        message = CreateWork(kMessageId, kMessagePriority);
}

// Answers 0 when no message is open, so a caller waiting for the end must open one first.
int cHudBonusGameDisplay::IsMessageFinished() const
{
    const auto* panel = dynamic_cast<const cHudBonusMessage*>(message);
    return panel != nullptr ? panel->IsFinished() : 0;
}

void cHudBonusGameDisplay::PlayMessageOut()
{
    if (message != nullptr)
        message->PlayAll(cHudWork::kPlayReverse);
}

void cHudBonusGameDisplay::FadeOutCrosshair()
{
    if (crosshair != nullptr)
        crosshair->FadeOut(kCrosshairFade);
}

void cHudBonusGameDisplay::ReplayCrosshair()
{
    if (crosshair != nullptr && crosshair->GetPartFade(1) >= 1.0f)
        crosshair->PlayAll(cHudWork::kPlay);
}

void cHudBonusGameDisplay::PlayOutCrosshair()
{
    if (crosshair != nullptr)
        crosshair->PlayAll(cHudWork::kPlayReverse);
}

int cHudBonusGameDisplay::IsPlaying(const cHudWork* work)
{
    return work != nullptr && work->IsGroupFinished() == 0 ? 1 : 0;
}

void cHudBonusGameDisplay::SetAmmunition(int n)
{
    bars = std::clamp(n, 0, kMaxBars);
    // The offset follows the highest count since Start, not the current one, so the row does not
    // shift as ammunition is spent. With 10 and later 6 the offset stays int(31 x 0.5) = 15, and
    // the six bars are parts 135 to 140. At the maximum of 33 the offset is 4, which keeps the
    // last index within the 41 slots.
    highest = std::min(std::max(highest, bars), kMaxBars);
    barOffset = static_cast<int>(static_cast<float>(kBarSlots - highest) * 0.5f);
}

// Frame draws no bars until this has made the element; SetAmmunition alone only stores the counts.
void cHudBonusGameDisplay::ShowBars()
{
    if (barElement == nullptr)
        barElement = CreateWork(kBarId, HudWorkManager::kPriorityDefault);
    HudCloseHeld(endPanel);
    if (barElement != nullptr)
        barElement->PlayPart(110, cHudWork::kPause, 1);
}

float cHudBonusGameDisplay::MarkerScale(int value, float distance)
{
    float s = value > 90 ? 3.0f : value <= 40 ? 2.0f : 2.5f;
    // At distance 70 the growth is the full 0.5, and it goes on beyond that.
    if (distance > kMarkerNear)
        s += (distance - kMarkerNear) / kMarkerSpan * 0.5f;
    return s;
}

float cHudBonusGameDisplay::MarkerAlpha(float alpha, float distance)
{
    if (distance <= kMarkerNear)
        return alpha;
    // Falls linearly from the given alpha at distance 10 to 0 at 70; the max keeps it from going
    // negative farther out.
    return std::max((1.0f - (distance - kMarkerNear) / kMarkerSpan) * alpha, 0.0f);
}

float cHudBonusGameDisplay::MarkerRise(float distance)
{
    return distance > kMarkerNear ? (distance - kMarkerNear) * 3.0f : 0.0f;
}

void cHudBonusGameDisplay::Frame()
{
    // A crosshair whose animation has ended is closed before requests are looked at. This is also
    // what removes it after PlayOutCrosshair.
    if (crosshair != nullptr && crosshair->IsGroupFinished() != 0)
        HudCloseHeld(crosshair);
    // Counts only frames with both the flag bit set and a crosshair present; IsIntroOver turns
    // true at the 87th.
    if ((GameFlags::Get(2) & kIntroBit) != 0 && crosshair != nullptr)
        ++introFrames;
    // Popups are made before StepPopups so that they are placed in the same frame; they therefore
    // end that frame with age 1.
    if (hitA != 0)
        SpawnPopup(pointA, 0);
    if (hitB != 0)
        SpawnPopup(pointB, 1);
    hitA = hitB = 0;
    StepMarkers();
    // The count may be cleared only after StepMarkers has read the postings.
    markerCount = 0;
    StepPopups();
    if (resultPanel == nullptr && crosshairSet != 0) {
        if (crosshair == nullptr) {
            crosshair = CreateWork(kCrosshairId, HudWorkManager::kPriorityDefault);
            // Played in: its out-animation (mode 4) would end it at once.
            if (crosshair != nullptr)
                crosshair->PlayAll(cHudWork::kPlay);
        }
        if (crosshair != nullptr)
            crosshair->SetPartPosition(1, D3DXVECTOR4(crosshairX - 640.0f, 360.0f - crosshairY, 0, 1));
        if (hint == nullptr)
            hint = CreateWork(kHintId, HudWorkManager::kPriorityDefault);
        crosshairSet = 0;
    }
    if (scoreSet != 0 && resultPanel == nullptr) {
        if (scoreCounter == nullptr)
            scoreCounter = CreateWork(kScoreId, HudWorkManager::kPriorityDefault);
        if (scoreCounter != nullptr)
            scoreCounter->ShowNumber(static_cast<std::uint32_t>(std::clamp(score, 0, kMaxScore)), 0, 13, 12, 11);
        scoreSet = 0;
    }
    // Everything below needs the bar element, so steps that must run without bars belong above
    // this return.
    if (barElement == nullptr)
        return;
    barElement->PlayPart(110, barElement->IsPartPlaying(300, 0xFFFFFFFFu) != 0 ? cHudWork::kPlay : cHudWork::kPause,
                         1);
    // All slots are hidden first and the current bars shown after, so spent bars vanish without a
    // record of the previous count.
    for (int i = 0; i < kBarSlots; ++i)
        barElement->SetPartVisible(kFirstBarPart + i, 0, 1);
    for (int i = 0; i < bars; ++i)
        barElement->SetPartVisible(kFirstBarPart + barOffset + i, 1, 1);
}
