#pragma once
// The fading obstacle gm01b0: started by its room, it plays its long motion
// with its sounds and fades out over frames 680-749, then stays off; the
// room polls IsFinished.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cHitScr;

class gm01b0 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x501b0;
    enum eAction : int { kActionRest = 0, kActionRun = 1, kActionDone = 2, kActionCount = 3 };
    static constexpr float kFadeFrom = 680.0f, kFadeRate = 0.014492754f;
    static constexpr char kMotion[] = "gm01b0.dat\\gm01b0_000.mot";

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override {}
    void UpdateFade() override;

    int IsFinished() override { return action == kActionDone ? 1 : 0; }

    float alpha = 1.0f;
    cHitScr* collisionMesh = nullptr;
    std::uint32_t runCue = 0;

private:
    void ActRest();
    void ActRun();
    void ActDone();
};
