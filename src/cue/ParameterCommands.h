#pragma once
// The parameter command interpreter: turns an authored command stream (u16
// big-endian code, u8 payload size, payload; code 0 ends) into values of a
// parameter set and settings of the playback being started, and can refuse
// that playback (probability, category cue limit, cue limit). Commands
// that need the playback do nothing without a context; those whose owners
// are other modules call the context's hooks.

#include "cue/CriAtomExConfig.h"

#include <cstdint>

class ParameterSet;

// What a cue limit command (73, 79) fills in.
struct CueLimitRecord {
    bool set = false;
    std::uint16_t a = 0, b = 0xFFFF;
    std::uint8_t c = 0;
};

struct ParameterCommandContext;

// Hooks of the playback bookkeeping; a missing hook lets the command pass.
struct ParameterCommandHooks {
    // The cue-sheet playback's limit check; false refuses the playback.
    bool (*cueLimit)(ParameterCommandContext& context, const CueLimitRecord& limit) = nullptr;
    // Takes a beat-sync record; false when none was free.
    bool (*beatSync)(ParameterCommandContext& context, float tempo, std::uint8_t beatsPerBar, std::uint8_t second,
                     std::uint32_t beatMask) = nullptr;
    // The track's transitions: 93 (its second flag), 4051 and 4052.
    void (*transition)(ParameterCommandContext& context, std::uint16_t code, std::uint8_t value) = nullptr;
    // A string of the cue sheet's string value table, or null.
    const char* (*stringValue)(ParameterCommandContext& context, std::uint16_t index) = nullptr;
};

constexpr int kMaxPlaybackCategories = 8;
constexpr std::uint32_t kCueSheetCategoryVersion = 0x00700000;

// The playback being started and the values the commands store in it.
struct ParameterCommandContext {
    std::uint32_t playbackId = 0xFFFFFFFF;
    // The player's own set (its categories make 65 skip).
    const ParameterSet* playerSet = nullptr;
    std::uint32_t cueSheetVersion = kCueSheetCategoryVersion;
    // The player's generator; none uses the global one.
    const CriAtomExRngInterface* rngIf = nullptr;
    void* rng = nullptr;
    std::uint8_t categoryBit = 0;
    bool preview = false;
    bool paused = false;
    std::int32_t priority = 0;
    bool keepOlder = false;
    const ParameterCommandHooks* hooks = nullptr;
    void* user = nullptr;

    std::uint8_t value34 = 0, byteValue = 0;
    std::uint32_t accumulated = 0;
    // 91 and 92: rows of game variables; 99: the selector's row and name.
    std::uint16_t acfIdRow = 0xFFFF, acfNameRow = 0xFFFF, acfStringRow = 0xFFFF;
    const char* selectorName = nullptr;
    std::uint32_t value94 = 0;
    std::uint16_t value94b = 0;
    std::uint64_t time94 = 0;
    std::uint16_t categories[kMaxPlaybackCategories] = {};
    int categoryCount = 0;
};

// Inputs: the set, the stream and its size (writable: 94 stamps the time
// into it), the context and limit record or none, the category bit used
// without a context. Output: 1, or 0 when the playback must not start.
int InterpretParameterCommands(ParameterSet& set, std::uint8_t* stream, std::uint32_t size,
                               ParameterCommandContext* context, CueLimitRecord* limit, std::uint8_t categoryBit);

// random(b, r, lo, hi) on the context's generator or the global one.
float CommandRandom(const ParameterCommandContext* context, float base, float range, float lo, float hi);
