#pragma once
// What the room sound areas ask of the music manager, the music selector,
// the sound state and the progress record's sound section, behind one
// interface. The default link records every call and answers from its own
// fields (no music is played); the program installs the real one.

#include "sound/bgm/BgmSelect.h"
#include "sound/bgm/SoundLog.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace AreaMusic {

// Selectors are those of BgmSelect; the saved area bytes are the sound
// log's (SoundLog::kAreaBytes of each kind).
class cLink {
public:
    virtual ~cLink() = default;
    // BgmManager.
    virtual std::uint32_t Play(int bank, int track, std::uint32_t flags) = 0;
    virtual std::uint32_t TrackIdOf(int bank, int track) = 0;
    virtual int Exists(std::uint32_t selector) = 0;
    virtual void ApplyFadeRecord(std::uint32_t selector, const BgmFadeRecord& record) = 0;
    virtual void OrRequestFlags(std::uint32_t selector, std::uint32_t bits) = 0;
    virtual void SetSilentHold(std::uint32_t selector, int frames) = 0;
    virtual void ResetSilentHold(std::uint32_t selector) = 0;
    virtual void SetPosition(std::uint32_t selector, const float position[4]) = 0;
    virtual void SetBlendTarget(std::uint32_t selector, float value) = 0;
    virtual void FadeFilterLow(std::uint32_t selector, float target, float frames, float from) = 0;
    virtual void FadeFilterHigh(std::uint32_t selector, float target, float frames, float from) = 0;
    // BgmSelector.
    virtual std::uint32_t PlayDay(std::uint32_t flags) = 0;
    virtual std::uint32_t PlayBattlePair(std::uint32_t flags) = 0;
    virtual void SetDaySaved(int bank, int track) = 0;
    virtual void SetNightSaved(int bank, int track) = 0;
    // SoundState's bit word.
    virtual std::uint32_t StateBits() = 0;
    // cGameProgress: the restart word, and the saved area bytes of the sound
    // section (64 ambient, 64 music; 0 as in the data, 1 on, 2 off).
    virtual int IsRestart() = 0;
    virtual std::uint8_t* SavedAmbientAreas() = 0;
    virtual std::uint8_t* SavedMusicAreas() = 0;
};

// The default: every call appended to `calls` (the oldest half dropped past
// kMaxCalls), queries answered from the fields below.
class cRecorder : public cLink {
public:
    enum eOp {
        kPlay,
        kTrackIdOf,
        kApplyFadeRecord,
        kOrRequestFlags,
        kSetSilentHold,
        kResetSilentHold,
        kSetPosition,
        kSetBlendTarget,
        kFadeFilterLow,
        kFadeFilterHigh,
        kPlayDay,
        kPlayBattlePair,
        kSetDaySaved,
        kSetNightSaved,
    };
    struct Call {
        eOp op;
        std::uint32_t selector; // or the bank
        std::int32_t value;     // track, flags, frames, fade kind
        float f[4];
    };
    static constexpr std::size_t kMaxCalls = 4096;

    std::vector<Call> calls;
    bool recording = true;
    // A played track answers kTrackIdBase + track (0 in the special mode).
    static constexpr std::uint32_t kTrackIdBase = 0x1000;
    // Selectors 1-3 that exist; the track ids TrackIdOf knows (by track).
    std::uint32_t existingSelectors = 0; // bit s for selector s
    std::vector<int> playingTracks;
    std::uint32_t dayId = 0, battleId = 0;
    std::uint32_t bits = 0;
    int restart = 0;
    std::uint8_t savedAmbient[SoundLog::kAreaBytes] = {};
    std::uint8_t savedMusic[SoundLog::kAreaBytes] = {};

    void Clear()
    {
        calls.clear();
        existingSelectors = 0;
        playingTracks.clear();
        dayId = battleId = 0;
        bits = 0;
        restart = 0;
        for (int i = 0; i < SoundLog::kAreaBytes; ++i)
            savedAmbient[i] = savedMusic[i] = 0;
    }

