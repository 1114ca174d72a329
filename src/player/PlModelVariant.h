#pragma once
// The player-side model-variant objects (pl0019, pl001b) as the cut-scenes
// drive them. Their classes are not built: the switch does nothing yet.

class cGameObj;

namespace PlModelVariant {

// Object flag 0x80 of the variant object and of its five part objects.
void SetDisabledWithParts(cGameObj* variant, int on);

} // namespace PlModelVariant
