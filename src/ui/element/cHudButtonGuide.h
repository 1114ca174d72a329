#pragma once
// The button guide (element 0x312): up to five entries of frame, icon and
// label along the bottom of the screen. It keeps the guide type it was laid
// out for; its glyphs per input device follow with the menus' text.

#include "ui/element/cHudBasicWork.h"

class cHudButtonGuide : public cHudBasicWork {
public:
    static constexpr std::uint32_t kId = 0x312;

    int Start() override
    {
        cHudBasicWork::Start();
        guideType = -1;
        return 1;
    }

    std::int32_t guideType = -1;
};
