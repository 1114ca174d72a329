#pragma once
// The fading pillar gm0334: it rises with a motion and fades in over 60
// frames, and fades out over 60 (or goes at once) when the room script or
// an event command hides it. The twin gm0337 (gm0337.h) shares the frame.

#include "obj/cRoomObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class gm0334 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50334;
    static constexpr float kFadeFrames = 60.0f;
    enum eAction : std::int32_t { kActShown = 0, kActFadeOut, kActHidden, kActRise, kActFadeIn, kActionCount };

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }
    void SetSwitch(int value) override { OnEventCommand(value); }
    virtual void OnEventCommand(int n);

    // Room-script entry points.
    void SetShown(int on);
    void FadeShown(int on);

    std::int32_t shown = 0;
    float alpha = 1.0f;

protected:
    // Init's steps with the bank of the class.
    int InitPillar(std::uint32_t bank, const char* name);
    int PlayNamed(const char* path);
    void MeshCollision(bool on);
    void StartEffect0();
    void Fade(float delta);

    virtual void ActShown();
    void ActFadeOut();
    void ActHidden() {}
    virtual void ActRise();
    virtual void ActFadeIn();
};
