#pragma once
// A holder that carries the controller ct0410 on its bone 30; the
// controller runs after it.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cObjRef.h"
#include "obj/cRoomObj.h"

#include <cstdint>

class gm0423 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50423, kIdController = 0x100410;
    static constexpr int kCarryBone = 30;
    static constexpr std::int32_t kParentLink = 2;

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override { UpdateMatrices(); }
    void Update() override { cObj::Update(); }
    void PostUpdate() override {}
    void Release() override;

    cObjRef carried;
};
