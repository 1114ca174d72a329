#include "sound/area/SoundAreaManager.h"

namespace SoundAreaManager {

int GetEnvPreset() { return 0; }
float GetEnvWeight() { return 0.0f; }

} // namespace SoundAreaManager
