#pragma once
// The HUD's holder of the room prompt element. Stand-in until the HUD
// parts exist: the element is a flag, and every call is counted.

namespace PromptHolder {

// The show-request word := 1; the element opens on the next Update.
void RequestShow();
// The element closed (when there is one); element, shown flag and request
// word cleared.
void Close();
// Opens the element when a show was requested and none is shown.
void Update();

int IsShown();
int HasElement();
int RequestWord();
int RequestCount();
int CloseCount();
// Back to no element, no request, no calls counted.
void Reset();

} // namespace PromptHolder
