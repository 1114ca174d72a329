/*
 * Holds one settings text in a static buffer and cuts it into key and value strings in place, so
 * items are pointers into that buffer and nothing is allocated for them. SetText must come before
 * Parse, which appends to the item list; the typed getters then look a key up through Find and
 * convert its text on each call. A later SetText overwrites the bytes that earlier item pointers
 * refer to. Nothing here locks the shared store.
 */
#include "hw/os/DevSettings.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace DevSettings {

namespace {

struct cStore {
    char text[kTextSize] = {};
    std::size_t length = 0;
    cItem items[kMaxItems] = {};
    int count = 0;
};
cStore gStore;

// Cursor over the text. A byte with its top bit set starts a two-byte
// character that is always stepped over whole.
struct cCursor {
    char* at;
    char* end;

    bool AtEnd() const { return at >= end; }
    static bool Wide(char c) { return (static_cast<unsigned char>(c) & 0x80u) != 0; }
    void Step()
    {
        // Stepping over both bytes keeps a second byte that equals '[' or ']' from being taken for
        // a bracket; a lone lead byte at the end moves by one, so the cursor never passes end.
        at += (Wide(*at) && at + 1 < end) ? 2 : 1;
    }
    bool IsBlank() const { return !AtEnd() && !Wide(*at) && std::isspace(static_cast<unsigned char>(*at)); }
    bool Starts(const char* two) const { return end - at >= 2 && at[0] == two[0] && at[1] == two[1]; }
    bool Is(char c) const { return !AtEnd() && *at == c; }

    // Skips one comment; false when none starts here.
    bool SkipComment()
    {
        if (Starts("//")) {
            while (!AtEnd() && *at != '\n')
                Step();
            return true;
        }
        if (Starts("/*")) {
            at += 2;
            while (!AtEnd() && !Starts("*/"))
                Step();
            // An unclosed block comment runs to the end of the text.
            at = AtEnd() ? end : at + 2;
            return true;
        }
        return false;
    }
    void SkipBlanksAndComments()
    {
        while (!AtEnd()) {
            if (IsBlank())
                Step();
            else if (!SkipComment())
                return;
        }
    }
};

const char* Value(const char* key)
{
    const cItem* item = Find(key);
    return item ? item->value : nullptr;
}

std::uint32_t ReadUnsigned(const char* key, std::uint32_t fallback, int base)
{
    const char* v = Value(key);
    if (v == nullptr)
        return fallback;
    char* end = nullptr;
    const unsigned long n = std::strtoul(v, &end, base);
    // strtoul leaves end at v when it could read no number, which tells a real 0 from text that is
    // none; trailing text is ignored, so "12xyz" gives 12 in base 10.
    return end == v ? fallback : static_cast<std::uint32_t>(n);
}

} // namespace

void Clear()
{
    gStore.count = 0;
}

std::size_t SetText(const char* text, std::size_t size)
{
    Clear();
    // One byte is kept back for the terminator, so 5000 bytes are cut to 4095; a null text stores
    // an empty one.
    const std::size_t n = text ? (size < kTextSize - 1 ? size : kTextSize - 1) : 0;
    if (n > 0)
        std::memcpy(gStore.text, text, n);
    gStore.text[n] = '\0';
    gStore.length = n;
    return n;
}

int Parse()
{
    cCursor c{gStore.text, gStore.text + gStore.length};
    // A value that ends right at the next "[" is terminated on that bracket,
    // so the bracket counts as already read.
    bool bracketTaken = false;
    for (;;) {
        if (!bracketTaken) {
            c.SkipBlanksAndComments();
            // Running out of text is a success only here, between items, so an empty text gives 1
            // with no items.
            if (c.AtEnd())
                return 1;
            if (!c.Is('['))
                return 0;
            c.at += 1;
        }
        bracketTaken = false;
        char* key = c.at;
        while (!c.AtEnd() && *c.at != ']')
            c.Step();
        if (c.AtEnd() || c.at == key)
            return 0;
        char* keyEnd = c.at;
        c.at += 1;
        c.SkipBlanksAndComments();
        char* value = c.at;
        char* valueEnd = value;
        while (!c.AtEnd() && !c.Is('[')) {
            if (c.IsBlank()) {
                c.Step();
            } else if (!c.SkipComment()) {
                c.Step();
                // Only bytes outside blanks and comments move the end, so trailing ones are cut
                // while those inside a value stay in its text.
                valueEnd = c.at;
            }
        }
        if (valueEnd == value)
            return 0;
        if (gStore.count >= kMaxItems)
            return 0;
        *keyEnd = '\0';
        // The test has to come before the terminator is written, as that may overwrite the
        // bracket. In "[A]1[B]2" the value "1" ends on the second '[', which becomes the
        // terminator, and reading goes on at B.
        bracketTaken = valueEnd < c.end && *valueEnd == '[';
        if (valueEnd < gStore.text + kTextSize)
            *valueEnd = '\0';
        gStore.items[gStore.count++] = cItem{key, value};
        if (bracketTaken)
            c.at = valueEnd + 1;
    }
}

