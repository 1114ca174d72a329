#pragma once
// A screen picture of three planes (Y, U, V) drawn by the video quad at a
// place on the 1280 x 720 screen: the draw item of movie pictures.

#include "hw/graphic/cDrawItem.h"
#include "hw/graphic/cTextureBank.h"

class SceneFilterDrawItem final : public cDrawItem {
public:
    // The planes at the top left in the size of the first one.
    void SetPlanes(const cTextureBank* y, const cTextureBank* u, const cTextureBank* v);
    void Draw() override;

    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    const cTextureBank* planes[3] = {};
};
