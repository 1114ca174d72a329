#pragma once
// What the scene set-up and release ask of the UI. The UI installs them at
// its start-up and takes them back at its end; a hook left null does
// nothing, and an area without a hook has its layouts in.

struct cSceneUiHooks {
    // Scene start: the UI's scene reset, then the HUD's.
    void (*sceneReset)() = nullptr;
    void (*hudReset)() = nullptr;
    // Entry: the area room's layout load table, its layout list requested
    // (1 when the area has one), and whether that list is in.
    void (*selectSceneName)() = nullptr;
    int (*requestAreaLayouts)() = nullptr;
    int (*areaLayoutsReady)() = nullptr;
    // Scene end, and the scene stopped (the epilogue ends too).
    void (*sceneRelease)() = nullptr;
    void (*sceneReleaseAll)() = nullptr;
    // Loading: the entry's first frame (the layout objects skip that
    // frame's update, the scene-loading request is raised) and the entry's
    // end, or the scene's (the request cleared).
    void (*loadingBegin)() = nullptr;
    void (*loadingEnd)() = nullptr;
};

void SetSceneUiHooks(const cSceneUiHooks& hooks);
const cSceneUiHooks& SceneUiHooks();

// The calls, each nothing without its hook.
void SceneUiReset();
void SceneUiSelectArea();
int SceneUiAreaLayoutsReady();
void SceneUiRelease();
void SceneUiReleaseAll();
void SceneUiLoadingBegin();
void SceneUiLoadingEnd();