int GetItemCount()
{
    return gStore.count;
}

const cItem* GetItem(int index)
{
    return (index >= 0 && index < gStore.count) ? &gStore.items[index] : nullptr;
}

const cItem* Find(const char* key)
{
    if (key == nullptr)
        return nullptr;
    for (int i = 0; i < gStore.count; ++i)
        if (std::strcmp(gStore.items[i].key, key) == 0)
            return &gStore.items[i];
    return nullptr;
}

int GetInt(const char* key, int fallback)
{
    const char* v = Value(key);
    if (v == nullptr)
        return fallback;
    char* end = nullptr;
    const long n = std::strtol(v, &end, 10);
    return end == v ? fallback : static_cast<int>(n);
}

std::uint32_t GetUInt(const char* key, std::uint32_t fallback)
{
    return ReadUnsigned(key, fallback, 10);
}

std::uint32_t GetHex(const char* key, std::uint32_t fallback)
{
    return ReadUnsigned(key, fallback, 16);
}

float GetFloat(const char* key, float fallback)
{
    const char* v = Value(key);
    if (v == nullptr)
        return fallback;
    char* end = nullptr;
    const double n = std::strtod(v, &end);
    return end == v ? fallback : static_cast<float>(n);
}

cVector GetVector(const char* key, const cVector& fallback)
{
    const char* v = Value(key);
    if (v == nullptr)
        return fallback;
    // All three numbers must be read before any is used, so "1 2" returns the whole fallback; w is
    // fixed at 1 on success.
    float xyz[3];
    const char* at = v;
    for (float& f : xyz) {
        char* end = nullptr;
        const double n = std::strtod(at, &end);
        if (end == at)
            return fallback;
        f = static_cast<float>(n);
        at = end;
    }
    return cVector{xyz[0], xyz[1], xyz[2], 1.0f};
}

int GetBool(const char* key, int fallback)
{
    const char* v = Value(key);
    if (v == nullptr)
        return fallback;
    struct cWord {
        const char* text;
        int value;
    };
    static constexpr cWord kWords[] = {{"ON", 1}, {"OFF", 0}, {"TRUE", 1}, {"FALSE", 0}, {"1", 1}, {"0", 0}};
    for (const cWord& w : kWords)
        if (strcasecmp(v, w.text) == 0)
            return w.value;
    return fallback;
}

const char* GetString(const char* key)
{
    return Value(key);
}

namespace {

// Three decimal ints and nothing else but blanks in the entry.
bool DevSettingsReadTriple(const char* entry, int (&v)[3])
{
    const char* at = entry;
    for (int& out : v) {
        char* stop = nullptr;
        // strtol sets errno on overflow but does not clear it on success, and the int limits
        // matter where long is wider.
        errno = 0;
        const long n = std::strtol(at, &stop, 10);
        if (stop == at || errno != 0 || n < INT_MIN || n > INT_MAX)
            return false;
        out = static_cast<int>(n);
        at = stop;
    }
    while (std::isspace(static_cast<unsigned char>(*at)) != 0)
        ++at;
    return *at == '\0';
}

} // namespace

int ParseTriples(const char* text, int (*rows)[3], int maxRows, int* bad)
{
    int filled = 0, refused = 0;
    for (const char* at = text; at != nullptr && *at != '\0';) {
        const char* comma = std::strchr(at, ',');
        const std::size_t length = comma != nullptr ? static_cast<std::size_t>(comma - at) : std::strlen(at);
        char entry[64] = {};
        std::memcpy(entry, at, std::min(length, sizeof entry - 1));
        int v[3] = {};
        const char* first = entry;
        while (std::isspace(static_cast<unsigned char>(*first)) != 0)
            ++first;
        // An entry of 64 or more characters was truncated in the copy, so it is refused rather
        // than judged by the part that fits. "1 2 3,,4 5" fills one row, skips the blank and
        // counts one refused.
        const bool blank = length < sizeof entry && *first == '\0';
        if (!blank && (length >= sizeof entry || !DevSettingsReadTriple(entry, v) || filled >= maxRows))
            ++refused;
        else if (!blank)
            std::memcpy(rows[filled++], v, sizeof v);
        at = comma != nullptr ? comma + 1 : at + length;
    }
    if (bad != nullptr)
        *bad = refused;
    return filled;
}

} // namespace DevSettings
