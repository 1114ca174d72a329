#pragma once
// Start, per-frame and stop chains of the service objects (the local
// store, the statistics services, the service layer) and the movie-front
// word.

#include <cstdint>

int PlatformServiceStartup();
void PlatformServiceUpdate();
void PlatformServiceShutdown();

int MovieFrontStartupStep();
void MovieFrontShutdownStep();
std::uint32_t GetMovieFrontWord();
void SetMovieFrontWord(std::uint32_t value);
