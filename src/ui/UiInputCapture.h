#pragma once
// The UI's input-capture word: while nonzero a screen owns the buttons and
// the player starts no attack. No screen raises it yet.

int UiInputCapture();
void SetUiInputCapture(int value);
