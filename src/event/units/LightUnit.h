#pragma once
// The light unit: the event's light block goes to the light list and its
// light context block to the room contexts from Start to End; before the
// other units end, the actors' mesh pairs are given back. Off with option
// 0x4000.

#include "event/EventUnitBase.h"

class LightUnit : public EventUnitBase {
public:
    explicit LightUnit(Module* module) : EventUnitBase(module, "Light") {}

    int FiresAfterSkip(const EventRecord&) const override { return 1; }

    void Start();
    void EndFirst();
    void End();

private:
    int IsOff() const;
};
