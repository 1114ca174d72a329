#pragma once
// The miscellaneous unit: the room intro, the clock's time-scale targets,
// the player companion's factor, the actors' draw flag 0x40000 and a game
// flag (fired once when due), and the camera's clip planes and the frame
// pacer's resynchronisation switch (state keys: the last one reached
// applies every frame). The clip planes come back at the end.

#include "event/EventUnitBase.h"

#include <cstddef>
#include <cstdint>

namespace EtcLayout {
constexpr std::size_t kRecordBytes = 100;
constexpr std::size_t kType = 0x20, kP0 = 0x24, kP1 = 0x28, kP2 = 0x2c, kP3 = 0x30;
enum : int { kRoomIntro = 0, kTimeScale = 1, kCompanion = 2, kNearFar = 3, kDrawFlag = 4, kPacer = 5 };
constexpr float kWideNear = 0.1f, kWideFar = 6553.5f;
// GameFlags word 14 bit of a draw-flag record.
constexpr int kGameFlagWord = 14;
constexpr std::uint32_t kGameFlagBit = 0x200;
} // namespace EtcLayout

class EtcUnit : public EventUnitBase {
public:
    explicit EtcUnit(Module* module) : EventUnitBase(module, "Etc") {}

    int FiresAfterSkip(const EventRecord& record) const override;

    void Start();
    void Update();
    void End();

    int GetPacerSwitch() const { return pacer_; }
    std::uint32_t GetTimeScaleFlags() const { return scaleFlags_; }

private:
    void Fire(const EventRecord& record);
    // The last reached near/far record (none: the saved planes), and pacer
    // record (none: the default switch).
    void ApplyNearFar(const EventRecord& last);
    void ApplyPacerSwitch(const EventRecord& last);
    void ClearTimeScale();

    std::uint32_t scaleFlags_ = 0;
    float scaleValues_[3] = {};
    float savedNear_ = 0.0f;
    float savedFar_ = 0.0f;
    int hasCamera_ = 0;
    int pacer_ = 0;
    int defaultPacer_ = 0;
};
