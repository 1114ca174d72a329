#pragma once
// One cue sheet of the cue runtime as the game loads it: from the first
// member of a "DAT" pack (or, for the player's voices, from files through a
// binder), naming its wave bank, with the runtime sound object every player
// of the sheet joins. Lives in the player wrappers' heap.

#include "sound/CueBank.h"

#include <cstddef>
#include <cstdint>

struct CriFsBinderObj;
using CriFsBinderHn = CriFsBinderObj*;

class SoundCueSheet {
public:
    static constexpr std::size_t kNameSize = 256;

    // Null when the heap is full or the load fails. The pack stays the
    // caller's and must outlive the sheet (the runtime reads it in place).
    static SoundCueSheet* Create(void* pack, std::uint32_t packSize, const char* name, CriFsBinderHn binder);
    static void Destroy(SoundCueSheet* sheet);

    // A pack that is not a "DAT" pack loads nothing and succeeds (the
    // sheet stays unloaded); false when the runtime gives no cue sheet.
    bool Load(void* pack, std::uint32_t packSize, const char* name, CriFsBinderHn binder);
    void Unload();
    bool IsLoaded() const { return bank_.IsReady() != 0; }

    bool IsCueNameMissing(const char* name) const;
    bool IsCueIdMissing(std::int32_t id) const;
    // Channel count of the cue's first waveform; 0 when there is none.
    int WaveformChannels(std::int32_t id) const;

    CriAtomExAcbHn Handle() const { return bank_.Sheet(); }
    CriAtomExSoundObjectHn SoundObject() const { return bank_.Group(); }
    const char* Name() const { return name_; }
    const void* Image() const { return image_; }
    std::uint32_t ImageSize() const { return imageSize_; }

private:
    CueBank bank_;
    char name_[kNameSize] = {};
    void* image_ = nullptr;
    std::uint32_t imageSize_ = 0;
};
