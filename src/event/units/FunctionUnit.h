#pragma once
// The function unit: its records reach into the game when due: battle
// barriers and enemy sets, room object parameters, the event's hooks and
// speed, starting, preloading and chaining events, suspending the Module,
// loop cuts, end-of-sequence requests, camera tracks, the HUD, a wait for
// a decide or back press and a player's choice.

#include "event/EventUnitBase.h"

#include <cstddef>
#include <cstdint>

namespace FunctionLayout {
constexpr std::size_t kRecordBytes = 100;
constexpr std::size_t kType = 0x20, kParams = 0x24;
enum : int {
    kBarrier = 0,
    kCollision = 1,
    kEnemySet = 2,
    kDisplay = 3,
    kHook = 4,
    kSpeed = 5,
    kEvent = 6,
    kPreload = 7,
    kPlayer = 8,
    kModule = 9,
    kEndRequests = 10,
    kCameraTracks = 11,
    kWait = 12,
    kChoice = 13,
};
// Type 10 bits.
constexpr std::int32_t kResultSequence = 0x1, kChapterEnd = 0x2, kGameOver = 0x4, kResultFlag4 = 0x8,
                       kBgm159 = 0x10, kNoSkipFromNow = 0x20, kResultKindBit = 0x10000000;
// The menu trigger bits that end a wait: decide, back.
constexpr std::uint32_t kWaitRelease = 0x10 | 0x20;
constexpr std::int32_t kChoiceProp = 0xb0027;
constexpr std::uint32_t kNoDisplayKey = 0x7f00;
} // namespace FunctionLayout

class FunctionUnit : public EventUnitBase {
public:
    explicit FunctionUnit(Module* module) : EventUnitBase(module, "Function") {}

    // Every record but a choice fires on a frame a skip jump reached.
    int FiresAfterSkip(const EventRecord& record) const override;

    void Start();
    void Update();
    int IsWaiting() const { return wait_; }

private:
    void Fire(const EventRecord& record);
    std::int32_t wait_ = 0;
};
