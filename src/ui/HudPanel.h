#pragma once
// The HUD panel's visibility as room scripts fade it in and out. Least
// form: the word is kept and logged; the HUD's panel reads it once it is
// built.

int HudSetPanelVisible(int visible);
int HudIsPanelVisible();
