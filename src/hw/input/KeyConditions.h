#pragma once
// Small platform words of the keyboard layer the UI reads: platform
// condition 1 (KeyConditionA; the title holders take the title as done
// while it holds), and the clear of this frame's keyboard presses.

// 1 while the platform's condition 1 holds; 0 until the platform sets it.
int KeyConditionA();
void SetKeyConditionA(int on);
// The keyboard's pressed-this-frame set of gKeyState emptied.
void ClearKeyboardPressed();
