#pragma once
// Start, per-frame and stop chains of the service objects, the routing of
// request handles to the list that issued them, and the movie-front word.

#include <cstdint>

int PlatformServiceStartup();
void PlatformServiceUpdate();
void PlatformServiceShutdown();

std::uint32_t ServiceRequestStart(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
// By the handle's top byte: 0x03 the asynchronous list, 0x04 the slot pool;
// 3 for anything else.
std::int32_t ServiceRequestGetResult(std::uint32_t handle);
int ServiceRequestRelease(std::uint32_t handle);
int ServiceRequestQuery(std::uint32_t value, std::uint32_t handle, std::uint32_t value2);
// The four request starts of the asynchronous list.
std::uint32_t ServiceAsyncStart0(std::uint32_t a, std::uint32_t b);
std::uint32_t ServiceAsyncStart1(std::uint32_t a, std::uint32_t b);
std::uint32_t ServiceAsyncStart2(std::uint32_t a, std::uint32_t b);
std::uint32_t ServiceAsyncStart3(std::uint32_t a, std::uint32_t b);

int MovieFrontStartupStep();
void MovieFrontShutdownStep();
std::uint32_t GetMovieFrontWord();
void SetMovieFrontWord(std::uint32_t value);
