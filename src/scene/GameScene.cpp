#include "scene/GameScene.h"

#include "hit/ColMeshManager.h"
#include "hit/HitSystem.h"
#include "obj/ObjManager.h"
#include "obj/light/LightList.h"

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
    LightList::Init();
    LightList::Clear();
    if (!ObjManager::Init()) {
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
    ObjManager::KickOverflowJob();
    ObjManager::UpdateFrame();
    ObjManager::JoinOverflowJob();
    ObjManager::RunScrollPieces();
    ObjManager::RunEventList();
    ObjManager::RunListThree();
}

void End()
{
    if (!gRunning)
        return;
    ObjManager::Shutdown();
    HitSystemShutdown();
    LightList::ClearForScene();
    LightList::Release();
    gRunning = false;
}

int IsRunning()
{
    return gRunning ? 1 : 0;
}

} // namespace GameScene
