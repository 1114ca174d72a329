#pragma once
// The scene's frame: the order in which the per-scene managers start, run
// every frame and end. SceneInit and SceneReset bracket a scene; AppScene
// is the play frame with its normal, event, pause and reduced variants;
// LoadingFrame runs during entry; SceneTransform prepares the drawing in
// the frame's transfer step. Managers that are not built yet keep their
// place in the lists as comments.

class JobManager;

// The queues the scene frame kicks: "MoveJob", "LowerJob", "SceneLowerJob".
// Null queues are not kicked (the work they would run is done in place).
void SceneSetJobQueues(JobManager* moveJob, JobManager* lowerJob, JobManager* sceneLowerJob);

// The debug tools' entry at the play frame's serial point, after the room
// layers and before the placement pass and the object phases (the tools
// may edit and create objects there); null: none.
using SceneDebugHook = void (*)();
void SetSceneDebugHook(SceneDebugHook hook);

// 1, or 0 when a manager could not start (the scene then runs without it).
int SceneInit();
void SceneReset();
void AppScene();
void SceneObjFrame();
// Variant 1 leaves out the camera manager.
void LoadingFrame(int variant);
// The transfer step's draw preparation; lights 0 skips all but the light step.
void SceneTransform(int lights);
void CombineItemPieces();
void WaitLowerJob();
void WaitSceneLowerJob();
