#include "app/AppEnvSound.h"

#include "sound/SoundApi.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
constexpr const char* kSoundCheckVariable = "ZORVANE_SOUND_CHECK";
} // namespace

void AppEnvSoundCheck()
{
    const char* check = std::getenv(kSoundCheckVariable);
    if (check == nullptr || check[0] == '\0')
        return;
    const char* colon = std::strrchr(check, ':');
    char* end = nullptr;
    const long cue = colon != nullptr ? std::strtol(colon + 1, &end, 10) : -1;
    if (colon == nullptr || colon == check || end == colon + 1 || *end != '\0' || cue < 0 || cue > 0x7FFFFFFF) {
        std::fprintf(stderr, "zorvane: %s=%s is not bank:cue\n", kSoundCheckVariable, check);
        return;
    }
    const std::string bank(check, colon);
    const std::uint32_t id = SoundPlaySe(bank.c_str(), static_cast<std::int32_t>(cue));
    std::fprintf(stderr, "zorvane: sound check %s:%ld sound %u\n", bank.c_str(), cue, id);
}
