#include "scene/ScenePlayerHooks.h"

namespace {
// Installed at start-up, before the game task runs.
cScenePlayerHooks gHooks;
} // namespace

void SetScenePlayerHooks(const cScenePlayerHooks& hooks)
{
    gHooks = hooks;
}

const cScenePlayerHooks& ScenePlayerHooks()
{
    return gHooks;
}
