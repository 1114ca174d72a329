/*
 * Keeps the settled pair apart from the pending one under a single mutex, so Get returns the last
 * settled or reset values while workers are still submitting.
 */
#include "obj/CameraValuePair.h"

#include <mutex>

namespace CameraValuePair {

namespace {

struct cState {
    std::mutex lock;
    cPair settled{0.0f, 0.0f};
    cPair pending{0.0f, 0.0f};
    std::uint32_t pendingSerial = 0;
    bool submitted = false;
};

cState& State()
{
    static cState state;
    return state;
}

} // namespace

void Submit(float a, float b, std::uint32_t serial)
{
    cState& s = State();
    const std::lock_guard<std::mutex> hold(s.lock);
    // An equal serial passes, so a prop's second call replaces its first. With serial 7 pending, 5
    // is dropped and 9 is taken.
    if (s.submitted && serial < s.pendingSerial)
        return;
    s.pending = {a, b};
    s.pendingSerial = serial;
    s.submitted = true;
}

void Settle()
{
    cState& s = State();
    const std::lock_guard<std::mutex> hold(s.lock);
    if (s.submitted)
        s.settled = s.pending;
    s.submitted = false;
    s.pendingSerial = 0;
}

cPair Get()
{
    cState& s = State();
    const std::lock_guard<std::mutex> hold(s.lock);
    return s.settled;
}

void Reset(float a, float b)
{
    cState& s = State();
    const std::lock_guard<std::mutex> hold(s.lock);
    s.settled = {a, b};
    s.submitted = false;
    s.pendingSerial = 0;
}

} // namespace CameraValuePair
