#pragma once
// The sound-effect unit: an event's sound records play cues of the "core",
// a room's, an object's or the event's own bank, fade or stop them by tag
// or by cue, set sound area and mix levels; the next cue ahead is started
// held so that it plays on its frame; the event's main voice is watched for
// the frame clock; gameplay-camera cuts play the player's cue; three core
// cues start the vibration unit's patterns. SeAltUnit is the same unit on
// the alternative track with the "_jp" room and event banks; the Module
// runs one of the two by the voice language.

#include "event/EventData.h"
#include "event/EventUnitBase.h"

#include <cstddef>
#include <cstdint>

struct SoundPlayParam;

namespace SeLayout {
constexpr std::size_t kRecordBytes = 96;
constexpr std::size_t kSourceId = 0x20, kSourceIndex = 0x24, kPart = 0x28, kBankKind = 0x2c, kBankId = 0x30,
                      kCue = 0x34, kFlags = 0x38, kType = 0x3c, kTag = 0x3d, kCueKind2 = 0x40, kCueKind1 = 0x44,
                      kLevel = 0x48, kFrames = 0x4c, kVolume = 0x50, kMusicLevel = 0x54, kFaderTarget = 0x58,
                      kFaderFrames = 0x5c;
// Record flags.
constexpr std::uint32_t kGlobalTag = 0x1, kHasVolume = 0x2, kKeepTagged = 0x4, kHasPart = 0x8, kHasFader = 0x10,
                        kFollowSpeed = 0x20, kPerCharacter = 0x40;
// Record types.
enum eSeType : int { kPlay, kFadeTag, kFadeCue, kAreaOn, kAreaOff, kAreaLevel, kMixLevel, kMixAndMusic };
constexpr int kBankNameSize = 8;
constexpr float kFromCurrent = -655350.0f;
constexpr float kSilentLevel = 0.01f;
// The player's cue at frame 35 of a gameplay-camera cut.
constexpr int kPlayerCutCameraType = 5;
constexpr int kPlayerCutFrame = 35;
constexpr int kPlayerCutCue = 15;
} // namespace SeLayout

class SeUnit : public EventUnitBase {
public:
    explicit SeUnit(Module* module) : SeUnit(module, kTrackSe, false) {}

    // 1 for types 1 to 6.
    int FiresAfterSkip(const EventRecord& record) const override;

    void Setup();
    void Start();
    void Update();
    void End();
    void Release() { NameUnit(); }

    // The record's bank name into `out` by the unit's rule; 0 (and "不明")
    // when it has none.
    int BuildSeBankName(char* out, std::size_t size, const EventRecord& record, int kind, int number) const
    {
        return BuildBankName(out, size, record, kind, number, alternative_);
    }
    static std::int32_t ChooseSeCue(const EventRecord& record);
    void FillSePlayParam(SoundPlayParam* param, const EventRecord& record) const
    {
        FillPlayParam(param, record, Kind(), Number(), module_);
    }
    // 0 without a tag.
    static std::uint32_t GetSeRecordSelector(const EventRecord& record, int kind, int number);
    // The voice watch threshold: cues below it of the event's bank are
    // watched.
    static int VoiceThreshold(int number);

    // What an event slot asks before the event starts: a play record whose
    // bank has its cue; its cue started held; that sound ready (also when
    // none could start, so that the event never waits for it).
    // The bank names follow the voice language.
    static int IsSeBankCueReady(const EventRecord& record, int kind, int number);
    static void PrestartCue(const EventRecord& record, int kind, int number);
    static int IsCueReady(const EventRecord& record, int kind, int number);
    // The bank name by either rule.
    static int BuildBankName(char* out, std::size_t size, const EventRecord& record, int kind, int number,
                             bool alternative);
    static void FillPlayParam(SoundPlayParam* param, const EventRecord& record, int kind, int number,
                              const Module* module);

protected:
    SeUnit(Module* module, int track, bool alternative)
        : EventUnitBase(module, "Se"), track_(track), alternative_(alternative)
    {
    }

private:
    int Kind() const;
    int Number() const;
    void ResetVoiceWatch() const;
    void PrepareNext();
    void FireDue();
    void Dispatch(const EventRecord& record);
    void PlayRecord(const EventRecord& record);
    void PlayerCutVoice();

    int track_;
    bool alternative_;
};

class SeAltUnit : public SeUnit {
public:
    explicit SeAltUnit(Module* module) : SeUnit(module, kTrackSeAlt, true) {}
};

// Bit n of the words counted from the most significant bit of word 0
// (IsStateFlag, event/StateFlags.h, is the same test on the GameFlags).
int TestBitMsbFirst(const std::uint32_t* words, int n);
