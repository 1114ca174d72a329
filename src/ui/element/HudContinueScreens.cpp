/*
 * Picks the answer by the element's dynamic type, trying each class in turn. A null element
 * matches none of them, so Word gives 0 and Argument does nothing.
 */
#include "ui/element/HudContinueScreens.h"

#include "scene/SceneHudCalls.h"
#include "ui/element/cHudNoticeElements.h"
#include "ui/element/cHudPrompts.h"

namespace HudContinueScreens {

int Word(cHudWork* work, int word)
{
    if (const auto* tally = dynamic_cast<const cHudTallyPrompt*>(work))
        return word == SceneHud::kContinueChoice ? tally->GetChoice() : tally->IsDone();
    if (const auto* choice = dynamic_cast<const cHudChoicePrompt*>(work))
        return word == SceneHud::kContinueChoice ? choice->GetResult() : choice->IsDone();
    if (const auto* notice = dynamic_cast<const cHudTimedNotice*>(work)) {
        // A timer of exactly 0 still counts as running and answers 1; only a value below 0 answers
        // -1.
        if (word == SceneHud::kContinueFinished)
            return notice->timer < 0.0f ? -1 : 1;
        return 0;
    }
    return 0;
}

void Argument(cHudWork* work, int argument)
{
    if (auto* choice = dynamic_cast<cHudChoicePrompt*>(work))
        choice->SetPauseOwner(argument);
}

} // namespace HudContinueScreens
