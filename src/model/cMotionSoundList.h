#pragma once
// The sounds that belong to the current motion, stopped together when the
// next motion starts.

#include <cstdint>

class cMotionSoundList {
public:
    static constexpr int kSlots = 16;
    // Fade used for a slot whose fade is 0 or less.
    static constexpr float kDefaultFadeFrames = 3.0f;

    cMotionSoundList() { Clear(); }
    ~cMotionSoundList() { StopAll(); }
    cMotionSoundList(const cMotionSoundList&) = delete;
    cMotionSoundList& operator=(const cMotionSoundList&) = delete;

    // All ids 0 (the fades stay).
    void Clear();
    // The slot used (0 to 15), or 16 when all are taken (nothing kept).
    int Add(int soundId, float fadeFrames);
    // Stops every listed sound over its fade, then frees all slots.
    void StopAll();
    int GetId(int slot) const { return slot >= 0 && slot < kSlots ? ids_[slot] : 0; }

private:
    std::int32_t ids_[kSlots];
    float fades_[kSlots] = {};
};
