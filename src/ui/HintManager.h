#pragma once
// The control hints of the play screen. Stand-in until its layout is
// built: the shown hint and its value are kept and logged; loading answers
// done at once unless a test holds it.

namespace HintManager {

void Load(int resourceGroup);
void Unload();
int IsLoaded();
void Show(int hint);
void ShowEx(int hint, int value);
void Hide();
// -1 while none is shown.
int Shown();
int ShownValue();
int ShowCount();
void HoldLoad(int on);
void Reset();

} // namespace HintManager
