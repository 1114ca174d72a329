#pragma once
// Where a Module gets its event: the event manager's six operations, each on
// (kind, number). The probe says how the event is played; the request takes
// the event's slot; once it is loaded the slot hands out the parsed data,
// and the Module gives the slot back when it is done.

class EventData;

class EventSource {
public:
    // The probe's answers.
    enum eFileMode : int { kFileData = 0, kFileMovie = 1, kFilePlaceholder = 2, kFileNone = 3 };

    virtual ~EventSource() = default;
    virtual int ProbeFile(int kind, int number) = 0;
    // Nonzero when the slot was found or taken.
    virtual int RequestEvent(int kind, int number) = 0;
    // Nonzero once the data is parsed and prepared.
    virtual int IsLoaded(int kind, int number) = 0;
    virtual EventData* GetData(int kind, int number) = 0;
    virtual void Release(int kind, int number) = 0;
    virtual int IsSlotBusy(int kind, int number) = 0;
};

// The source Module::Play uses (the event manager's); null: none, and every
// event is refused.
void SetEventSource(EventSource* source);
EventSource* GetEventSource();
