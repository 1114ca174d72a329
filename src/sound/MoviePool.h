#pragma once
// The fixed pool of movie slots: hands out slots and movie ids, finds movies
// by id, updates every slot from the sound job and reaps ended movies.

#include <cstdint>

#include "sound/cMovieSlot.h"

// Ids run 1 to kMovieIdMax; 0 means no movie.
constexpr std::uint32_t kMovieIdMax = 0x7FFFFF;

int MoviePoolStartup(int count, Hw::cHeap* heap);
void MoviePoolShutdown();
// Sound job, once per frame.
void MoviePoolUpdate();
// Frame, once per frame: releases the slots whose movie ended.
void MoviePoolReap();
cMovieSlot* MoviePoolFind(std::uint32_t id);
cMovieSlot* MoviePoolFindFree();
std::uint32_t MoviePoolNextId();
// Start a movie in a free slot; the movie's id, 0 on failure.
std::uint32_t MoviePoolPlay(std::uint32_t a, std::uint32_t b, const MovieSettings& settings, Hw::cHeap* heap,
                            int mode);
std::uint32_t MoviePoolPlayFile(const char* fileName, const MovieSettings& settings, Hw::cHeap* heap, int mode);
int MoviePoolTogglePause(std::uint32_t id);
int MoviePoolSetVolume(std::uint32_t id, float decibels);
std::int32_t MoviePoolGetStatus(std::uint32_t id);
int MoviePoolUsesSource(const Hw::cHeap* heap);
