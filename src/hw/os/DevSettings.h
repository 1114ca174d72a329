#pragma once
// Developer settings: keyed text items ("[KEY] value") with typed getters
// that fall back to a default. Filled and read at start-up on the main thread.

#include <cstddef>
#include <cstdint>

namespace DevSettings {

constexpr std::size_t kTextSize = 4096;
constexpr int kMaxItems = 128;

struct cItem {
    const char* key;
    const char* value;
};

struct cVector {
    float x, y, z, w;
};

// Item count := 0.
void Clear();
// Copies a settings text into the store (at most kTextSize - 1 bytes) and
// clears the items. Returns the number of bytes taken.
std::size_t SetText(const char* text, std::size_t size);
// Parses the stored text in place. 1 when the text ended after a complete
// item, 0 when it stopped on a malformed item; the items read stay.
int Parse();
int GetItemCount();
const cItem* GetItem(int index);
// First item whose key equals key exactly, or null.
const cItem* Find(const char* key);

int GetInt(const char* key, int fallback);
std::uint32_t GetUInt(const char* key, std::uint32_t fallback);
std::uint32_t GetHex(const char* key, std::uint32_t fallback);
float GetFloat(const char* key, float fallback);
cVector GetVector(const char* key, const cVector& fallback);
int GetBool(const char* key, int fallback);
// The value text, or null.
const char* GetString(const char* key);
// Rows of three decimal numbers parted by commas ("a b c, d e f"), at most
// maxRows filled in their order; an entry that is not three numbers, or
// one past maxRows, is left out and counted in *bad (when given); blank
// entries are skipped. The rows filled; 0 for null.
int ParseTriples(const char* text, int (*rows)[3], int maxRows, int* bad);

} // namespace DevSettings
