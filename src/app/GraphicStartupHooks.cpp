#include "app/GraphicStartupHooks.h"

#include "camera/CameraManager.h"
#include "esp/EspShaders.h"
#include "model/ModelLayerLock.h"
#include "render/Graphic.h"
#include "render/ScreenQuad.h"
#include "ui/IdShaders.h"

void InstallGraphicStartupHooks()
{
    Graphic::cSubsystemHooks hooks;
    hooks.createEffectShadersFirst = EspShaders::CreateFirst;
    hooks.createEffectShadersSecond = EspShaders::CreateSecond;
    hooks.createLayoutShaders = IdShaders::CreateAll;
    hooks.initModelLayer = [] { ModelLayerLock().Init(); };
    hooks.releaseEffectShaders = EspShaders::ReleaseAll;
    hooks.releaseLayoutShaders = IdShaders::ReleaseAll;
    Graphic::SetSubsystemHooks(hooks);
    SetMotionBlurMatrixSource(CameraManager::GetMotionBlurMatrices);
}
