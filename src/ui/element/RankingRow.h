#pragma once
// The operations of one online ranking row (the list item 0x50500005):
// the player name as cells of parts 200 on, the score filling parts 8 up,
// the time as hours, minutes, seconds and hundredths, or a second value.

class cHudWork;

namespace RankingRow {

inline constexpr int kNameFirstPart = 200, kNameParts = 15;
inline constexpr int kScoreFirstPart = 8, kScoreDigits = 6;

// Digits 0..9, A..Z 10..35, a..z 36..61, the printable punctuation its
// cells from 70 on, anything else 62.
int NameCell(char c);
// A line feed ends the name; a name longer than 15 characters runs on into
// parts the layout does not have.
void SetName(cHudWork* row, const char* text);
void SetScore(cHudWork* row, int value);
void SetTime(cHudWork* row, int frames);
void SetValue(cHudWork* row, int value);

} // namespace RankingRow
