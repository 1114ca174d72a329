#include "event/EventSource.h"

namespace {
EventSource* gSource = nullptr;
}

void SetEventSource(EventSource* source) { gSource = source; }
EventSource* GetEventSource() { return gSource; }
