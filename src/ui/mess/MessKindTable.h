#pragma once
// The message file kinds: each kind's file name format and the pattern that
// reads a name back to (kind, number); the language folder codes.

#include <cstddef>

enum MessKind : int {
    kMessCommon = 0,
    kMessCore = 1,
    kMessRoom = 2,
    kMessEvent = 3,
    kMessSubScreen = 4,
    kMessPause = 5,
    kMessShop = 6,
    kMessDebugLoading = 7,
    kMessRoomEvent = 8,
};

struct cMessKindRow {
    int kind;
    const char* format;  // printf format of the name, given the number
    const char* pattern; // "*" matches one hexadecimal digit of the number
};

constexpr int kMessKindRows = 9;
extern const cMessKindRow MessKindTable[kMessKindRows];

// The two-letter folder code of game languages 0-6 ("jp" for any other).
extern const char* const MessLanguageCodes[7];
const char* MessLanguageCode(int language);

// The row of the kind, or null.
const cMessKindRow* FindMessKind(int kind);
// Writes the kind's name for the number; 0 for an unknown kind or a name
// that does not fit.
int FormatMesName(char* buffer, std::size_t size, int kind, int number);
// Reads a name (up to a "." or its end) back to its kind and number; 0 when
// no pattern matches.
int ParseMesName(const char* name, int* outKind, int* outNumber);
