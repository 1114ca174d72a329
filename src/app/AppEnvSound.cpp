/*
 * Parses the variable into a bank and a cue and plays them through Play, which logs the attempt.
 * If nothing started because the bank is not registered, the pair is kept in gWaiting for the
 * per-frame step.
 */
#include "app/AppEnvSound.h"

#include "sound/SoundApi.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr const char* kSoundCheckVariable = "ZORVANE_SOUND_CHECK";

struct cCheck {
    std::string bank;
    std::int32_t cue = -1; // -1: nothing waits
};
cCheck gWaiting;

void Play(const std::string& bank, std::int32_t cue)
{
    const std::uint32_t id = SoundPlaySe(bank.c_str(), cue);
    std::fprintf(stderr, "zorvane: sound check %s:%d sound %u\n", bank.c_str(), static_cast<int>(cue), id);
    gWaiting = {};
    if (id == 0 && SoundBankExists(bank.c_str()) == 0)
        gWaiting = {bank, cue};
}

} // namespace

void AppEnvSoundCheck()
{
    gWaiting = {};
    const char* check = std::getenv(kSoundCheckVariable);
    if (check == nullptr || check[0] == '\0')
        return;
    // Splitting at the last colon lets a bank name contain colons: "a:b:7" gives bank "a:b" and
    // cue 7.
    const char* colon = std::strrchr(check, ':');
    char* end = nullptr;
    const long cue = colon != nullptr ? std::strtol(colon + 1, &end, 10) : -1;
    // The missing colon is tested first because end is then still null and must not be read.
    // "x:12y" fails because parsing stops at the y.
    if (colon == nullptr || colon == check || end == colon + 1 || *end != '\0' || cue < 0 || cue > 0x7FFFFFFF) {
        std::fprintf(stderr, "zorvane: %s=%s is not bank:cue\n", kSoundCheckVariable, check);
        return;
    }
    Play(std::string(check, colon), static_cast<std::int32_t>(cue));
}

void AppEnvSoundCheckStep()
{
    if (gWaiting.cue >= 0 && SoundBankExists(gWaiting.bank.c_str()) != 0)
        Play(gWaiting.bank, gWaiting.cue);
}
