/*
 * Starts three systems in order and stops them in reverse. One flag turns a second Begin, a second
 * End or a Frame outside a run into a call without effect.
 */
#include "scene/GameScene.h"

#include "hit/ColMeshManager.h"
#include "hit/HitSystem.h"
#include "obj/ObjManager.h"
#include "obj/ObjSet.h"

namespace GameScene {
namespace {
bool gRunning = false;
} // namespace

int Begin()
{
    if (gRunning)
        return 1;
    if (!HitSystemStartup())
        return 0;
    if (!ObjManager::Init()) {
        // A failed start undoes the ones before it, newest first, and leaves the flag false so
        // Begin can be tried again.
        HitSystemShutdown();
        return 0;
    }
    if (!ObjSetStart()) {
        ObjManager::Shutdown();
        HitSystemShutdown();
        return 0;
    }
    gRunning = true;
    return 1;
}

void Frame()
{
    if (!gRunning)
        return;
    ObjSetUpdate();
    ObjSetUpdateLoads();
    ObjManager::KickOverflowJob();
    ObjManager::UpdateFrame();
    // The background job is joined before the lists run, so it does not overlap them.
    ObjManager::JoinOverflowJob();
    ObjManager::RunEventList();
    ObjManager::RunListThree();
}

void End()
{
    if (!gRunning)
        return;
    ObjSetShutdown();
    ObjManager::Shutdown();
    HitSystemShutdown();
    gRunning = false;
}

int IsRunning()
{
    return gRunning ? 1 : 0;
}

} // namespace GameScene
