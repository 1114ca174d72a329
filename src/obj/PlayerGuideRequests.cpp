/*
 * Reduces the guide requests to a single winner as they arrive, under one lock, so no list is
 * kept. Settling hands that winner to the installed callback and starts the next round.
 */
#include "obj/PlayerGuideRequests.h"

#include <mutex>

namespace PlayerGuideRequests {

namespace {

struct cState {
    std::mutex lock;
    Apply apply = nullptr;
    int asked = 0;
    int mode = 0;
    D3DXVECTOR4 direction{0.0f, 0.0f, 0.0f, 1.0f};
    int priority = 0;
    std::uint32_t serial = 0;
};

cState& State()
{
    static cState state;
    return state;
}

} // namespace

bool SetApply(Apply apply)
{
    cState& s = State();
    const std::lock_guard hold(s.lock);
    s.apply = apply;
    return true;
}

void Ask(int mode, const D3DXVECTOR4& direction, int priority, std::uint32_t serial)
{
    cState& s = State();
    const std::lock_guard hold(s.lock);
    // With priority 2 and serial 7 kept, an ask of priority 2 from serial 5 is only counted, while
    // serial 7 again, or priority 3 from anyone, replaces it.
    if (s.asked != 0 && (priority < s.priority || (priority == s.priority && serial < s.serial))) {
        ++s.asked;
        return;
    }
    s.mode = mode;
    s.direction = direction;
    s.priority = priority;
    s.serial = serial;
    ++s.asked;
}

bool Settle()
{
    cState& s = State();
    Apply apply = nullptr;
    int mode = 0;
    D3DXVECTOR4 direction;
    {
        const std::lock_guard hold(s.lock);
        if (s.asked == 0)
            return false;
        // Clearing the count is enough: at 0 the next ask skips the comparison and overwrites the
        // old winner.
        s.asked = 0;
        apply = s.apply;
        mode = s.mode;
        direction = s.direction;
    }
    // Called with the lock released, so a callback that asks again does not deadlock on the
    // non-recursive mutex.
    if (apply != nullptr)
        apply(mode, direction);
    return apply != nullptr;
}

int Pending()
{
    cState& s = State();
    const std::lock_guard hold(s.lock);
    return s.asked;
}

void Reset()
{
    cState& s = State();
    const std::lock_guard hold(s.lock);
    s.asked = 0;
}

} // namespace PlayerGuideRequests
