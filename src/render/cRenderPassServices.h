#pragma once
// What the render pass list asks of the subsystems above the graphics layer
// (scene record, object system, effects, layouts, screens, the screen filter
// renderer). The application installs the hooks; any hook may be null, which
// reads as "nothing to do" (0, no request).

struct cMirrorRequest;
struct cCubeMapRequest;

struct cRenderPassServices {
    // Scene record: frame counter, shadow record, bone upload cache, the
    // debug texture viewer.
    void (*countSceneFrame)() = nullptr;
    int (*isShadowActive)() = nullptr;
    void (*beginShadow)() = nullptr;
    void (*endShadow)() = nullptr;
    float (*shadowStrength)() = nullptr;
    float (*shadowParam)() = nullptr;
    void (*setShadowCasterPass)(int on) = nullptr;
    void (*setShadowReceiverPass)(int on) = nullptr;
    void (*resetBoneUploadCache)() = nullptr;
    void (*drawDebugTextures)() = nullptr;

    // Object system: the mirror request and the four cube-map group records.
    const cMirrorRequest* (*mirrorRequest)() = nullptr;
    cCubeMapRequest* (*cubeMapRequests)() = nullptr;

    // Effects: render layers 0..9 and the draw-work flip.
    int (*effectLayerActive)(int layer) = nullptr;
    int (*effectLayerUsesSceneCamera)(int layer) = nullptr;
    int (*effectLayerWantsFloat)(int layer) = nullptr;
    void (*flipEffectDrawWork)() = nullptr;

    // 2D layouts and screens.
    void (*flipLayoutDrawWork)() = nullptr;
    int (*alternateViewSwitch)() = nullptr;

    // Screen filter manager: the request words the passes read, the oldest
    // HDR scale and the eye adaptation that takes the measured luminance.
    float (*gammaOffset)() = nullptr;
    int (*sourceRequestCopy)() = nullptr;
    float (*oldestHdrScale)() = nullptr;
    void (*eyeAdaptation)(float lum) = nullptr;

    // The screen filter renderer's draw mode (0 screen filter, 1 shadow
    // mask, 2 shadow apply).
    void (*setFilterDrawMode)(int mode) = nullptr;

    // The model layer's deferred texture releases, once per drawn frame.
    void (*stepModelTextureReleases)() = nullptr;

    // The scene's screen pictures, copied once the frame is drawn.
    void (*copySceneCaptures)() = nullptr;
};
