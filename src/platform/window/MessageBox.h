#pragma once
// Modal message boxes (main thread). With no real display, or when an
// automatic answer is set, the box is not shown and the answer is returned.

namespace Platform {

enum class eMessageAnswer {
    Ok,
    Cancel,
};

// okOnly: a single OK button; otherwise OK and Cancel.
eMessageAnswer ShowMessageBox(const char* caption, const char* text, bool okOnly);

// Makes every later box answer itself with the answer (tests, scripted runs).
void SetMessageBoxAutoAnswer(eMessageAnswer answer);
// Shows boxes again when a display is there.
void ClearMessageBoxAutoAnswer();

} // namespace Platform
