#pragma once
// A model that fades out once told to: StartFade(frames) takes its alpha
// from 1 to 0 over the frames (360 unless set), then it goes inactive. A
// fade of 0 frames or fewer ends at once.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cGameObj.h"

#include <cstdint>

class gm0571 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50571;
    static constexpr float kDefaultFrames = 360.0f;
    enum eStep : std::int32_t { kStepStart, kStepWait, kStepBegin, kStepFade, kStepHide, kStepDone };

    int Init() override;
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }

    void StartFade(float frames);
    void SetFadeFrames(float frames) { fadeFrames = frames; }
    float GetFadeFrames() const { return fadeFrames; }

    std::uint32_t FadeStarted = 0;
    float fadeFrames = kDefaultFrames;
    float timer2 = 0.0f;
};
