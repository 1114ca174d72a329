#pragma once
// The set select menu's picture viewer (element 0x60099100): one of the
// four pictures (0x60101000 .. 0x60104000) on the frame 0x60100054's part
// 1, scaled by the frame's part 1 with y turned over.

#include "ui/element/cHudWork.h"

class cHudPictureViewer : public cHudWork {
public:
    static constexpr std::uint32_t kId = 0x60099100u, kFrameId = 0x60100054u, kFirstPicture = 0x60101000u;
    static constexpr int kPictures = 4;

    static std::uint32_t PictureId(int index);

    int Start() override;
    void OnClose() override;
    // Shows picture 0..3; 0 for another index or a refused element.
    int Show(int index);
    cHudWork* GetPicture() const { return picture; }
    cHudWork* GetFrame() const { return frame; }

private:
    void Drop();

    cHudWork* picture = nullptr;
    cHudWork* frame = nullptr;
    std::uint32_t pictureId = 0;
};
