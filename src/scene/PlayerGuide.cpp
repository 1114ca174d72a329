/*
 * Keeps one guide record behind plain setters and getters, with no locking. Objects can also ask
 * through PlayerGuideRequests, whose apply callback ends in the same SetMode and SetDirection. The
 * target and the direction are independent: setting one leaves the other's fields alone.
 */
#include "scene/PlayerGuide.h"

#include "obj/PlayerGuideRequests.h"

namespace PlayerGuide {

namespace {

struct cGuide {
    float range = 0.0f;
    D3DXVECTOR4 target{0.0f, 0.0f, 0.0f, 1.0f};
    int active = 0;
    D3DXVECTOR4 direction{0.0f, 0.0f, 0.0f, 0.0f};
    int mode = 0;
};
cGuide gGuide;

// The objects' asks of a frame, settled after the object phases.
[[maybe_unused]] const bool gRequestsInstalled = PlayerGuideRequests::SetApply([](int mode, const D3DXVECTOR4& direction) {
    SetMode(mode);
    SetDirection(direction);
});

} // namespace

void SetRange(float range)
{
    gGuide.range = range;
}

float Range()
{
    return gGuide.range;
}

void SetTarget(const D3DXVECTOR4& point)
{
    gGuide.target = point;
    // Stays 1 until Reset; no other call clears it.
    gGuide.active = 1;
}

const D3DXVECTOR4& Target()
{
    return gGuide.target;
}

int IsActive()
{
    return gGuide.active;
}

void SetDirection(const D3DXVECTOR4& direction)
{
    gGuide.direction = direction;
}

const D3DXVECTOR4& Direction()
{
    return gGuide.direction;
}

void SetMode(int mode)
{
    gGuide.mode = mode;
}

int Mode()
{
    return gGuide.mode;
}

void Reset()
{
    gGuide = cGuide{};
}

} // namespace PlayerGuide
