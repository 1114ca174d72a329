#pragma once
// The frame every event unit stands on: its Module, its name (which each of
// its phase operations writes into the Module's current-unit text), the
// record tests against the event clock and the binding of its track at
// Start. A unit that only names itself has the phase operations here.

#include "event/EventRecord.h"

class EventTrack;
class Module;

class EventUnitBase {
public:
    EventUnitBase(Module* module, const char* name) : module_(module), name_(name) {}
    EventUnitBase(const EventUnitBase&) = delete;
    EventUnitBase& operator=(const EventUnitBase&) = delete;
    virtual ~EventUnitBase() = default;

    // Whether a record of fire mode 0 (or above 3) still fires on a frame a
    // skip jump reached; units with records answer for their own.
    virtual int FiresAfterSkip(const EventRecord& record) const;

    Module* GetModule() const { return module_; }
    const char* GetName() const { return name_; }
    // Writes the unit's name into the Module's current-unit text.
    void NameUnit() const;

    void Setup() { NameUnit(); }
    void Start() { NameUnit(); }
    void Update() { NameUnit(); }
    void End() { NameUnit(); }
    void Release() { NameUnit(); }

    // The record's time test: camera records through the camera unit,
    // others through the actor unit (mode bit 0: a repositioned playhead
    // still takes the crossed window).
    int IsRecordTime(const EventRecord& record, int mode) const;
    // The time test and the record's fire mode against a skip jump.
    int IsRecordFired(const EventRecord& record, int mode) const;
    int IsRecordAhead(const EventRecord& record) const;
    int IsRecordReached(const EventRecord& record) const;
    // Time kind 2, 3 or 4, or disabled.
    static int IsRecordUntimed(const EventRecord& record)
    {
        const int kind = record.TimeKind();
        return (kind >= 2 && kind <= 4) || record.IsDisabled() ? 1 : 0;
    }
    int FindLastReached(const EventTrack* track, int id, int actor) const;
    int FindFirstAhead(const EventTrack* track, int id, int actor) const;
    float GetTimeBetween(const EventRecord& a, const EventRecord& b) const;
    float GetTimeSince(const EventRecord& record) const;
    // At Start: every record's actor resolved into +0x08 and checked; a
    // record that fails is disabled (and, unless it is the camera's, its
    // actor named in the debug print). The same writes at every Start.
    void BindTrack(const EventTrack* track) const;

protected:
    Module* module_;
    const char* name_;
};
