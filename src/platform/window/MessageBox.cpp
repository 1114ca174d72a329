#include "platform/window/MessageBox.h"

#include "platform/window/Video.h"

#include <SDL.h>

namespace Platform {

namespace {
bool gAutoSet = false;
eMessageAnswer gAutoAnswer = eMessageAnswer::Ok;
constexpr int kOkButton = 0;
constexpr int kCancelButton = 1;
} // namespace

eMessageAnswer ShowMessageBox(const char* caption, const char* text, bool okOnly)
{
    if (gAutoSet)
        return gAutoAnswer;
    if (IsHeadless())
        return eMessageAnswer::Ok;
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kOkButton, "OK"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kCancelButton, "Cancel"},
    };
    const SDL_MessageBoxData data{SDL_MESSAGEBOX_INFORMATION, nullptr, caption ? caption : "", text ? text : "",
                                  okOnly ? 1 : 2, buttons, nullptr};
    int pressed = kCancelButton;
    if (SDL_ShowMessageBox(&data, &pressed) != 0)
        return eMessageAnswer::Cancel;
    return pressed == kOkButton ? eMessageAnswer::Ok : eMessageAnswer::Cancel;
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
