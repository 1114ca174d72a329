#pragma once
// The scrolling hazard gm0339: at difficulty 2 and up its two parts run
// along its path motion (ten sampled points, parts on points 2 and 7) and
// its collision is on only while the player is clear of every point; below
// that it only plays its path motion with the texture scrolled.

#include "model/MotFile.h"
#include "obj/cRoomObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class gm0339 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50339;
    static constexpr int kPoints = 10;
    static constexpr float kClearance = 2.15f;
    static constexpr float kPhases[kPoints] = {0.19f, 0.225f, 0.26f, 0.295f, 0.33f,
                                               0.69f, 0.725f, 0.76f, 0.795f, 0.83f};
    enum eAction : std::int32_t { kActStill = 0, kActRun = 1, kActionCount = 2 };

    struct cPathPoint {
        D3DXVECTOR4 position{0.0f, 0.0f, 0.0f, 1.0f};
        std::int32_t active = 0;
        std::int32_t wasActive = 0;
        std::int32_t spare[2] = {};
    };

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override {}

    void Start(int easy);
    void StartScroll();
    void StartStill();
    void Stop();
    std::int32_t GetModeFlag() const { return modeFlag; }

    void SamplePoints();
    void PlaceParts();
    void UpdatePartEffects();
    int IsPlayerClear() const;
    void UpdateCollision();
    void ApplyScroll();

    cPathPoint points[kPoints];
    MotFile pathMotion;
    float scrollU = 0.5f;
    float scrollV = 0.0f;
    std::int32_t modeFlag = 0;
    std::int32_t started = 0;

private:
    void ActStill() { scrollV = 0.0f; }
    void ActRun();
    void StartOnce(float u);
};
