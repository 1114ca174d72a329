#pragma once
// Set pieces that carry a model and a collision mesh and do little else:
// gm0144 (its matrices and an effect bank), gm014a (the first frame of its
// pack's first motion), gm014b (static; room 0x400 writes its place),
// gm015e (from variant 10 a looping motion and a ct0001 marker following its
// bone 0), gm0166 (following the parent it hangs on) and the small
// breakable gm0173.

#include "gimmick/base/cGimmickObj.h"
#include "gimmick/gm00/gm00Bank.h"
#include "gimmick/gm01/gm01b1.h"
#include "obj/cGameObj.h"
#include "obj/cObjRef.h"
#include "obj/cRoomObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cHitScr;

class gm0144 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50144;

    int Init() override;
    void PreUpdate() override {}
    void Update() override {}
    void PostUpdate() override { UpdateMatrices(); }
    void Release() override;

    cHitScr* collisionMesh = nullptr;
    cOwnEffectBank bank;
};

class gm014a : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x5014a, kIdGm014b = 0x5014b;

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override {}

private:
    void ActPose();
};

class gm014b : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x5014b;

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override {}

private:
    void ActIdle();
};

class gm015e : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x5015e;
    static constexpr int kMarkedFrom = 10, kSolidVariant = 15;
    static constexpr std::uint32_t kMarkerId = 0x100001;
    static constexpr std::uint32_t kChainFlag = 64;

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override;
    void Update() override {}
    void PostUpdate() override {}
    void Release() override;

    cObjRef marker;

private:
    void ActLoop();
};

class gm0166 : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50166;

    int Init() override;
    void PreUpdate() override {}
    void Update() override { cObj::Update(); }
    void PostUpdate() override;
};

class gm0173 : public gm01b1 {
public:
    using gm01b1::gm01b1;
    static constexpr std::uint32_t kIdGm0173 = 0x50173;
    int Init() override { return InitSmallBreak(kIdGm0173, "gm0173", false, 2); }
};
