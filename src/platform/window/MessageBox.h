#pragma once
// Modal message boxes (main thread). With no real display, or when an
// automatic answer is set, the box is not shown and the answer is returned:
// without a display an OK/Cancel box answers OK, a box of the caller's
// buttons its last button.

namespace Platform {

enum class eMessageAnswer {
    Ok,
    Cancel,
};

// okOnly: a single OK button; otherwise OK and Cancel.
eMessageAnswer ShowMessageBox(const char* caption, const char* text, bool okOnly);
// A box with count (1 or 2) buttons of those texts (a null text: "OK" for
// the first, "Cancel" for the second); the index of the one chosen. Return
// chooses the first, Escape and a box that cannot be shown the last; an
// automatic Ok answers 0, Cancel the last.
int ShowMessageBox(const char* caption, const char* text, const char* const* buttons, int count);

// Makes every later box answer itself with the answer (tests, scripted runs).
void SetMessageBoxAutoAnswer(eMessageAnswer answer);
// Shows boxes again when a display is there.
void ClearMessageBoxAutoAnswer();

} // namespace Platform
