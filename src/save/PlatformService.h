#pragma once
// Start, per-frame and stop chains of the service objects (the local
// store, the statistics services, the service layer).

#include <cstdint>

int PlatformServiceStartup();
void PlatformServiceUpdate();
void PlatformServiceShutdown();
