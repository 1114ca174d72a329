/*
 * Counts a time towards a target and shows it as six digits and a turning hand. Frame is empty, so
 * the count moves only when Set is called, one step a call. Set takes its arguments only while no
 * dial is held; after that it works from the stored shown, target and step until Close or Forget
 * drops the dial.
 */
#include "ui/hud/cHudTimeDial.h"

#include "sound/SoundApi.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudWork.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr char kTimeDialBank[] = "rb00";
constexpr int kTimeDialFirstDigit = 15, kTimeDialDigits = 6, kTimeDialHand = 301;
constexpr int kTimeDialPlayForward = 0, kTimeDialPlayRewind = 3;

cHudWork* MakeTimeDialWork(std::uint32_t id, const D3DXVECTOR4& base)
{
    cHudWork* w = HudWorkManager::Create(id, HudWorkManager::kPriorityDefault, cHudTimeDial::kSlot);
    if (w != nullptr) {
        w->SetPartPosition(1, base + w->GetPartBasePosition(1));
        w->SetDisplayMask(cHudTimeDial::kMask);
    }
    return w;
}

} // namespace

std::uint32_t cHudTimeDial::Hundredths(float frames)
{
    // Sixty frames make 100 hundredths. The added 0.1 keeps the truncation from losing one to
    // float error: 3 frames give about 5.1, so 5. Negative results become 0 because converting
    // them to unsigned is undefined.
    const float h = frames * 1.6666666f + 0.1f;
    return h > 0.0f ? static_cast<std::uint32_t>(h) : 0u;
}

void cHudTimeDial::Start()
{
    Close();
    base = D3DXVECTOR4(0.0f, -106.0f, 0.0f, 1.0f);
}

void cHudTimeDial::Close()
{
    for (cHudWork** w : {&dial, &pop}) {
        if (*w != nullptr)
            (*w)->Close();
        *w = nullptr;
    }
    shown = target = step = 0.0f;
    lastValue = -1;
    shownNumber = 0;
    angle = 0.0f;
}

void cHudTimeDial::Forget(const cHudWork* work)
{
    for (cHudWork** w : {&dial, &pop}) {
        if (work == nullptr || *w == work)
            *w = nullptr;
    }
}

// cHudTimeDial::Set: In: the time reached and the time it counts to. State:
// the shown time and its step. Out: the dial made, counting 30 frames to
// the target, its digits and hand; the jump cue for a new value.
void cHudTimeDial::Set(float value, float t)
{
    if (dial == nullptr) {
        shown = value;
        target = t;
        step = 0.0f;
        const int v = static_cast<int>(value);
        // The value -1 means none seen yet, so the first one is silent. lastValue moves only on a
        // jump: from 100, 160 changes nothing, while 161 plays the cue.
        if (lastValue == -1 || std::abs(v - lastValue) > kJumpFrames) {
            if (lastValue != -1)
                SoundPlaySe(kTimeDialBank, kJumpCue);
            lastValue = v;
        }
    } else {
        if (step == 0.0f)
            step = (target - shown) / kCountFrames;
        // The sign of the step picks the limit, so the count can't pass its target either way.
        // From 0 to 90 the step is 3.
        shown = step >= 0.0f ? std::min(shown + step, target) : std::max(shown + step, target);
        if (dial->IsGroupFinished() != 0) {
            dial->Close();
            dial = nullptr;
        }
    }
    if (dial == nullptr) {
        dial = MakeTimeDialWork(kDialId, base);
        if (dial == nullptr)
            return;
        dial->SetPartVisible(102, 0, 1);
        dial->SetPartVisible(103, 0, 1);
    }
    shownNumber = Hundredths(shown);
    std::uint32_t n = shownNumber;
    // Digits go in from the lowest, right to left: 1234 puts 4 in part 15 and 1 in part 12, with
    // zeros in 11 and 10.
    for (int i = 0; i < kTimeDialDigits; ++i, n /= 10)
        dial->SetPartCell(kTimeDialFirstDigit - i, static_cast<int>(n % 10), 1, 0);
    dial->PlayPart(kTimeDialHand, kTimeDialPlayRewind, 1);
    dial->PlayPart(kTimeDialHand, kTimeDialPlayForward, 1);
    // The hand shows the part still to count: 75 of 300 leaves 0.75, or 270 degrees. A zero target
    // would divide by zero, so it gives 0.
    const float left = target != 0.0f ? std::clamp(1.0f - shown / target, 0.0f, 1.0f) : 0.0f;
    angle = left * 360.0f;
    dial->SetPartRotation(kTimeDialHand, D3DXVECTOR4(0, 0, angle * std::numbers::pi_v<float> / 180.0f, 0));
}

void cHudTimeDial::Pop()
{
    if (pop != nullptr)
        return;
    pop = MakeTimeDialWork(kPopId, base);
    SoundPlaySe(kTimeDialBank, kPopCue);
}
