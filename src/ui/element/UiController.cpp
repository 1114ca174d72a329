/*
 * Holds three small pieces of UI state: a hide value mirrored into two words of the game flags, a
 * flag for the chapter intro, and an overlay element. The overlay depends on the intro flag: its
 * Update keeps the element only while the intro is active and at least one request bit is set.
 */
#include "ui/element/UiController.h"

#include "hw/app/GameFlags.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudWork.h"

#include <atomic>

namespace HudHideFlags {

namespace {

struct cHideFlags {
    std::int32_t enabled = 0;
    std::int32_t value = 0;
    std::int32_t words[4] = {};
};

cHideFlags gHide;

} // namespace

void Init()
{
    // A repeated Init keeps the value already set.
    if (gHide.enabled != 0)
        return;
    gHide = cHideFlags{};
    gHide.enabled = 1;
}

void Term()
{
    // The value and the game flag bits stay as they are; only later Set calls are ignored.
    gHide.enabled = 0;
}

void Set(int value)
{
    if (gHide.enabled == 0)
        return;
    gHide.value = value;
    if (value != 0) {
        GameFlags::SetBits(15, kWord15Bits);
        GameFlags::SetBits(14, kWord14Bits);
    } else {
        GameFlags::ClearBits(15, kWord15Bits);
        GameFlags::ClearBits(14, kWord14Bits);
    }
}

int IsEnabled()
{
    return gHide.enabled;
}

int GetValue()
{
    return gHide.value;
}

} // namespace HudHideFlags

namespace ChapterIntroSequence {

namespace {
std::atomic<int> gIntroActive{0};
}

int IsActive()
{
    return gIntroActive.load();
}

void SetActive(int active)
{
    gIntroActive.store(active != 0 ? 1 : 0);
}

} // namespace ChapterIntroSequence

namespace IntroOverlay {

namespace {

struct cOverlay {
    cHudWork* element = nullptr;
    std::uint32_t requests = 0;
};

cOverlay gOverlay;

} // namespace

void Init()
{
    gOverlay.element = nullptr;
}

void Request(std::uint32_t bits)
{
    gOverlay.requests |= bits;
}

void Clear(std::uint32_t bits)
{
    // With bits 1 and 2 requested, clearing 1 leaves 2, and the overlay stays.
    gOverlay.requests &= ~bits;
}

void Close()
{
    if (gOverlay.element != nullptr)
        gOverlay.element->Close();
    gOverlay.element = nullptr;
}

void Update()
{
    // The requests survive the end of the intro, so bits still set bring the overlay back when the
    // intro is next active.
    if (ChapterIntroSequence::IsActive() == 0) {
        Close();
        return;
    }
    if (gOverlay.element == nullptr && gOverlay.requests != 0)
        gOverlay.element = HudWorkManager::Create(kElement, HudWorkManager::kPriorityDefault, -1);
    else if (gOverlay.element != nullptr && gOverlay.requests == 0)
        Close();
}

cHudWork* GetElement()
{
    return gOverlay.element;
}

} // namespace IntroOverlay
