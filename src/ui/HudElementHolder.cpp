/*
 * Keeps the held state, value and language of one element; CreateCounter has to come first, since
 * Relayout and SetCounter do nothing while none is held.
 */
#include "ui/HudElementHolder.h"

#include "hw/debug/HwDebug.h"

void HudElementHolder::CreateCounter(int textLanguage)
{
    held = 1;
    value = 0;
    language = textLanguage;
    ++layouts;
    HwDebugPrint("[HudElementHolder] counter element %u (language %d)\n", kCounterId, textLanguage);
}

int HudElementHolder::Relayout(int textLanguage)
{
    if (held == 0 || textLanguage == language)
        return 0;
    language = textLanguage;
    ++layouts;
    return 1;
}

void HudElementHolder::Release()
{
    // The layouts count is left alone, so it runs on across releases and new elements.
    held = 0;
    value = 0;
    language = -1;
}

void HudElementHolder::SetCounter(int counter)
{
    if (held == 0)
        return;
    value = counter;
    HwDebugPrint("[HudElementHolder] counter %d\n", counter);
}
