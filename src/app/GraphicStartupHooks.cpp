/*
 * Hands the graphics layer pointers to the effect, layout, model and shadow functions, so it can
 * call them without including their headers. Nothing is created here; the work happens when the
 * hooks are called, so they have to be installed before that.
 */
#include "app/GraphicStartupHooks.h"

#include "camera/CameraManager.h"
#include "esp/shader/EspShaders.h"
#include "model/ModelLayerLock.h"
#include "render/Graphic.h"
#include "render/ScreenQuad.h"
#include "scene/ShadowLight.h"
#include "ui/layout/IdShaders.h"

void InstallGraphicStartupHooks()
{
    Graphic::cSubsystemHooks hooks;
    hooks.createEffectShadersFirst = EspShaders::CreateFirst;
    hooks.createEffectShadersSecond = EspShaders::CreateSecond;
    hooks.createLayoutShaders = IdShaders::CreateAll;
    // The lock is looked up when the hook runs, not while the table is filled.
    hooks.initModelLayer = [] { ModelLayerLock().Init(); };
    hooks.releaseEffectShaders = EspShaders::ReleaseAll;
    hooks.releaseLayoutShaders = IdShaders::ReleaseAll;
    Graphic::SetSubsystemHooks(hooks);
    Graphic::cSceneTargetHooks targets;
    targets.recreateShadowTarget = ShadowLight::RecreateTarget;
    Graphic::SetSceneTargetHooks(targets);
    SetMotionBlurMatrixSource(CameraManager::GetMotionBlurMatrices);
}
