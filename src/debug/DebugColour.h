/*
 * Eleven opaque colours are held as 32-bit constants with alpha in the top byte, then red, green
 * and blue: kOrange, 0xFFFFA500, is alpha FF, red FF, green A5, blue 00.
 */
#pragma once
// The ARGB colours the debug pages draw with.

#include <cstdint>

namespace DebugColour {

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr std::uint32_t kGreen = 0xFF00FF00u;
constexpr std::uint32_t kBlue = 0xFF0000FFu;
constexpr std::uint32_t kYellow = 0xFFFFFF00u;
constexpr std::uint32_t kCyan = 0xFF00FFFFu;
constexpr std::uint32_t kOrange = 0xFFFFA500u;
constexpr std::uint32_t kPink = 0xFFFFC0CBu;
constexpr std::uint32_t kFirebrick = 0xFFB22222u;
constexpr std::uint32_t kGrey = 0xFF808080u;

} // namespace DebugColour
