#pragma once
// The movie front game code calls: start-up of the pool and the movie
// library, playing by file name, and control and status by movie id. Every
// call by id does nothing (0) when no slot has the id.

#include <cstdint>

#include "hw/graphic/cTextureBank.h"
#include "movie/MoviePlayer.h"

constexpr int kMovieFrontSlots = 4;

// How a movie is played: the open options (kMovieLoop ...) and its size.
struct MovieSettings {
    std::uint32_t flags = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

int MovieFrontStartup(int slotCount, Hw::cHeap* heap);
// The movie-front word's steps of the start-up (the word := 0; answers 1)
// and of the shut-down (nothing).
int MovieFrontStartupStep();
void MovieFrontShutdownStep();
std::uint32_t GetMovieFrontWord();
void SetMovieFrontWord(std::uint32_t value);
void MovieFrontShutdown();
void MovieFrontReap();
std::uint32_t MovieFrontPlayFile(const char* fileName, const MovieSettings& settings, Hw::cHeap* heap, int mode);
void MovieFrontSetPause(std::uint32_t id, int on);
int MovieFrontIsPaused(std::uint32_t id);
void MovieFrontStop(std::uint32_t id);
int MovieFrontGetTime(float& out, std::uint32_t id);
int MovieFrontGetLength(float& out, std::uint32_t id);
// Number of the last frame copied to the textures.
int MovieFrontGetFrame(std::int32_t& out, std::uint32_t id);
int MovieFrontUsesSource(const Hw::cHeap* heap, std::uint32_t id);
int MovieFrontAnyUsesSource(const Hw::cHeap* heap);
void MovieFrontSetVolume(std::uint32_t id, float decibels);
std::int32_t MovieFrontGetStatus(std::uint32_t id);
// Plane 0-3 (Y, U, V, A) of the newest frame's texture set.
const cTextureBank* MovieFrontGetPicture(std::uint32_t id, int plane);
int MovieFrontQueryExtra(const void* object, std::uint32_t id);
void MovieFrontSetFlag(std::uint32_t id, int value);
