#pragma once
// The simple set pieces of stage area 1, each a model with at most a
// collision mesh or a motion and no outside control: the turning gm0100
// (3 degrees a frame, its textures scrolling), gm0102, gm0117 (with its
// collision), gm011b (unseen until something attaches and activates it, then
// following its parent), gm0124 and gm0126 (their motion stepped, collision
// on bone 0) and gm0137 (its one motion).

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cHitScr;

class gm0100 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50100;
    static constexpr float kTurn = 3.0f * 0.017453292f;
    static constexpr float kFirstScroll = 0.005f, kOtherScroll = 0.05f;
    static constexpr int kToggleKey = 84;

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }

    D3DXVECTOR4 previousPosition{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 previousAngles{0.0f, 0.0f, 0.0f, 1.0f};
    // The developer's test-object keys are on (key 84 toggles it).
    bool toggleKey = false;
};

class gm0102 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50102;
    int Init() override;
    void PreUpdate() override {}
    void Update() override {}
    void PostUpdate() override { UpdateMatrices(); }
};

class gm0117 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50117;
    int Init() override;
    void PreUpdate() override {}
    void Update() override {}
    void PostUpdate() override { UpdateMatrices(); }
    cHitScr* collisionMesh = nullptr;
};

class gm011b : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x5011b;
    int Init() override;
    void PreUpdate() override {}
    void Update() override { FollowParent(); }
    void PostUpdate() override { FollowParent(); }
    cHitScr* collisionMesh = nullptr;

private:
    void FollowParent()
    {
        UpdateAttach();
        UpdateMatrices();
    }
};

// gm0124 and gm0126: a model and collision on bone 0 (both required), the
// motion stepped at the time scale (nothing here starts one).
class gm0124 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50124, kIdGm0126 = 0x50126;
    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }
    cHitScr* collisionMesh = nullptr;
};

class gm0126 : public gm0124 {
public:
    using gm0124::gm0124;
};

class gm0137 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50137;
    int Init() override;
    void PreUpdate() override {}
    void Update() override { motion.Update(); }
    void PostUpdate() override { UpdateMatrices(); }
};
