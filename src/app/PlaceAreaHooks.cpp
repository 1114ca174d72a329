/*
 * Hands the place areas their room, point-test and progress sources, then gives the scene side the
 * areas' reset and update functions.
 */
#include "app/PlaceAreaHooks.h"

#include "obj/place/PlaceAreaManager.h"
#include "state/ScenarioPointTest.h"
#include "scene/SceneManager.h"

void InstallPlaceAreaHooks()
{
    cPlaceAreaServices services;
    services.areaRoom = SceneManager::GetRoomId;
    services.scenarioPointTest = ScenarioManager::PointTest;
    services.progressAllows = ProgressFlagsAllow;
    PlaceAreaManager::SetServices(services);
    SceneSide::SetPlaceAreaHooks(PlaceAreaManager::Reset, PlaceAreaManager::Update);
}
