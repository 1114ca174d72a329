#pragma once
// Scenes, rooms and game progression as the application frame drives them.
// Stand-in: there are no scenes or rooms; the scene manager only records the
// last request, never enters a room, and the progress records are empty.

class cDatPack;

int ServiceStartup();
void ServicePump();
void ServiceShutdown();

namespace SceneManager {
void Stop();
void Entry(int a, int b);
void Request(int scene, int a, int b);
// The last requested scene, -1 when none.
int LastRequest();
int GetSceneState();
int GetRoomId();
// The room being played: the pending room when one is set, else the current one.
int GetPlayRoomId();
// The fade in from black with which play begins (30 frames).
void FadeInForEntry();
// The scene manager's task on the "GameTask" list: with no scenes it fades
// the screen in, begins the game scene and runs its object frame, a pass at
// a time, until it is killed.
void GameTaskMain(void* data);
} // namespace SceneManager

// The scene transform pass: the shadow light, the end of the frame's
// mirror request, then the objects' drawing prepared.
void SceneTransform();

namespace StageHeapManager {
void Reset();
void Step();
void End();
} // namespace StageHeapManager

// Scene-side and progress-side records driven by the game task.
namespace SceneSide {
void Reset();
void Step();
void EndStep();
void End();
} // namespace SceneSide

// The progress-side records: Reset clears the progress record, ClearTables
// lets go of the core pack's tables.
namespace ProgressRecords {
void Reset();
// The attack power table from the core pack's "atk" member.
void SetAttackTable(const cDatPack& core);
void ClearTables();
// 1 once the weapon-owned data is ready.
int WeaponOwnedReady();
} // namespace ProgressRecords
