/*
 * Starting a prop places it and marks it running with the first busy word set. Update then counts
 * the timer down by the time scale and takes both marks back when it runs out.
 */
#include "prop/cPairedProp.h"

#include "prop/HandProp.h"

void cPairedProp::Update()
{
    if (timer > 0.0f) {
        timer -= GetTimeScale();
        if (timer <= 0.0f) {
            timer = 0.0f;
            running = 0;
            // Only the word that Start sets is cleared; a nonzero word 1-4 would keep IsBusy at 1
            // after the run.
            busyWord[0] = 0;
        }
    }
}

int cPairedProp::IsBusy()
{
    if (pairHeld != 0)
        return 1;
    for (std::int32_t w : busyWord)
        if (w != 0)
            return 1;
    return 0;
}

void cPairedProp::Start(cObj* player, int action, const D3DXVECTOR4& point, float yaw)
{
    starter = player;
    propAction = action;
    ++starts;
    Position() = point;
    centre = point;
    Angles().y = yaw;
    running = 1;
    busyWord[0] = 1;
    timer = kRunFrames;
}

void cPairedProp::StartNew(cObj* player, int action, const D3DXVECTOR4& point, float yaw)
{
    Start(player, action, point, yaw);
    startedNew = 1;
}

void cPairedProp::CopyBoundTransform()
{
    // With a retired object the prop keeps its last transform.
    if (bound == nullptr || bound->IsRetired())
        return;
    Position() = bound->Position();
    centre = Position();
    Angles() = bound->Angles();
    SetRotationMatrix(bound->RotationMatrix());
    RebuildInverseRotation();
}

cPairedProp* AsPairedProp(cObj* object)
{
    if (object == nullptr)
        return nullptr;
    // The cast still decides: a listed id on an object of another class gives null.
    switch (object->objId) {
    case et0062::kId:
    case et0063::kId:
    case et0064::kId:
    case et0062::kTwinId:
    case et0063::kTwinId:
    case et0064::kTwinId:
        return dynamic_cast<cPairedProp*>(object);
    default:
        return nullptr;
    }
}
