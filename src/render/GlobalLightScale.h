#pragma once
// Two factors by which the light list scales the directional lights'
// colours (first) and the sun factor (second); 1.0 each until something
// sets them.

namespace GlobalLightScale {
float Directional();
float Sun();
void Set(float directional, float sun);
} // namespace GlobalLightScale
