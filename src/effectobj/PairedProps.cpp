/*
 * Passes the finishers' commands to a prop by setting its action or writing its words; a null prop
 * is ignored. The commands that set an action hand the prop's current mode back in, so they ask
 * for a new action and step within the same mode.
 */
#include "effectobj/PairedProps.h"

#include "obj/cGameObj.h"

#include <cstdint>

namespace {

constexpr int kEndAction = 3;
constexpr int kCarryAction = 1, kCarryIdleStep = 2, kCarryWalkStep = 4, kPutDownAction = 2;

void EndProp(cGameObj* prop)
{
    if (prop == nullptr)
        return;
    prop->hp = 0;
    // For a cFinisherProp this is kFinishedAction, on which its Update retires it.
    prop->SetAction(prop->mode, kEndAction, 0, 0);
}

} // namespace

namespace et0024 {

void Finish(cGameObj* prop)
{
    EndProp(prop);
}

void Lift(cGameObj* prop)
{
    if (prop == nullptr)
        return;
    prop->flags.fetch_and(~std::uint32_t(0x2));
    prop->SetAction(prop->mode, kCarryAction, 0, 0);
    prop->hp = 0;
}

void CarriedIdle(cGameObj* prop)
{
    if (prop != nullptr)
        prop->SetAction(prop->mode, kCarryAction, kCarryIdleStep, 0);
}

void CarriedWalk(cGameObj* prop)
{
    if (prop != nullptr)
        prop->SetAction(prop->mode, kCarryAction, kCarryWalkStep, 0);
}

void PutDown(cGameObj* prop)
{
    if (prop != nullptr)
        prop->SetAction(prop->mode, kPutDownAction, 0, 0);
}

} // namespace et0024

namespace et0026 {

void Finish(cGameObj* prop)
{
    EndProp(prop);
}

void Signal(cGameObj* prop)
{
    if (prop != nullptr)
        prop->parameter = 1;
}

} // namespace et0026
