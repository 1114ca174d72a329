/*
 * Shows one picture at a time on a frame element, loading its data on demand; Show first drops the
 * previous picture, and OnClose drops the last one.
 */
#include "ui/menu/cHudPictureViewer.h"

#include "ui/element/HudWorkData.h"
#include "ui/element/HudWorkManager.h"

namespace {
constexpr int kViewerPriority = 255;
} // namespace

std::uint32_t cHudPictureViewer::PictureId(int index)
{
    return kFirstPicture + 0x1000u * static_cast<std::uint32_t>(index);
}

int cHudPictureViewer::Start()
{
    cHudWork::Start();
    picture = frame = nullptr;
    pictureId = 0;
    return 1;
}

void cHudPictureViewer::OnClose()
{
    Drop();
}

void cHudPictureViewer::Drop()
{
    HudCloseHeld(picture);
    HudCloseHeld(frame);
    if (pictureId != 0)
        HudWorkData::Release(pictureId);
    pictureId = 0;
}

int cHudPictureViewer::Show(int index)
{
    if (index < 0 || index >= kPictures)
        return 0;
    Drop();
    pictureId = PictureId(index);
    HudWorkData::Load(pictureId);
    picture = HudWorkManager::Create(pictureId, kViewerPriority, -1);
    frame = HudWorkManager::Create(kFrameId, kViewerPriority, -1);
    // When one create fails, the other element and the loaded data stay held until the next Show
    // or OnClose drops them.
    if (picture == nullptr || frame == nullptr)
        return 0;
    picture->SetPartPosition(1, frame->GetPartBasePosition(1));
    D3DXVECTOR4 scale = frame->GetPartBaseScale(1);
    // Only the sign of y changes, so a frame scale of (2, 1.5) becomes (2, -1.5).
    scale.y = -scale.y;
    picture->SetPartScale(1, scale);
    return 1;
}
