#pragma once
// The tutorial's action-button widget: which button to press, as a caption
// of a kind and type. Least form: it keeps its words; its step slides
// nothing and it holds no elements.

#include <cstdint>

class ActionButtonHud {
public:
    void ShowCaption(int type, int kind)
    {
        captionType = type;
        captionKind = kind;
        ++captionsShown;
    }
    void CloseElements()
    {
        shown = 0;
        ++closes;
    }
    void SetCaptionPlay(int value) { captionPlay = value; }
    void Update() {}
    void ApplyPositionOffset() {}

    std::int32_t offsetIndex = -1;
    std::int32_t shown = 0;
    std::int32_t slide = 0;
    std::int32_t captionType = -1, captionKind = -1, captionPlay = 0;
    std::int32_t captionsShown = 0, closes = 0;
};
