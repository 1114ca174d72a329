#pragma once
// The Module's units not yet built in files of their own, in the least form
// the clock and the Module need: they name themselves in every phase; the
// action unit answers no branch cuts and no hold; the message and function
// units never hold the playhead. The built units' headers come with them.

#include "event/EventUnitBase.h"
#include "event/units/BgmUnit.h"
#include "event/units/EffectUnit.h"
#include "event/units/FadeUnit.h"
#include "event/units/FilterUnit.h"
#include "event/units/LightUnit.h"
#include "event/units/SeUnit.h"
#include "event/units/VibUnit.h"

// What the clock asks of the action unit's branch table and hold.
class ActionBranchTable {
public:
    int IsBranchTarget(int) const { return 0; }
    int GetPrevCut(int cut) const { return cut - 1; }
};
class ActionHold {
public:
    int IsHoldingCut(int) const { return 0; }
    float GetHoldEnd() const { return 0.0f; }
    int OverridesSpeed() const { return 0; }
    float GetSpeed() const { return 1.0f; }
};

class ActionUnit : public EventUnitBase {
public:
    explicit ActionUnit(Module* module) : EventUnitBase(module, "Action") {}
    // The action track has records (the event cannot be skipped).
    int HasRecords() const;
    ActionBranchTable branches;
    ActionHold hold;
};

class MessageUnit : public EventUnitBase {
public:
    explicit MessageUnit(Module* module) : EventUnitBase(module, "Message") {}
    int IsWaiting() const { return 0; }
};

class FunctionUnit : public EventUnitBase {
public:
    explicit FunctionUnit(Module* module) : EventUnitBase(module, "Function") {}
    int IsWaiting() const { return 0; }
};

// Units that only name themselves.
class CostumeUnit : public EventUnitBase {
public:
    explicit CostumeUnit(Module* module) : EventUnitBase(module, "Costume") {}
};
class ClothUnit : public EventUnitBase {
public:
    explicit ClothUnit(Module* module) : EventUnitBase(module, "Cloth") {}
};
class ScrHideUnit : public EventUnitBase {
public:
    explicit ScrHideUnit(Module* module) : EventUnitBase(module, "ScrHide") {}
};
class ScrAlphaUnit : public EventUnitBase {
public:
    explicit ScrAlphaUnit(Module* module) : EventUnitBase(module, "ScrAlpha") {}
};
class EtcUnit : public EventUnitBase {
public:
    explicit EtcUnit(Module* module) : EventUnitBase(module, "Etc") {}
};
class ControlUnit : public EventUnitBase {
public:
    explicit ControlUnit(Module* module) : EventUnitBase(module, "Control") {}
};
class LooksUnit : public EventUnitBase {
public:
    explicit LooksUnit(Module* module) : EventUnitBase(module, "Looks") {}
};
