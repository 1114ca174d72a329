#pragma once
// The save dialog the chapter menu and the ending open: the save menu
// (HudSaveSlotMenu) in save mode, one at a time. It finishes when the player
// backs out of it (a written save returns to the list); its result tells
// whether a save was written while it was open.

namespace SaveDialog {
// The result cleared and the save menu started unless the dialog is open;
// 0 when the menu's slot list could not be made.
int Open();
// Ends the save menu when the dialog started it.
void Close();
// Once a frame: 1 once finished (also without a slot list or a dialog).
int Update();
// The slot list exists and its cancel flag is clear.
int IsActive();
// Nonzero once a save was written since the dialog opened.
int GetResult();
// Clears the cancel flag: the list goes on.
void ClearCancel();
// Opened and not yet closed.
int IsOpen();
// The dialog's menu input (cMenuInputScript; developer setting
// "DEV_SAVE_INPUT", tests), polled once a frame of an open dialog; 0 when
// the text is malformed.
int ScriptInputText(const char* text);
// The script polled once for a save menu the dialog did not open (the
// developer's save screen).
void ApplyInput();
// The input script and the open flag back to nothing.
void Reset();
} // namespace SaveDialog
