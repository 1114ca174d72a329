#pragma once
// The two element holders of the 2D screens code that the facade starts
// and ends: the first holds a screen (ending it ends the screen), the
// second an element and one further object (ending it closes both).
// Starting forgets what they hold.

class cHudScreen;
class cHudWork;

namespace UiScreenHolders {
void Start();
void End();
void HoldScreen(cHudScreen* screen);
void HoldElement(cHudWork* element, cHudWork* further);
cHudScreen* GetScreen();
cHudWork* GetElement();
// The facade's holder hooks.
void Install();
} // namespace UiScreenHolders
