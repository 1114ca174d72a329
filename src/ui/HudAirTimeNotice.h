#pragma once
// The HUD's notice that an arena challenge's air time was reset on landing.
// Stand-in: the HUD has no such panel yet; the calls are counted.

void HudAirTimeNotice();
int HudAirTimeNoticeCount();
