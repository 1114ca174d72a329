#pragma once
// The message codes of a ".mes" text: glyphs below 0x8000, control codes
// above, some followed by operand words.

#include <cstdint>

namespace MessCode {

constexpr std::uint16_t kNewLine = 0x8000;
constexpr std::uint16_t kPageEnd = 0x8002;
constexpr std::uint16_t kSize = 0x8010;
constexpr std::uint16_t kSizeReset = 0x8011;
constexpr std::uint16_t kJitter = 0x8020;
constexpr std::uint16_t kJitterReset = 0x8021;
constexpr std::uint16_t kColourFirst = 0x8030;
constexpr std::uint16_t kColourLast = 0x803E;
constexpr std::uint16_t kColourDefault = 0x803F;
constexpr std::uint16_t kMirrorFirst = 0x8040;
constexpr std::uint16_t kMirrorLast = 0x804E;
constexpr std::uint16_t kMirrorNone = 0x804F;
constexpr std::uint16_t kIconFirst = 0x8050;
constexpr std::uint16_t kIconLast = 0x805E;
constexpr std::uint16_t kAutoAdvance = 0x8070;
constexpr std::uint16_t kWait = 0x8071;
constexpr std::uint16_t kNextId = 0x8072;
constexpr std::uint16_t kCallFirst = 0x8100;
constexpr std::uint16_t kCallLast = 0x81FF;
constexpr std::uint16_t kSection = 0x8F00;
constexpr std::uint16_t kTimedPage = 0x8F01;
constexpr std::uint16_t kForced = 0x8F02;
constexpr std::uint16_t kTagFirst = 0x9000;
constexpr std::uint16_t kTagLast = 0x90FE;
constexpr std::uint16_t kTagNone = 0x90FF;
// Glyph codes from here on use the text's own font.
constexpr std::uint16_t kOwnFontFirst = 4096;

inline bool IsGlyph(std::uint16_t c)
{
    return c < 0x8000;
}

// Operand words after the code.
inline std::uint32_t Operands(std::uint16_t c)
{
    switch (c) {
    case kSize:
    case kJitter:
    case kWait:
    case kSection:
        return 1;
    case kNextId:
    case kTimedPage:
        return 2;
    default:
        return 0;
    }
}

} // namespace MessCode
