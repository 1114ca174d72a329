/*
 * Keeps one overlay element open while a chapter intro is active and at least one request bit is
 * set; Update does the opening and closing, so Request and Clear only take effect there.
 */
#include "ui/element/IntroOverlay.h"

#include "ui/element/ChapterIntroSequence.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudWork.h"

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
    if (ChapterIntroSequence::IsActive() == 0) {
        Close();
        return;
    }
    // If Create fails, element stays null and the next Update tries again. With bits 1 and 2
    // requested, clearing 1 keeps it open.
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
