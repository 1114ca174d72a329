/*
 * Hands the hit layer two SceneManager functions rather than their values, with the scene mode
 * serving as the worker count.
 */
#include "scene/HitSceneHooks.h"

#include "hit/HitScene.h"
#include "state/GameServices.h"
#include "scene/SceneManager.h"

void InstallHitSceneHooks()
{
    HitScene::cHooks hooks;
    hooks.areaRoom = SceneManager::GetRoomId;
    hooks.sweepWorkers = SceneManager::GetSceneMode;
    HitScene::SetHooks(hooks);
}
