#pragma once
// The cut-scene units' name for the full-screen effect pair 250/251: one
// record with the room scripts' (CoreScreenEffect), so both read the same
// shown word.

#include "scene/CoreScreenEffect.h"

namespace GlobalCoreEffect {
constexpr int kKey = CoreScreenEffect::kKey;
constexpr int kOnEffect = CoreScreenEffect::kShowEffect;
constexpr int kOffEffect = CoreScreenEffect::kHideEffect;
inline void Play251() { CoreScreenEffect::Show(); }
inline void Play250() { CoreScreenEffect::Hide(); }
inline void Stop() { CoreScreenEffect::Kill(); }
inline int IsOn() { return CoreScreenEffect::IsShown(); }
} // namespace GlobalCoreEffect
