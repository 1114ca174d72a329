#pragma once
// The screen filter renderer's passes over the frame's render targets, the
// screen quads and the filter shaders: each filter surface is a frame
// target, each filter quad one member of the quad family, and every state
// goes through the render-state cache.

#include "render/filter/cFilterPassDevice.h"

#include <cstdint>

class cTargetTexture;
class cToneMapDeviceTexture;

class cFilterDevice final : public cFilterPassDevice {
public:
    // The tone-map textures the colour filter may sample; a table that is
    // none of them (or null) draws the colour filter with no colour table.
    void SetToneMapTextures(const cToneMapDeviceTexture* first, const cToneMapDeviceTexture* second)
    {
        toneMaps_[0] = first;
        toneMaps_[1] = second;
    }
    // The shadow manager's mask target (null: the mask copies are skipped).
    void SetShadowMask(cTargetTexture* target) { shadowMask_ = target; }
    // For the next passes: whether the screen they start from holds the
    // clear colour (A8R8G8B8) in every pixel.
    void SetScreenClear(bool clear, std::uint32_t colour)
    {
        screenClear_ = clear;
        clearColour_ = colour;
    }

    // Null for a surface that has no target.
    cTargetTexture* Target(eFilterSurface surface) const;

    void CopyScreenTo(eFilterSurface surface) override;
    void SetScreenMatrices() override;
    void SetAlphaWrites(bool on) override;
    void SetStates(int cull, bool alphaBlend, bool zTest, bool zWrite) override;
    void ResetCopyProjection() override;
    void SetTarget(eFilterSurface surface) override;
    void SetBackBuffer() override;
    void RenderSize(float* width, float* height) const override;
    void DrawColourFilter(const Hw::cColor& material, const Hw::cColor& saido, const Hw::cColor& add,
                          const cToneMapTexture* toneMap) override;
    void DrawQuad(const cFilterQuad& quad) override;
    void CopyCurrentTo(eFilterSurface surface, float width, float height) override;
    void ClearScene(bool colourOnly) override;
    bool ScreenIsOneColour(Hw::cColor* colour) const override;

private:
    const cToneMapDeviceTexture* toneMaps_[2] = {};
    cTargetTexture* shadowMask_ = nullptr;
    bool screenClear_ = false;
    std::uint32_t clearColour_ = 0;
};
