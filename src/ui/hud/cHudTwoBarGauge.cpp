/*
 * Runs one shared gauge whose two bars grow in from empty, with the second bar also driving a low
 * state. Values come either from a post left under a lock or from two objects handed to Open; both
 * go through Set, which creates the element on first use. Frame works in a fixed order: it takes
 * the post, honours a close request, refreshes from the objects and then draws. The lock keeps the
 * post's four fields together when another thread writes them.
 */
#include "ui/hud/cHudTwoBarGauge.h"

#include "obj/cGameObj.h"
#include "ui/element/cHudWork.h"
#include "ui/hud/HudFacade.h"
#include "ui/hud/HudPositionSlot.h"
#include "ui/hud/cHudPlayerGauge.h"
#include "ui/hud/HudWorkOps.h"

#include <algorithm>

namespace {
cHudTwoBarGauge gTwoBarGauge;
} // namespace

cHudTwoBarGauge& HudTwoBarGauge()
{
    return gTwoBarGauge;
}

// Values below 1 count as empty. Halfway through the appearance (0.5), 30 of 60 gives 0.5 * 30 /
// 60 = 0.25.
float cHudTwoBarGauge::Fill(float appearFactor, float value, int max)
{
    if (max <= 0 || value < 1.0f)
        return 0.0f;
    return appearFactor * value / static_cast<float>(max);
}

void cHudTwoBarGauge::Start()
{
    positionSlot = kSlot;
    element = nullptr;
    maximum = 0;
    a = b = appear = fillA = fillB = 0.0f;
    low = shown = 0;
    pulse = 0;
    visible = 1;
    closeRequest = 0;
    {
        const std::lock_guard<std::mutex> held(postLock);
        post = cPost{};
    }
    flags = 0;
    openMaximum = 0;
    objectA.Set(nullptr);
    objectB.Set(nullptr);
}

void cHudTwoBarGauge::Close()
{
    {
        const std::lock_guard<std::mutex> held(postLock);
        post.pending = 0;
    }
    closeRequest = 0;
    HudCloseHeld(element);
    HudClearTwoBarShown();
    shown = 0;
    openMaximum = 0;
    objectA.Set(nullptr);
    objectB.Set(nullptr);
}

void cHudTwoBarGauge::Post(int max, float valueA, float valueB)
{
    const std::lock_guard<std::mutex> held(postLock);
    post = cPost{1, max, valueA, valueB};
}

cHudTwoBarGauge::cPost cHudTwoBarGauge::PendingPost()
{
    const std::lock_guard<std::mutex> held(postLock);
    return post;
}

void cHudTwoBarGauge::Open(int max, cGameObj* object, cGameObj* other)
{
    openMaximum = max;
    objectA.Set(object);
    objectB.Set(other);
}

void cHudTwoBarGauge::Set(int max, float valueA, float valueB)
{
    if (max <= 0)
        return;
    if (element == nullptr) {
        element = CreateWork(kId, HudWorkManager::kPriorityDefault);
        if (element == nullptr)
            return;
        HudSetLayerMask(element, kLayer, kMask);
        element->PlayAll(cHudWork::kStop);
        element->PlayAll(cHudWork::kPause);
        element->PlayPart(20, cHudWork::kStop, 1);
        element->PlayPart(20, cHudWork::kPlay, 1);
        // Reset only when the element is created, so later value updates do not replay the growth.
        appear = 0.0f;
    }
    maximum = max;
    a = valueA;
    b = valueB;
    HudSetTwoBarShown();
    shown = 1;
}

float cHudTwoBarGauge::StyleRise()
{
    if (HudStyleWord() == 1)
        return 0.0f;
    // Up as the player gauge above it is shorter.
    const cHudPlayerGauge::cSource& source = cHudPlayerGauge::GetSource();
    // Without a source the defaults, 10 and 16, add nothing. With 7 of each the sum is 20 + 10 +
    // 12 = 42; magic from 8 to 15 adds 12 alone.
    const int health = source.healthUnits != nullptr ? source.healthUnits() : 10;
    const int magic = source.magicUnits != nullptr ? source.magicUnits() : 16;
    return (health < 8 ? 20.0f : 0.0f) + (magic < 8 ? 10.0f : 0.0f) + (magic < 16 ? 12.0f : 0.0f);
}

void cHudTwoBarGauge::Frame()
{
    cPost taken;
    {
        const std::lock_guard<std::mutex> held(postLock);
        taken = post;
        post.pending = 0;
    }
    if (taken.pending != 0)
        Set(taken.maximum, taken.a, taken.b);
    // Runs after the lock is released, because Close takes the same non-recursive mutex.
    if (closeRequest.Load() != 0)
        Close();
    if (openMaximum > 0) {
        auto hp = [](const cObjRef& ref) {
            const auto* o = dynamic_cast<const cGameObj*>(ref.Get());
            return o != nullptr ? static_cast<float>(o->hp) : 0.0f;
        };
        // Overrides a post taken in this frame, and creates the element again if it was forgotten
        // while the gauge is open.
        Set(openMaximum, hp(objectA), hp(objectB));
    }
    if (element == nullptr)
        return;
    appear = std::min(appear + kAppearStep, 1.0f);
    fillA = Fill(appear, a, maximum);
    fillB = Fill(appear, b, maximum);
    element->SetPartScaleX(3, fillA, 0);
    element->SetPartScaleX(4, fillB, 0);
    // Tests the raw value, not the growing fill, so a full bar does not look low while it appears.
    low = maximum > 0 && b / static_cast<float>(maximum) < kLow ? 1 : 0;
    element->PlayPart(2, low != 0 ? cHudWork::kPlay : cHudWork::kStop, 1);
    // Reached only with an element, so an earlier pulse request waits for one.
    if (pulse.Exchange(0) != 0) {
        element->PlayPart(1, cHudWork::kStop, 1);
        element->PlayPart(1, cHudWork::kPlay, 1);
    }
    element->SetPartPosition(2, D3DXVECTOR4(-481, 175 + StyleRise(), 0, 1));
    element->SetAllVisible(visible);
}
