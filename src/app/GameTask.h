#pragma once
// The game task record: the resident core pack, the game language, the
// "GameTask" task list on which the scene manager runs, and the life cycle
// the boot task drives. The record's first word is GameFlags word 1.

#include "hw/thread/TaskManager.h"

namespace GameTask {

struct cRecord {
    int sceneEntry[2] = {0, 0};
    TaskManager taskList;
    const void* corePack = nullptr;
    int coreRequest = 0;
    int language = 1;
    int idleCounter = 0;
    int started = 0;
    // Raised by the pause screen's resume with hooks in the special mode.
    int resumeWord = 0;
};

constexpr int kIdleFrames = 600;

int Init();
void Start();
void Load();
// Mounts the six game archives in order, the calling task sleeping a pass
// at a time while each binds; one that fails to bind is not reported.
void MountGameArchives();
void Begin();
void Update();
void Trans();
void LoadCorePack();
void ReleaseCorePack();
void SetLanguage(int code);
// The first scene's room and phase (-1: the room's first phase).
void SetSceneEntry(int room, int phase);
void End();
const cRecord& Record();
// 1 while GameFlags word 0 (the special mode's pointer word) is nonzero.
int IsSpecialMode();
void SetResumeWord();

} // namespace GameTask

// Applies the game-start options of the developer settings (end of
// GameTask::Start).
void DevSettingsApply();
