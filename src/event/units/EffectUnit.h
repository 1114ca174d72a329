#pragma once
// The effect unit: the event's own effect bank ("EVENT", registered from
// Start to End), the cut effects (effect n of that bank when cut n starts),
// the effect records (play or stop an effect of the core, a room's or an
// object's bank, at the origin, on an actor or at its bone, under a key),
// bank switches, and the global core effect's on and off records. Effects
// under the event's keys die on a reposition and at the end.

#include "event/EventUnitBase.h"

#include <cstddef>
#include <cstdint>

namespace EffectLayout {
constexpr std::size_t kRecordBytes = 96;
constexpr std::size_t kCommand = 0x20, kActorId = 0x24, kActorIndex = 0x28, kBone = 0x2c, kBankKind = 0x30,
                      kBankOwner = 0x34, kEffect = 0x38, kOptions = 0x3c, kKeySlot = 0x40, kSwitch = 0x44,
                      kSwitchOwner = 0x48, kSwitchBit = 0x4c, kStopFrames = 0x50, kOwnTimeScale = 0x52,
                      kAttach = 0x54, kKeepCutEffects = 0x5c;
// Options.
constexpr std::uint32_t kKeyKept = 0x1, kOnceOnly = 0x2, kFired = 0x4;
// Keys.
constexpr int kRecordKeys = 0x80000;
constexpr int kKeySlots = 0x20;
constexpr int kCutKey = 0x80020, kKeptKey = 0x80021, kOnceKey = 0x80022;
// Core bank effects.
constexpr int kCoreOn = 251, kCoreOff = 250, kPlayerMotionEffect = 181;
constexpr std::uint32_t kCallFlags = 0x410;
// The cut flag of a cut that keeps the previous cut's effects.
constexpr std::int32_t kCutKeepsEffects = 2;
} // namespace EffectLayout

class EffectUnit : public EventUnitBase {
public:
    explicit EffectUnit(Module* module) : EventUnitBase(module, "Effect") {}

    int FiresAfterSkip(const EventRecord&) const override { return 1; }

    void Setup();
    void Start();
    void Update();
    void End();
    void Release() { NameUnit(); }

    // The move unit played the player's own motion 0xb00.
    void MarkPlayerMotion() { playerMotionMark = 1; }

    void Fire(const EventRecord& record);
    void PlayRecordEffect(const EventRecord& record);
    void StopRecordEffect(const EventRecord& record);
    void KillRecordEffects();
    void PlayCutEffect();
    // 1 with the record's bank owner; 0 for a kind without a bank.
    static int BankOfRecord(const EventRecord& record, std::uint32_t* owner);
    // 0x80000 + the key slot's low five bits.
    static int RecordKey(const EventRecord& record);

    std::uint32_t bankOwner = 0;
    int playerMotionMark = 0;

private:
    int HasOwnBank() const;
};
