/*
 * Lets one dialog at a time take a line of typed text. Open or OpenText stores the start text and
 * the destination, then claims gActiveDialog and the pending modal job; Run later edits a separate
 * cEditLine from SDL events. Enter alone moves that line into text_, and the destination is
 * written from text_ on the way out, so a cancel hands back the start text. Lengths are bytes of
 * UTF-8, not characters.
 */
#include "platform/window/TextEntryDialog.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace Platform {

namespace {

TextEntryDialog* gActiveDialog = nullptr;
constexpr int kDialogWidth = 474 * 2;
constexpr int kDialogHeight = 29 * 2;

// Bytes of text that fit in `room` without cutting a UTF-8 sequence.
std::size_t FitUtf8(const char* text, std::size_t length, std::size_t room)
{
    if (length <= room)
        return length;
    std::size_t n = room;
    // text[n] is the first byte left out; while it is a continuation byte the cut would split a
    // character, so it moves back to the lead byte. Bytes 61 C3 A9 with room 2: n goes from A9 to
    // C3 and 1 is returned.
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    return n;
}

void CopyCut(char* to, std::size_t size, const char* from)
{
    if (to == nullptr || size == 0)
        return;
    const std::size_t n = from != nullptr ? FitUtf8(from, std::strlen(from), size - 1) : 0;
    // memmove because the source may be the target itself, as when OpenText is given the dialog's
    // own Text().
    if (n > 0)
        std::memmove(to, from, n);
    to[n] = '\0';
}

// The typed text: a selection of all of it at first (the first key
// replaces it), then appended to and erased from its end.
struct cEditLine {
    char text[TextEntryDialog::kMaxText + 1] = {};
    bool selected = true;

    void Insert(const char* typed)
    {
        if (selected)
            text[0] = '\0';
        selected = false;
        const std::size_t have = std::strlen(text);
        const std::size_t n = FitUtf8(typed, std::strlen(typed), TextEntryDialog::kMaxText - have);
        std::memcpy(text + have, typed, n);
        text[have + n] = '\0';
    }
    void Erase()
    {
        std::size_t n = std::strlen(text);
        // Unselected, the loop steps back over continuation bytes and stops on the lead byte, so a
        // whole character goes; an empty line stays at 0.
        if (selected)
            n = 0;
        else
            while (n > 0 && (static_cast<unsigned char>(text[--n]) & 0xC0) == 0x80) {
            }
        text[n] = '\0';
        selected = false;
    }
};

} // namespace

TextEntryDialog* ActiveTextEntryDialog()
{
    return gActiveDialog;
}

TextEntryDialog::~TextEntryDialog()
{
    // A dialog destroyed while pending also withdraws its job, so the window layer is not left
    // with a pointer to a dead object.
    if (gActiveDialog == this) {
        gActiveDialog = nullptr;
        SetPendingModalJob(nullptr);
    }
}

void TextEntryDialog::SetText(const char* text)
{
    CopyCut(text_, sizeof text_, text);
}

int TextEntryDialog::Claim()
{
    if (gActiveDialog != nullptr || !SetPendingModalJob(this))
        return 0;
    gActiveDialog = this;
    return 1;
}

int TextEntryDialog::Open(char* buffer, std::size_t capacity)
{
    // Checked before the fields change: the active dialog may be this one, and its destination
    // must hold until Run has written it.
    if (gActiveDialog != nullptr)
        return 0;
    destination_ = buffer;
    capacity_ = capacity;
    char initial[kMaxText + 1] = {};
    // strnlen never reads past capacity, so the buffer needs no terminator; the zeroed array
    // supplies one.
    if (buffer != nullptr && capacity > 0)
        std::memcpy(initial, buffer, strnlen(buffer, std::min(capacity, kMaxText)));
    SetText(initial);
    return Claim();
}

int TextEntryDialog::OpenText(const char* text)
{
    if (gActiveDialog != nullptr)
        return 0;
    destination_ = nullptr;
    capacity_ = 0;
    SetText(text);
    return Claim();
}

void TextEntryDialog::CopyText(char* buffer, std::size_t size) const
{
    CopyCut(buffer, size, text_);
}

// The dialog's own window shows the text in its caption; the events come
// from SDL's queue until Enter, Escape or a close.
int TextEntryDialog::Run()
{
    cEditLine line;
    std::memcpy(line.text, text_, sizeof line.text);
    SDL_Window* window = SDL_WasInit(SDL_INIT_VIDEO) != 0
                             ? SDL_CreateWindow(kCaption, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kDialogWidth,
                                                kDialogHeight, SDL_WINDOW_SHOWN)
                             : nullptr;
    const std::uint32_t windowId = window != nullptr ? SDL_GetWindowID(window) : 0;
    SDL_StartTextInput();
    int result = 0;
    while (result == 0) {
        if (window != nullptr)
            SDL_SetWindowTitle(window, line.text[0] != '\0' ? line.text : kCaption);
        SDL_Event e;
        // Without an event system no key could arrive, so a failed wait counts as a cancel instead
        // of looping on.
        if (SDL_WasInit(SDL_INIT_EVENTS) == 0 || SDL_WaitEvent(&e) == 0) {
            result = kCancel;
            break;
        }
        switch (e.type) {
        case SDL_TEXTINPUT:
            line.Insert(e.text.text);
            break;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)
                result = kOk;
            else if (e.key.keysym.sym == SDLK_ESCAPE)
                result = kCancel;
            else if (e.key.keysym.sym == SDLK_BACKSPACE)
                line.Erase();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE && e.window.windowID == windowId)
                result = kCancel;
            break;
        case SDL_QUIT:
            // The program's own quit: cancel, and leave it for the pump.
            SDL_PushEvent(&e);
            // Ending the loop matters here: another wait would fetch the pushed event and push it
            // again without end.
            result = kCancel;
            break;
        default:
            break;
        }
    }
    SDL_StopTextInput();
    if (window != nullptr)
        SDL_DestroyWindow(window);
    if (result == kOk)
        std::memcpy(text_, line.text, sizeof text_);
    if (destination_ != nullptr && capacity_ != 0)
        CopyText(destination_, capacity_);
    gActiveDialog = nullptr;
    return result;
}

} // namespace Platform