    std::uint32_t Play(int bank, int track, std::uint32_t flags) override
    {
        Note(kPlay, static_cast<std::uint32_t>(bank), track, static_cast<float>(flags));
        return kTrackIdBase + static_cast<std::uint32_t>(track);
    }
    std::uint32_t TrackIdOf(int bank, int track) override
    {
        Note(kTrackIdOf, static_cast<std::uint32_t>(bank), track);
        for (int t : playingTracks)
            if (t == track)
                return kTrackIdBase + static_cast<std::uint32_t>(track);
        return 0;
    }
    int Exists(std::uint32_t selector) override
    {
        return selector < 32 && (existingSelectors & (1u << selector)) != 0 ? 1 : 0;
    }
    void ApplyFadeRecord(std::uint32_t s, const BgmFadeRecord& r) override
    {
        Note(kApplyFadeRecord, s, r.kind, r.from, r.target, r.frames, static_cast<float>(r.flags));
    }
    void OrRequestFlags(std::uint32_t s, std::uint32_t b) override { Note(kOrRequestFlags, s, static_cast<int>(b)); }
    void SetSilentHold(std::uint32_t s, int frames) override { Note(kSetSilentHold, s, frames); }
    void ResetSilentHold(std::uint32_t s) override { Note(kResetSilentHold, s, 0); }
    void SetPosition(std::uint32_t s, const float p[4]) override { Note(kSetPosition, s, 0, p[0], p[1], p[2], p[3]); }
    void SetBlendTarget(std::uint32_t s, float v) override { Note(kSetBlendTarget, s, 0, v); }
    void FadeFilterLow(std::uint32_t s, float t, float frames, float from) override
    {
        Note(kFadeFilterLow, s, 0, t, frames, from);
    }
    void FadeFilterHigh(std::uint32_t s, float t, float frames, float from) override
    {
        Note(kFadeFilterHigh, s, 0, t, frames, from);
    }
    std::uint32_t PlayDay(std::uint32_t flags) override
    {
        Note(kPlayDay, 0, static_cast<int>(flags));
        return dayId;
    }
    std::uint32_t PlayBattlePair(std::uint32_t flags) override
    {
        Note(kPlayBattlePair, 0, static_cast<int>(flags));
        return battleId;
    }
    void SetDaySaved(int bank, int track) override { Note(kSetDaySaved, static_cast<std::uint32_t>(bank), track); }
    void SetNightSaved(int bank, int track) override { Note(kSetNightSaved, static_cast<std::uint32_t>(bank), track); }
    std::uint32_t StateBits() override { return bits; }
    int IsRestart() override { return restart; }
    std::uint8_t* SavedAmbientAreas() override { return savedAmbient; }
    std::uint8_t* SavedMusicAreas() override { return savedMusic; }

    // The recorded calls of one kind.
    std::vector<Call> Of(eOp op) const
    {
        std::vector<Call> out;
        for (const Call& c : calls)
            if (c.op == op)
                out.push_back(c);
        return out;
    }

private:
    void Note(eOp op, std::uint32_t s, std::int32_t v, float a = 0, float b = 0, float c = 0, float d = 0)
    {
        if (!recording)
            return;
        if (calls.size() >= kMaxCalls)
            calls.erase(calls.begin(), calls.begin() + kMaxCalls / 2);
        calls.push_back(Call{op, s, v, {a, b, c, d}});
    }
};

inline cRecorder& DefaultLink()
{
    static cRecorder recorder;
    return recorder;
}

namespace detail {
inline cLink*& Installed()
{
    static cLink* link = nullptr;
    return link;
}
} // namespace detail

// The link the areas call (the default recorder until one is installed).
inline cLink& Link()
{
    cLink* link = detail::Installed();
    return link != nullptr ? *link : DefaultLink();
}
// Installs a link (null: the default again); the caller keeps it alive.
inline void SetLink(cLink* link)
{
    detail::Installed() = link;
}

} // namespace AreaMusic
