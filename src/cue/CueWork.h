#pragma once
// Slices of the cue runtime's work areas start 8-aligned.

#include <cstddef>

constexpr std::size_t kCueWorkAlignment = 8;
constexpr std::size_t CueWorkRound(std::size_t size)
{
    return (size + kCueWorkAlignment - 1) / kCueWorkAlignment * kCueWorkAlignment;
}
