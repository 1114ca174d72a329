/*
 * Puts up a modal SDL box, or answers without one. An automatic answer is looked at first, then
 * the lack of a display; past both, the OK/Cancel overload hands over to the button-list overload
 * and maps index 0 to Ok.
 */
#include "platform/window/MessageBox.h"

#include "platform/window/Video.h"

#include <SDL.h>

#include <cstdint>

namespace Platform {

namespace {
bool gAutoSet = false;
eMessageAnswer gAutoAnswer = eMessageAnswer::Ok;
} // namespace

eMessageAnswer ShowMessageBox(const char* caption, const char* text, bool okOnly)
{
    if (gAutoSet)
        return gAutoAnswer;
    // Answered here because the other overload would give the last button, which is Cancel in a
    // two-button box.
    if (IsHeadless())
        return eMessageAnswer::Ok;
    const char* const buttons[] = {"OK", "Cancel"};
    return ShowMessageBox(caption, text, buttons, okOnly ? 1 : 2) == 0 ? eMessageAnswer::Ok : eMessageAnswer::Cancel;
}

int ShowMessageBox(const char* caption, const char* text, const char* const* buttons, int count)
{
    count = count < 2 ? 1 : 2;
    const int last = count - 1;
    if (gAutoSet)
        return gAutoAnswer == eMessageAnswer::Ok ? 0 : last;
    // Without a display nobody can answer: the last button, so that nothing
    // a question offers (a deletion) happens without a person's answer.
    if (IsHeadless())
        return last;
    const char* labels[2] = {"OK", "Cancel"};
    for (int i = 0; buttons != nullptr && i < count; ++i)
        if (buttons[i] != nullptr)
            labels[i] = buttons[i];
    SDL_MessageBoxButtonData data[2] = {};
    for (int i = 0; i < count; ++i) {
        std::uint32_t flags = 0;
        if (i == 0)
            flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        // A single button is first and last at once, so it gets both the Return and the Escape
        // flag.
        if (i == last)
            flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        data[i] = {flags, i, labels[i]};
    }
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION, nullptr, caption ? caption : "", text ? text : "",
                                 count, data, nullptr};
    int pressed = last;
    // SDL reports -1 when the box is closed without a button, which counts as the last one.
    if (SDL_ShowMessageBox(&box, &pressed) != 0 || pressed < 0 || pressed > last)
        return last;
    return pressed;
}

void SetMessageBoxAutoAnswer(eMessageAnswer answer)
{
    gAutoSet = true;
    gAutoAnswer = answer;
}

void ClearMessageBoxAutoAnswer()
{
    gAutoSet = false;
}

} // namespace Platform
