/*
 * Holds the prompt id and passes changes on to PromptHolder, so the room's word and the HUD
 * element move together, except in Reset. Cancel is the same as Clear.
 */
#include "ui/PromptMode.h"

#include "ui/PromptHolder.h"

namespace {

int gId = PromptMode::kNone;

} // namespace

void PromptMode::Reset()
{
    gId = kNone;
}

int PromptMode::IsSet()
{
    return gId != kNone ? 1 : 0;
}

int PromptMode::Get()
{
    return gId;
}

void PromptMode::Set(int id)
{
    gId = id;
    if (id == kNone)
        PromptHolder::Close();
    else
        PromptHolder::RequestShow();
}

void PromptMode::Clear()
{
    if (gId == kNone)
        return;
    PromptHolder::Close();
    gId = kNone;
}

void PromptMode::Cancel()
{
    Clear();
}
