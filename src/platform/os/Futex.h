#pragma once
// Sleeping on a 32-bit word of this process: a waiter sleeps while the word
// holds the value it last saw; a waker changes the word, then wakes the
// sleepers on it. Each sleeper names the bits it answers to, so the
// threads of a group can share one word and one call wakes several of them.

#include <atomic>
#include <cstdint>

namespace Platform {

// Sleeps unless word no longer holds expected, until a wake names one of
// `bits` (bits != 0). May return early: the caller looks again.
void FutexWait(std::atomic<std::uint32_t>& word, std::uint32_t expected, std::uint32_t bits);
// Wakes every sleeper on word whose bits meet `bits`; how many woke.
int FutexWake(std::atomic<std::uint32_t>& word, std::uint32_t bits);

} // namespace Platform
