#pragma once
// The ".seq" sequence that rides along with the current motion: speed
// ranges, two words of flag bits raised inside frame windows, attack-shape
// windows and frame events that play sounds.

#include "platform/math/D3DXMath.h"

#include <cstddef>
#include <cstdint>

class cMotionSoundList;

// What firing frame events needs of the object that plays the motion.
class cSeqEventOwner {
public:
    virtual ~cSeqEventOwner() = default;
    // The object the sound tables and object sounds are looked up by: a
    // cObj (the sounds follow it), passed as its cObj pointer.
    virtual const void* SoundObject() const = 0;
    virtual const D3DXVECTOR4* SoundPosition() const = 0;
    // The sound-selection part: -1 plays at the position, else on that part.
    virtual int SoundPart() const = 0;
    // The cue entry to play for an entry of a table of `ownerId`; -1 for none.
    virtual int MapSoundIndex(std::uint32_t ownerId, int entry) = 0;
    // Where sounds that stop with the motion are listed.
    virtual cMotionSoundList* MotionSounds() = 0;
};

struct SeqRange {
    float start;
    float end;
    float rate;
};

// An attack shape active between two frames.
struct SeqWindow {
    float start;
    float end;
    std::int16_t kind;
    std::uint8_t shape;
    std::uint8_t direction;
    std::int16_t damage;
    std::int16_t bone;
    float offset[3];
    float rotation[3];
    float size;
    float size2;
    float size3;

    // Reads the 52-byte record.
    static SeqWindow Read(const std::uint8_t* record);
    void Copy(const SeqWindow& source) { *this = source; }
};

// A sound fired as the frame passes: an entry of the owner's sound table
// and a cue entry within it (16 bytes, the last word not read).
struct SeqEvent {
    float frame;
    std::uint32_t soundTable;
    std::uint32_t cue;

    static SeqEvent Read(const std::uint8_t* record);
};

// Bits or-ed into flag words A and B between two frames (16 bytes).
struct SeqFlagWindow {
    float start;
    float end;
    std::uint32_t bitsA;
    std::uint32_t bitsB;

    static SeqFlagWindow Read(const std::uint8_t* record);
};

namespace SeqLayout {
constexpr int kTables = 5;
constexpr std::size_t kHeaderBytes = 0x40;
constexpr std::size_t kReservedField = 0x28;
constexpr int kReservedWords = 6;
constexpr std::uint32_t kMaxCount = 128;
constexpr std::size_t kRecordBytes[kTables] = {16, 52, 16, 48, 16};
enum eTable { kRanges = 0, kWindows = 1, kEvents = 2, kUnread = 3, kFlagWindows = 4 };
} // namespace SeqLayout

class cSeqPlayer {
public:
    // Frame events are not fired while this room plays.
    static constexpr int kSilentRoom = 0xa80;
    // Fade of event sounds listed to stop with the motion.
    static constexpr float kEventSoundFade = 10.0f;

    cSeqPlayer() { Reset(); }
    // Unbound, both flag words 0.
    void Reset();
    // Binds after the header check (counts at most 128, reserved words 0,
    // every table inside the file); a failure leaves the player unbound and
    // says why on the debug sink. The flag words stay until the next update.
    void Bind(const void* file, std::size_t size);
    // Binds without the count and reserved-word check (the tables must still
    // lie inside the file); both flag words 0.
    void Attach(const void* file, std::size_t size);
    int IsBound() const { return data_ != nullptr ? 1 : 0; }

    void SetFrames(float previous, float frame, float last);
    void UpdateFlags();
    // Bit n of the 64-bit set (word A bits 0-31, word B 32-63).
    int TestFlagA(int n) const;
    int TestFlagB(int n) const;
    void SetFlagA(int n);
    void SetFlagB(int n);
    std::uint32_t FlagWordA() const { return flagWordA; }
    std::uint32_t FlagWordB() const { return flagWordB; }

    // Frames to advance from `frame` at `speed` through the speed ranges.
    float ComputeStep(float frame, float speed, float last) const;
    // The first range with start <= min(frame + speed, last) and end > frame.
    bool FindRange(float frame, float speed, float last, SeqRange* out) const;
    void FireEvents(cSeqEventOwner* owner, float step) const;
    // Copies the active windows, at most max; answers the number copied.
    int GetActiveWindows(SeqWindow* out, int max) const;

private:
    bool BindTables(const void* file, std::size_t size, bool checkHeader);
    int Count(int table) const { return data_ != nullptr ? static_cast<int>(counts_[table]) : 0; }
    const std::uint8_t* Entry(int table, int k) const
    {
        return data_ + offsets_[table] + std::size_t(k) * SeqLayout::kRecordBytes[table];
    }
    SeqRange RangeAt(int k) const;
    void Fire(cSeqEventOwner* owner, const SeqEvent& event) const;

    const std::uint8_t* data_ = nullptr;
    std::uint32_t counts_[SeqLayout::kTables] = {};
    std::uint32_t offsets_[SeqLayout::kTables] = {};
    std::uint32_t flagWordA = 0;
    std::uint32_t flagWordB = 0;
    float seqPrevFrame = 0.0f;
    float seqFrame = 0.0f;
    float seqLastFrame = 0.0f;
};
