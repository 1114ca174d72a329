#include "scene/SceneManager.h"

#include "scene/ScenarioPointTest.h"
#include "scene/GameScene.h"
#include "obj/ObjManager.h"

#include "scene/AttackPowerTable.h"
#include "scene/DropTable.h"
#include "scene/GameProgress.h"

#include "hw/thread/TaskManager.h"
#include "model/cMirrorPlane.h"
#include "camera/CameraManager.h"
#include "scene/DemoModel.h"
#include "scene/ShadowLight.h"
#include "render/FadeManager.h"

#include <cstdint>

int ServiceStartup()
{
    return 1;
}
void ServicePump() {}
void ServiceShutdown() {}

namespace SceneManager {

namespace {
int gLastRequest = -1;
constexpr std::uint32_t kFadeBlack = 0xFF000000;
constexpr std::uint32_t kFadeClear = 0x00000000;
constexpr int kEntryFadeFrames = 30;
} // namespace

void Stop()
{
    gLastRequest = -1;
}

void Entry(int, int) {}

void Request(int scene, int, int)
{
    gLastRequest = scene;
}

int LastRequest()
{
    return gLastRequest;
}

int GetSceneState()
{
    return 0;
}

int GetRoomId()
{
    return -1;
}

int GetPlayRoomId()
{
    return GetRoomId();
}

void FadeInForEntry()
{
    cFadeManager::StartScreenFade(kFadeBlack, kFadeClear, kEntryFadeFrames, 0);
}

void GameTaskMain(void*)
{
    // Play begins: the screen held black since start-up fades in.
    FadeInForEntry();
    GameScene::Begin();
    for (;;) {
        GameScene::Frame();
        TaskSleep(1);
    }
}

} // namespace SceneManager

void SceneTransform()
{
    ShadowLight::Update();
    cMirrorPlane::EndFrame();
    ObjManager::PrepareDraw();
}

namespace StageHeapManager {
void Reset() {}
void Step() {}
void End() {}
} // namespace StageHeapManager

namespace SceneSide {
void Reset()
{
    PlaceAreaReset();
    CameraManager::MainCamera().Init();
    CameraManager::SecondCamera().Init();
}
// Without scenes the demo model, when one is given, is the scene.
void Step()
{
    PlaceAreaStep();
    CameraManager::UpdateFrame();
    DemoModel::Frame();
}
void EndStep() {}
void End()
{
    DemoModel::Stop();
    GameScene::End();
}
} // namespace SceneSide

namespace ProgressRecords {
void Reset()
{
    cGameProgress::Clear();
}
void SetAttackTable(const cDatPack& core)
{
    AttackPowerTable::Load(core);
}
void ClearTables()
{
    AttackPowerTable::Clear();
    DropTable::Detach();
}
int WeaponOwnedReady()
{
    return 1;
}
} // namespace ProgressRecords
