#include "obj/ObjPlayerHooks.h"

namespace {
// Installed at start-up, before any object runs.
cObjPlayerHooks gHooks;
} // namespace

void SetObjPlayerHooks(const cObjPlayerHooks& hooks)
{
    gHooks = hooks;
}

const cObjPlayerHooks& ObjPlayerHooks()
{
    return gHooks;
}
