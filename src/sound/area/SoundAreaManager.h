#pragma once
// The room sound areas. Stand-in: no room has areas yet, so the environment
// result is preset 0 at weight 0.

namespace SoundAreaManager {

int GetEnvPreset();
float GetEnvWeight();

} // namespace SoundAreaManager
