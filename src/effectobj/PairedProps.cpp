#include "effectobj/PairedProps.h"

#include "obj/cGameObj.h"

namespace {

constexpr int kEndAction = 3;

void EndProp(cGameObj* prop)
{
    if (prop == nullptr)
        return;
    prop->hp = 0;
    prop->SetAction(prop->mode, kEndAction, 0, 0);
}

} // namespace

namespace et0024 {

void Finish(cGameObj* prop)
{
    EndProp(prop);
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
