/*
 * Translates between (kind, number) and message file names through one table, whose rows hold a
 * printf format for writing and a pattern for reading back. Names are matched with the whole
 * pattern, so row order does not decide between similar ones.
 */
#include "ui/mess/MessKindTable.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

// The rows are not in the order of the kind values, so a row must be searched by its kind and not
// indexed with it.
const cMessKindRow MessKindTable[kMessKindRows] = {
    {kMessEvent, "ev%02x", "ev**"},
    {kMessPause, "pause", "pause"},
    {kMessSubScreen, "subscr%03x", "subscr***"},
    {kMessShop, "shop", "shop"},
    {kMessRoom, "r%03x", "r***"},
    {kMessRoomEvent, "r%03xev", "r***ev"},
    {kMessCore, "core", "core"},
    {kMessCommon, "common", "common"},
    {kMessDebugLoading, "dbgloading", "dbgloading"},
};

const char* const MessLanguageCodes[7] = {"jp", "us", "us", "gr", "fr", "sp", "it"};

const char* MessLanguageCode(int language)
{
    return language >= 0 && language < 7 ? MessLanguageCodes[language] : MessLanguageCodes[0];
}

const cMessKindRow* FindMessKind(int kind)
{
    for (const cMessKindRow& row : MessKindTable)
        if (row.kind == kind)
            return &row;
    return nullptr;
}

int FormatMesName(char* buffer, std::size_t size, int kind, int number)
{
    const cMessKindRow* row = FindMessKind(kind);
    if (row == nullptr || buffer == nullptr || size == 0)
        return 0;
    // Formats without a conversion simply ignore the number. snprintf returns the full length it
    // needed, so a result equal to size already means a cut name.
    const int n = std::snprintf(buffer, size, row->format, number);
    return n > 0 && static_cast<std::size_t>(n) < size ? 1 : 0;
}

namespace {

// The value of a hexadecimal digit, or -1.
int MesHexDigit(char c)
{
    if (std::isxdigit(static_cast<unsigned char>(c)) == 0)
        return -1;
    const char digit[2] = {c, '\0'};
    return static_cast<int>(std::strtol(digit, nullptr, 16));
}

// Matches literals exactly, while the digits may be of either case. For "ev1a.mes" the two stars
// give 1 * 16 + 10 = 26. The number is written only on a match.
bool MesNameMatches(const char* name, const char* pattern, int* outNumber)
{
    int number = 0;
    std::size_t i = 0;
    for (; pattern[i] != '\0'; ++i) {
        const char c = name[i];
        if (c == '\0' || c == '.')
            return false;
        if (pattern[i] == '*') {
            const int d = MesHexDigit(c);
            if (d < 0)
                return false;
            number = number * 16 + d;
        } else if (c != pattern[i]) {
            return false;
        }
    }
    // The name must end where the pattern does: "r200ev" fails "r***" here and goes on to match
    // "r***ev".
    if (name[i] != '\0' && name[i] != '.')
        return false;
    *outNumber = number;
    return true;
}

} // namespace

int ParseMesName(const char* name, int* outKind, int* outNumber)
{
    if (name == nullptr)
        return 0;
    for (const cMessKindRow& row : MessKindTable) {
        int number = 0;
        if (MesNameMatches(name, row.pattern, &number)) {
            if (outKind != nullptr)
                *outKind = row.kind;
            if (outNumber != nullptr)
                *outNumber = number;
            return 1;
        }
    }
    return 0;
}
