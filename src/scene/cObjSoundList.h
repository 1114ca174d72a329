#pragma once
// The sounds an object holds while it plays them: up to ten sound ids. The
// release stops every held sound with a short fade and empties the list.

#include <cstdint>

class cObjSoundList {
public:
    static constexpr int kCapacity = 10;
    static constexpr float kStopFade = 3.0f;

    cObjSoundList() = default;
    ~cObjSoundList() { StopAll(); }
    cObjSoundList(const cObjSoundList&) = delete;
    cObjSoundList& operator=(const cObjSoundList&) = delete;

    // Keeps the id (0 is none); 0 when the list is full.
    int Add(int id);
    // Stops and forgets that sound when held.
    void Stop(int id);
    void StopAll();
    int Count() const;

private:
    std::int32_t ids_[kCapacity] = {};
    std::uint32_t spare_ = 0;
};
