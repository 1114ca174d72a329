/*
 * Holds the UI's hooks for scene set-up and release and calls each one only when it is set.
 */
#include "scene/SceneUiHooks.h"

namespace {
cSceneUiHooks gSceneUiHooks;
}

void SetSceneUiHooks(const cSceneUiHooks& hooks)
{
    // Replaces the whole record, so a hook left null in the new one is removed; a default-built
    // record removes them all.
    gSceneUiHooks = hooks;
}

const cSceneUiHooks& SceneUiHooks()
{
    return gSceneUiHooks;
}

void SceneUiReset()
{
    if (gSceneUiHooks.sceneReset != nullptr)
        gSceneUiHooks.sceneReset();
    if (gSceneUiHooks.hudReset != nullptr)
        gSceneUiHooks.hudReset();
}

void SceneUiSelectArea()
{
    if (gSceneUiHooks.selectSceneName != nullptr)
        gSceneUiHooks.selectSceneName();
    // The answer is dropped; whether the layouts are in is asked through SceneUiAreaLayoutsReady.
    if (gSceneUiHooks.requestAreaLayouts != nullptr)
        gSceneUiHooks.requestAreaLayouts();
}

int SceneUiAreaLayoutsReady()
{
    // Answers 1 without a hook, so a caller waiting for the layouts is not held.
    return gSceneUiHooks.areaLayoutsReady != nullptr ? gSceneUiHooks.areaLayoutsReady() : 1;
}

void SceneUiRelease()
{
    if (gSceneUiHooks.sceneRelease != nullptr)
        gSceneUiHooks.sceneRelease();
}

void SceneUiReleaseAll()
{
    if (gSceneUiHooks.sceneReleaseAll != nullptr)
        gSceneUiHooks.sceneReleaseAll();
}

void SceneUiLoadingBegin()
{
    if (gSceneUiHooks.loadingBegin != nullptr)
        gSceneUiHooks.loadingBegin();
}

void SceneUiLoadingEnd()
{
    if (gSceneUiHooks.loadingEnd != nullptr)
        gSceneUiHooks.loadingEnd();
}
