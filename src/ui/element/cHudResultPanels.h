#pragma once
// The small result elements: the chapter banner (0x50100011: the current
// chapter number and difficulty), the sample result (0x50100054: fixed
// sample values) and the static results (layout only).

#include "ui/element/cHudBasicWork.h"

class cHudChapterBanner : public cHudBasicWork {
public:
    int Start() override;
    void Update() override {}
};

class cHudSampleResult : public cHudBasicWork {
public:
    static constexpr std::uint32_t kScore = 15460, kTime = 1230;
    int Start() override;
};

class cHudStaticResult : public cHudWork {
public:
    int Start() override
    {
        SetStateQuiet(0);
        return cHudWork::Start();
    }
    void Update() override {}
};
