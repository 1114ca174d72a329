#pragma once
// The game option page's reach into the render and the HUD: the screen
// gamma of its brightness and the HUD style it chooses; the message
// files' and subtitles' reads of its language, voice and subtitle words.

void InstallGameOptionAppHooks();
