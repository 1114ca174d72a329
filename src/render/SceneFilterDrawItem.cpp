/*
 * Keeps three plane pointers without owning them and hands them to the video quad; a missing plane
 * makes Draw do nothing, and a null first plane gives size zero.
 */
#include "render/SceneFilterDrawItem.h"

#include "render/ScreenQuad.h"

void SceneFilterDrawItem::SetPlanes(const cTextureBank* yPlane, const cTextureBank* u, const cTextureBank* v)
{
    planes[0] = yPlane;
    planes[1] = u;
    planes[2] = v;
    x = y = 0.0f;
    width = yPlane ? static_cast<float>(yPlane->GetWidth(0)) : 0.0f;
    height = yPlane ? static_cast<float>(yPlane->GetHeight(0)) : 0.0f;
}

void SceneFilterDrawItem::Draw()
{
    if (planes[0] && planes[1] && planes[2])
        DrawVideoQuad(planes[0], planes[1], planes[2], x, y, width, height);
}
