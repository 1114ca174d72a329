#pragma once
// A platform that sinks once the player stands on it: 100 units down,
// ever faster toward 0.0784 a frame, then it stops colliding.

#include "gimmick/base/cGimmickObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class gm041c : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x5041c;
    static constexpr float kDepth = 100.0f, kDrag = 0.98f, kPull = 0.001568f;
    enum eStep : std::int32_t { kStepWait, kStepStart, kStepSink, kStepEnd, kStepDone };

    int Init() override;
    void PreUpdate() override;
    void Release() override { cRoomObj::Release(); }

    int IsPlayerOn() const;
    void Sink();

    float restHeight = 0.0f;
    float fallSpeed = 0.0f;
};
