#pragma once
// A cue sheet as the sound code holds it: the cue runtime's sheet, the
// sound object its players join (the cue group) and a flag word whose bit
// 0 means ready; the other bits are the sound code's. Both runtime objects
// are released exactly once. One thread at a time.

#include <cstdint>

struct CriAtomExAcbObj;
using CriAtomExAcbHn = CriAtomExAcbObj*;
struct criAtomExSoundObject;
using CriAtomExSoundObjectHn = criAtomExSoundObject*;
struct CriAtomExPlayerObj;
using CriAtomExPlayerHn = CriAtomExPlayerObj*;

class CueBank {
public:
    static constexpr std::uint32_t kReady = 0x1;

    CueBank() = default;
    ~CueBank() { Release(); }
    CueBank(const CueBank&) = delete;
    CueBank& operator=(const CueBank&) = delete;

    // Forgets the sheet, the group and the flags without releasing them.
    void Clear();
    // Takes the loaded sheet and its group and sets the ready bit.
    void Hold(CriAtomExAcbHn sheet, CriAtomExSoundObjectHn group);
    CriAtomExAcbHn Sheet() const { return sheet_; }
    CriAtomExSoundObjectHn Group() const { return group_; }

    // A player with the runtime's default configuration; null when none.
    static CriAtomExPlayerHn CreatePlayer();
    // 1 when the cue has no fixed length, or the name or the sheet is
    // unknown.
    int IsCueLooping(const char* name) const;
    // The fourth word of the cue's information record; 0 without one.
    std::uint32_t GetCueInfoWord(std::int32_t id) const;

    void SetFlags(std::uint32_t bits) { flags_ |= bits; }
    void ClearFlags(std::uint32_t bits) { flags_ &= ~bits; }
    int TestFlags(std::uint32_t bits) const { return (flags_ & bits) != 0 ? 1 : 0; }
    int IsReady() const { return TestFlags(kReady); }
    // The ready bit cleared, the sheet released, the group destroyed.
    void Release();

private:
    CriAtomExAcbHn sheet_ = nullptr;
    CriAtomExSoundObjectHn group_ = nullptr;
    std::uint32_t flags_ = 0;
};

// What a cue player keeps of its sheet.
struct CueReference {
    CriAtomExAcbHn sheet = nullptr;
    // 1 when the cue has no fixed length or is unknown.
    int IsCueLooping(std::int32_t id) const;
};
