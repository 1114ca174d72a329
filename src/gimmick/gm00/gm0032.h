#pragma once
// The sliding gate gm0032: two leaves (bones 0 and 1) that Start slides
// 2.6 apart each along x over 40 time-scaled frames on an eased curve.

#include "gimmick/base/cGimmickObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class gm0032 : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50032;
    static constexpr float kSlide = 2.6f, kOpenFrames = 40.0f, kEase = 0.025f;
    static constexpr std::uint32_t kMatricesPaused = 0x10000000u;
    enum eAction : int { kActionClosed = 0, kActionOpening = 1, kActionOpen = 2, kActionCount = 3 };

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override { cRoomObj::Release(); }

    D3DXVECTOR4 rest[2]{};
    float stopwatch = 0.0f;

private:
    void ActClosed();
    void ActOpening();
    void ActOpen();
    // The leaves at their rest places moved by +dx and -dx.
    void PlaceLeaves(float dx);
};
