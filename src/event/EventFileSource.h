#pragma once
// A least event source over the file system: one slot, numbered events
// only. An event with a pack ("event\ev%02x.dat") plays its data, else its
// movie, else the placeholder movie. The pack is requested into the 180 MiB
// variable heap and read once it has arrived; a pack that is missing or
// refused reads as an event without data. Soft events are not offered.

#include "event/EventData.h"
#include "event/EventSource.h"

class EventFileSource : public EventSource {
public:
    static constexpr std::size_t kNameSize = 32;

    int ProbeFile(int kind, int number) override;
    int RequestEvent(int kind, int number) override;
    int IsLoaded(int kind, int number) override;
    EventData* GetData(int kind, int number) override;
    void Release(int kind, int number) override;
    int IsSlotBusy(int kind, int number) override;

    // "event\ev%02x.dat".
    static void PackName(char* out, std::size_t size, int number);

private:
    bool Holds(int kind, int number) const { return busy_ && kind_ == kind && number_ == number; }

    bool busy_ = false;
    bool read_ = false;
    int kind_ = 0;
    int number_ = 0;
    int request_ = 0;
    EventData data_;
};
