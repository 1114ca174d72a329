#pragma once
// The rising barrier gm0185 (also id gm0186): hidden with its collision off
// until started, it rises on its motion and takes its collision on as the
// motion passes frame 80, switching room 0x110's camera area 1 on.

#include "gimmick/base/cGimmickObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class gm0185 : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50185, kIdGm0186 = 0x50186;
    static constexpr float kCollisionFrame = 80.0f;
    static constexpr int kBossRoom = 0x110, kCameraArea = 1;
    static constexpr std::uint32_t kRoomBank = 0xf110;
    static constexpr int kRoomEffect = 7;

    int Init() override;
    void Release() override { cRoomObj::Release(); }
    void ResetToStart() override;
    void SetToEnd() override;
    void ExecOperate() override;
    void OnOperateBegin() override;

    // Room 0x110's switch of the collision mesh: 1 on, 0 off.
    void SetColMeshEnabled(int flag);
};
