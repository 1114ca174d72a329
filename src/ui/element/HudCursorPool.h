#pragma once
// The shared item cursors of the menus: 13 numbered slots and one shared
// highlight cursor, all element 0x700 at priority 255. A menu asks for
// cursor n on part p of its element; the pool creates the cursor on first
// use, keeps it on the target part every frame and closes it once the
// target is gone (or was never given).

class cHudWork;
class cHudItemCursor;

namespace HudCursorPool {

constexpr int kSlots = 13;
constexpr int kPriority = 255;

void Start();
// Every cursor closed, every slot cleared.
void End();
// Once a frame, after the element update and before the sweep.
void Update();
// The slot's cursor, created when it has none; null for a slot outside
// 0..12 or a failed create.
cHudItemCursor* GetCursor(int slot);
// Slots naming the element forgotten (the sweep is about to free it).
void ForgetTarget(const cHudWork* work);
cHudWork* GetTarget(int slot);
// The part the slot's cursor follows; -1 without a target.
int GetTargetPart(int slot);

} // namespace HudCursorPool

cHudItemCursor* HudMoveCursor(cHudWork* target, int part, int cell, int slot, int copy);
int HudAttachHighlight(cHudWork* target, int part, int cell);
int HudShowCursor(int visible, int slot);
cHudItemCursor* HudFlashCursor(int slot);
int HudIsCursorFlashing(int slot);
int HudPlayPartWithCell(cHudWork* element, int part, int cell, int withChildren);
int HudResetPartWithCell(cHudWork* element, int part, int cell, int withChildren);
