#pragma once
// Sound elements: one per voice a cue starts, with the voice's own
// parameter set (the note's values, the playback's set as outer link) and
// its sound voice. Element id = (index << 16) | serial. Built once with
// the cue layer; used inside the server pass or under its lock.

#include "cue/CriList.h"
#include "cue/ParameterSet.h"
#include "cue/SoundVoice.h"

#include <cstddef>
#include <cstdint>

struct SoundElement {
    CriListNode link;
    bool stopping = false;
    SoundVoice* voice = nullptr;
    ParameterSet* set = nullptr;
    std::uint16_t serial = 0;
    // The index of its slot info in the start, and the slot's tag.
    std::int32_t number = -1;
    std::uint8_t tag = 0;
    std::uint32_t option = 0;
    bool inUse = false;
};

class SoundElementPool {
public:
    static std::size_t WorkSize(std::int32_t count, std::int32_t categories);
    static bool Initialize(std::int32_t count, std::int32_t categories, void* work, std::size_t size);
    // False (with a message) while elements are still out.
    static bool Finalize();
    static bool IsInitialized();

    // Inputs: the creation context, the slot info (its parameters are the
    // note's and are released and reset here), the playback's set, the
    // generator for random ranges. Output: an element with a sound voice,
    // or none.
    static SoundElement* Allocate(const SoundVoiceContext& context, const SlotInfo& slot, ParameterSet* outer,
                                  ParameterSet::Random random, void* randomObject, std::uint32_t option);
    // A server request for the element's sound voice (0 keep, 1 active,
    // 2 finished).
    static int Operate(SoundElement* element, int request, bool timeUp, bool pause, std::int64_t elapsedMs,
                       bool* error);
    static void Free(SoundElement* element);
    static std::int32_t Id(const SoundElement* element);
    static std::int32_t FreeCount();
};
