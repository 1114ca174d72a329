/*
 * Separates asking for the prompt from making it: RequestShow raises a word, and the next Update
 * creates the element, consumes the word and sets the alpha. Close acts at once and drops a
 * pending request too. The source callbacks are polled on each Update while an element exists, and
 * Reset leaves them in place.
 */
#include "ui/PromptHolder.h"

#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudWork.h"

namespace {

struct cHolder {
    cHudWork* element = nullptr;
    int shown = 0;
    int request = 0;
    int requests = 0;
    int closes = 0;
};

cHolder gHolder;
PromptHolder::cSource gHolderSource;

} // namespace

void PromptHolder::SetSource(const cSource& source)
{
    gHolderSource = source;
}

void PromptHolder::RequestShow()
{
    gHolder.request = 1;
    ++gHolder.requests;
}

void PromptHolder::Close()
{
    ++gHolder.closes;
    HudCloseHeld(gHolder.element);
    gHolder.shown = 0;
    gHolder.request = 0;
}

void PromptHolder::Update()
{
    if (gHolder.request == 1 && gHolder.shown == 0) {
        if (gHolder.element == nullptr)
            gHolder.element = HudWorkManager::Create(kElementId, kPriority, kSlot);
        if (gHolder.element != nullptr)
            gHolder.element->SetDisplayMask(kMask);
        // Raised even when no element could be made, so creation is not tried again until the flag
        // is cleared.
        gHolder.shown = 1;
    }
    // A request that arrives while the prompt is shown is dropped here, not saved for later.
    gHolder.request = 0;
    if (gHolder.element != nullptr) {
        const int equipped =
            gHolderSource.accessoryEquipped != nullptr ? gHolderSource.accessoryEquipped(kHidingAccessory) : 0;
        const int marked = gHolderSource.chapterMarked != nullptr ? gHolderSource.chapterMarked() : 0;
        // Hiding changes only the alpha; the element stays alive and can reappear on a later
        // Update without a new request.
        gHolder.element->SetAlpha(equipped == 0 && marked != 0 ? 1.0f : 0.0f);
    }
}

void PromptHolder::Forget(const cHudWork* work)
{
    if (work == nullptr || work == gHolder.element)
        gHolder.element = nullptr;
}

int PromptHolder::IsShown()
{
    return gHolder.shown;
}

int PromptHolder::HasElement()
{
    return gHolder.element != nullptr ? 1 : 0;
}

cHudWork* PromptHolder::GetElement()
{
    return gHolder.element;
}

int PromptHolder::RequestWord()
{
    return gHolder.request;
}

int PromptHolder::RequestCount()
{
    return gHolder.requests;
}

int PromptHolder::CloseCount()
{
    return gHolder.closes;
}

void PromptHolder::Reset()
{
    gHolder = cHolder{};
}
