#pragma once
// One registered group of sound effects or voices: the reader over its cue
// table, the cue sheet of the table's embedded pack, the bank's name and
// flags, its playing sounds, and its links in the sound manager's list.

#include "sound/SdxTable.h"

#include <cstdint>

class SoundCueSheet;
class cSoundObj;
struct CriFsBinderObj;
using CriFsBinderHn = CriFsBinderObj*;

class cSoundBank {
public:
    static constexpr std::uint32_t kDisabled = 0x1;
    static constexpr std::uint32_t kRecordPlays = 0x2;
    static constexpr std::uint32_t kSecondary = 0x4;
    static constexpr std::uint32_t kPlayerVoice = 0x8;
    static constexpr std::uint32_t kNameSize = 16;

    cSoundBank() = default;
    cSoundBank(const cSoundBank&) = delete;
    cSoundBank& operator=(const cSoundBank&) = delete;
    virtual ~cSoundBank();

    // Opens the table (size bytes at block), loads the embedded cue sheet
    // through the binder and sets the name and flags from the owner name;
    // on the "core" bank it also patches the pause and refusal flags of
    // its fixed cues in the table. A null name takes the table's owner
    // name. On failure the bank is destroyed.
    bool Create(void* block, std::uint32_t size, std::int32_t kind, const char* name, CriFsBinderHn binder);
    // Deletes the sounds (stopping them), drops the cue sheet and clears
    // the reader.
    void Destroy();

    // The bank's name, name + "_jp" or name + "_JP".
    bool Matches(const char* name) const;
    bool IsLoaded() const;
    bool HasSounds() const { return firstSound_ != nullptr; }
    bool OwnsBlock(const void* block) const { return table_.Block() != nullptr && table_.Block() == block; }
    bool BlockIn(const void* start, const void* end) const;
    bool IsKeptAtRoomEnd() const;

    const char* Name() const { return name_; }
    std::uint32_t Flags() const { return flags_; }
    void SetFlags(std::uint32_t bits) { flags_ |= bits; }
    SdxTable& Table() { return table_; }
    const SdxTable& Table() const { return table_; }
    SoundCueSheet* CueSheet() const { return cueSheet_; }

    // The playing sounds, in start order.
    cSoundObj*& FirstSound() { return firstSound_; }
    cSoundObj*& LastSound() { return lastSound_; }
    // The manager's list, in registration order.
    cSoundBank*& Prev() { return prev_; }
    cSoundBank*& Next() { return next_; }

private:
    SoundCueSheet* cueSheet_ = nullptr;
    char name_[kNameSize] = {};
    SdxTable table_;
    std::uint32_t flags_ = 0;
    cSoundObj* firstSound_ = nullptr;
    cSoundObj* lastSound_ = nullptr;
    cSoundBank* prev_ = nullptr;
    cSoundBank* next_ = nullptr;
};
