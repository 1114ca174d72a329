#pragma once
// The HUD's holder of the room prompt element (0x10000015, the accessory
// mark of the small HUD managers): PromptMode asks it to show or close the
// element; its Update, run in the HUD frame, makes and starts the element
// on a show request and shows it while accessory 10 is not equipped and the
// current chapter is marked.

class cHudWork;

namespace PromptHolder {

constexpr unsigned kElementId = 0x10000015u;
constexpr unsigned kMask = 0xFFFF0000u;
constexpr int kPriority = 255, kSlot = 9, kHidingAccessory = 10;

// What Update reads (none: not equipped, chapter not marked).
struct cSource {
    int (*accessoryEquipped)(int id) = nullptr;
    int (*chapterMarked)() = nullptr;
};
void SetSource(const cSource& source);

// The show-request word := 1; the element opens on the next Update.
void RequestShow();
// The element closed (when there is one); element, shown flag and request
// word cleared.
void Close();
// Opens the element when a show was requested and none is shown; sets its
// alpha.
void Update();
// The element about to be freed (null: every element) forgotten.
void Forget(const cHudWork* work);

int IsShown();
int HasElement();
cHudWork* GetElement();
int RequestWord();
int RequestCount();
int CloseCount();
// Back to no element, no request, no calls counted.
void Reset();

} // namespace PromptHolder
