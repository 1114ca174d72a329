#pragma once
// The scene light record's request words: the mode the scene lighting is
// rebuilt in, the refresh request and the override word. Least form: the
// words are kept here; nothing reads them yet.

#include <cstdint>

namespace SceneLights {

constexpr std::int32_t kDefaultMode = 2;

struct cRecord {
    std::int32_t mode = 0;
    std::int32_t refresh = 0;
    std::int32_t overrideWord = 0;
};

// Unless an event plays (GameFlags word 2 bit 0x400000): mode 2 and a
// refresh requested.
void RequestDefault();
void SetOverrideWord(std::int32_t value);
const cRecord& Get();
void Reset();

} // namespace SceneLights
