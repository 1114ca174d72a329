#pragma once
// The Module's units other than the clock, the camera and the configuration,
// in the least form the clock and the Module need until each is built in a
// file of its own: they name themselves in every phase; the actor unit gives
// the clock's due test; the action unit answers no branch cuts and no hold;
// the message and function units never hold the playhead.

#include "event/EventUnitBase.h"

#include <cstdint>

class cGameObj;

class ObjUnit : public EventUnitBase {
public:
    static constexpr int kActors = 64;
    explicit ObjUnit(Module* module) : EventUnitBase(module, "Obj") {}
    void PostObject() { NameUnit(); }
    void LateUpdate() { NameUnit(); }
    void Suspend() { NameUnit(); }
    void Resume() { NameUnit(); }
    // The clock's due test of an object actor's record; not due (and the
    // unit named in the debug print) for an actor number out of range.
    int IsRecordDue(const EventRecord& record, int mode) const;
    // No actor has an object yet.
    cGameObj* GetActorObject(int) const { return nullptr; }
    cGameObj* GetActorPart(int, int, int) const { return nullptr; }
};

class LightUnit : public EventUnitBase {
public:
    explicit LightUnit(Module* module) : EventUnitBase(module, "Light") {}
    void EndFirst() { NameUnit(); }
};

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
class MoveUnit : public EventUnitBase {
public:
    explicit MoveUnit(Module* module) : EventUnitBase(module, "Move") {}
};
class EffectUnit : public EventUnitBase {
public:
    explicit EffectUnit(Module* module) : EventUnitBase(module, "Effect") {}
};
class CostumeUnit : public EventUnitBase {
public:
    explicit CostumeUnit(Module* module) : EventUnitBase(module, "Costume") {}
};
class FilterUnit : public EventUnitBase {
public:
    explicit FilterUnit(Module* module) : EventUnitBase(module, "Fade") {}
};
class FadeUnit : public EventUnitBase {
public:
    explicit FadeUnit(Module* module) : EventUnitBase(module, "Fade") {}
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
// What an event slot asks of the sound units before the event starts: no
// record's cue is ready to be pre-started and no record asks for music
// until those units are built.
class SeUnit : public EventUnitBase {
public:
    explicit SeUnit(Module* module) : EventUnitBase(module, "Se") {}
    static int IsSeBankCueReady(const EventRecord&) { return 0; }
    // Starts the record's cue held (prepared) unless it has a live sound.
    static void PrestartCue(const EventRecord&, int, int) {}
    // The pre-started cue's sound is ready (or there is none).
    static int IsCueReady(const EventRecord&) { return 1; }
};
class SeAltUnit : public EventUnitBase {
public:
    explicit SeAltUnit(Module* module) : EventUnitBase(module, "Se") {}
};
class BgmUnit : public EventUnitBase {
public:
    explicit BgmUnit(Module* module) : EventUnitBase(module, "Bgm") {}
    static int BgmRequestHasMusic(const EventRecord&) { return 0; }
    static void BgmRequestPrepare(const EventRecord&) {}
    static int BgmRequestIsLoaded(const EventRecord&) { return 1; }
};
class VibUnit : public EventUnitBase {
public:
    explicit VibUnit(Module* module) : EventUnitBase(module, "Vib") {}
};
class ControlUnit : public EventUnitBase {
public:
    explicit ControlUnit(Module* module) : EventUnitBase(module, "Control") {}
};
class LooksUnit : public EventUnitBase {
public:
    explicit LooksUnit(Module* module) : EventUnitBase(module, "Looks") {}
};
