#pragma once
// The event configuration unit: the event's option bits, which the other
// units test (its own, chosen from the hook tables at Setup, with those of
// the settings block), and the hooks the room code gave the event: start,
// frame, parameter (called by function records) and end.

#include "event/EventHookTables.h"
#include "event/EventUnitBase.h"

#include <cstdint>

class ConfigUnit : public EventUnitBase {
public:
    // Option bits the units test.
    enum : std::uint32_t {
        kCamerasKept = 0x4,
        kCameraOff = 0x8,
        kCameraInBackground = 0x10,
        kTwoViewsAlt = 0x100,
        kNoSkip = 0x200,
        kLightOff = 0x4000,
        kFadeOff = 0x8000,
    };

    explicit ConfigUnit(Module* module) : EventUnitBase(module, "Config") {}

    void Setup();
    void Start();
    void Update();
    void End();
    void Release();

    // Nonzero when any of the bits is set; 0x1 and 0x4 read clear while a
    // debug switch is on.
    int TestFlag(std::uint32_t bits) const;
    void AddOptions(std::uint32_t bits) { options_ |= bits; }
    void RemoveOptions(std::uint32_t bits) { options_ &= ~bits; }
    void CallParamHook(int cut, float frame, int value) const;
    std::uint32_t GetOptions() const { return options_; }

private:
    void Take(const EventHookEntry& entry);
    void Call(EventHook hook) const;

    std::uint32_t options_ = 0;
    EventHook start_ = nullptr;
    EventHook frame_ = nullptr;
    EventParamHook param_ = nullptr;
    EventHook end_ = nullptr;
};
