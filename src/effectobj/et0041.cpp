#include "effectobj/et0041.h"

std::atomic<int> et0041::flightFrames_{et0041::kDefaultFlightFrames};
std::atomic<int> et0041::created_{0};

int et0041::Init()
{
    done = 0;
    fired = 0;
    framesLeft = flightFrames_.load(std::memory_order_relaxed);
    created_.fetch_add(1, std::memory_order_relaxed);
    return 1;
}

void et0041::Update()
{
    fired = 1;
    if (done != 0)
        return;
    if (framesLeft > 0)
        --framesLeft;
    if (framesLeft <= 0)
        done = 1;
}

void et0041::SetFlightFrames(int frames)
{
    flightFrames_.store(frames, std::memory_order_relaxed);
}

int et0041::Created()
{
    return created_.load(std::memory_order_relaxed);
}

et0041* AsEt0041(cObj* object)
{
    return dynamic_cast<et0041*>(object);
}
