#include "ui/hud/cHudBonusGameDisplay.h"

#include "ui/element/cHudWork.h"

#include <algorithm>

namespace {
cHudBonusGameDisplay gBonusDisplay;
constexpr float kMarkerNear = 10.0f, kMarkerSpan = 60.0f;
} // namespace

cHudBonusGameDisplay& HudBonusGameDisplay()
{
    return gBonusDisplay;
}

void cHudBonusGameDisplay::Start()
{
    score = scoreSet = bars = barOffset = 0;
    highest = -1;
    barElement = scoreCounter = nullptr;
}

void cHudBonusGameDisplay::Reset()
{
    HudCloseHeld(barElement);
    HudCloseHeld(scoreCounter);
    Start();
}

void cHudBonusGameDisplay::Forget(const cHudWork* work)
{
    if (work == nullptr || work == barElement)
        barElement = nullptr;
    if (work == nullptr || work == scoreCounter)
        scoreCounter = nullptr;
}

void cHudBonusGameDisplay::SetAmmunition(int n)
{
    bars = std::clamp(n, 0, kMaxBars);
    highest = std::min(std::max(highest, bars), kMaxBars);
    barOffset = static_cast<int>(static_cast<float>(kBarSlots - highest) * 0.5f);
}

void cHudBonusGameDisplay::ShowBars()
{
    if (barElement == nullptr)
        barElement = CreateWork(kBarId, HudWorkManager::kPriorityDefault);
    if (barElement != nullptr)
        barElement->PlayPart(110, cHudWork::kPause, 1);
}

float cHudBonusGameDisplay::MarkerScale(int value, float distance)
{
    float s = value > 90 ? 3.0f : value <= 40 ? 2.0f : 2.5f;
    if (distance > kMarkerNear)
        s += (distance - kMarkerNear) / kMarkerSpan * 0.5f;
    return s;
}

float cHudBonusGameDisplay::MarkerAlpha(float alpha, float distance)
{
    if (distance <= kMarkerNear)
        return alpha;
    return std::max((1.0f - (distance - kMarkerNear) / kMarkerSpan) * alpha, 0.0f);
}

float cHudBonusGameDisplay::MarkerRise(float distance)
{
    return distance > kMarkerNear ? (distance - kMarkerNear) * 3.0f : 0.0f;
}

void cHudBonusGameDisplay::Frame()
{
    if (scoreSet != 0) {
        if (scoreCounter == nullptr)
            scoreCounter = CreateWork(kScoreId, HudWorkManager::kPriorityDefault);
        if (scoreCounter != nullptr)
            scoreCounter->ShowNumber(static_cast<std::uint32_t>(std::clamp(score, 0, kMaxScore)), 0, 13, 12, 11);
        scoreSet = 0;
    }
    if (barElement == nullptr)
        return;
    barElement->PlayPart(110, barElement->IsPartPlaying(300, 0xFFFFFFFFu) != 0 ? cHudWork::kPlay : cHudWork::kPause,
                         1);
    for (int i = 0; i < kBarSlots; ++i)
        barElement->SetPartVisible(kFirstBarPart + i, 0, 1);
    for (int i = 0; i < bars; ++i)
        barElement->SetPartVisible(kFirstBarPart + barOffset + i, 1, 1);
}
