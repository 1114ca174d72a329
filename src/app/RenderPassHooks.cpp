/*
 * Fills one table of callbacks and hands it to OTGManager, so that the render passes reach
 * shadows, effects, mirrors, captures and screen filters through it. Plain functions are entered
 * by address; the filter entries are lambdas, because they call methods on the object
 * FilterManager() returns. Two of those lambdas go through StartedFilterManager and do without the
 * manager until it has started.
 */
#include "app/RenderPassHooks.h"

#include "esp/EspManager.h"
#include "esp/EspRenderer.h"
#include "model/cMirrorPlane.h"
#include "model/cPaletteTexturePool.h"
#include "obj/RenderRequests.h"
#include "render/OTGManager.h"
#include "render/cRenderPassServices.h"
#include "render/filter/cFilterManager.h"
#include "scene/CaptureTexturePool.h"
#include "scene/MeshPass.h"
#include "scene/ShadowLight.h"
#include "scene/ShadowRecord.h"
#include "ui/DrawWork.h"

namespace {

// The draw job runs before the boot task has started the filter manager: its
// words are read only once Started() has published what start-up wrote.
cFilterManager* StartedFilterManager()
{
    // Null means not started yet, so a caller has to test the result before using it.
    cFilterManager& manager = FilterManager();
    return manager.Started() ? &manager : nullptr;
}

} // namespace

void InstallRenderPassServices()
{
    cRenderPassServices s;
    s.countSceneFrame = SceneRecord::CountFrame;
    s.isShadowActive = ShadowLight::IsEnabled;
    s.beginShadow = ShadowLight::ClearTargets;
    s.endShadow = ShadowLight::ClearSecond;
    s.shadowStrength = ShadowRecord::GetShadowStrength;
    s.shadowParam = ShadowRecord::GetParam;
    s.setShadowCasterPass = ShadowRecord::SetCasterPass;
    s.setShadowReceiverPass = ShadowRecord::SetReceiverPass;
    s.resetBoneUploadCache = MeshPass::ResetBonePalettePair;
    s.drawDebugTextures = DebugTextureViewer::Draw;
    s.mirrorRequest = cMirrorPlane::PassRequest;
    s.cubeMapRequests = CubeMapRequests;
    s.effectLayerActive = EspManager::IsListUsed;
    s.effectLayerUsesSceneCamera = EspManager::IsListKind1;
    s.effectLayerWantsFloat = EspManager::IsListKind2;
    s.flipEffectDrawWork = EspManager::SwapPools;
    s.flipLayoutDrawWork = IdDrawWorkFlip;
    s.alternateViewSwitch = AlternateViewSwitch;
    s.gammaOffset = [] { return FilterManager().DrawGammaOffset(); };
    s.sourceRequestCopy = [] { return static_cast<int>(FilterManager().DrawSourceRequest()); };
    // Gives 0 until the filter manager has started, so a reader of the scale has to accept 0.
    s.oldestHdrScale = [] {
        const cFilterManager* m = StartedFilterManager();
        return m != nullptr ? m->OldestHdrScale() : 0.0f;
    };
    s.eyeAdaptation = [](float lum) { FilterManager().EyeAdaptation(lum); };
    // A mode set before the filter manager has started is dropped, not kept for later.
    s.setFilterDrawMode = [](int mode) {
        if (cFilterManager* m = StartedFilterManager())
            m->Renderer().SetDrawMode(mode);
    };
    s.stepModelTextureReleases = cPaletteTexturePool::Tick;
    s.copySceneCaptures = [] { CaptureTexturePool::CopyFrame(); };
    OTGManager::SetPassServices(s);
}
