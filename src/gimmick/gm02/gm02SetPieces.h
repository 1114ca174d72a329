#pragma once
// Small set pieces of the gm02 range: gm0206 a looping chain of fifteen
// hazards, gm0208 floating debris that sinks, lifts or tilts by its variant
// once stepped on or neared, gm0209 a block that shakes and falls onto the
// player below it, gm0214 a surface of scrolling textures, gm0216 a static
// model with collision and gm0217 a model whose effect a signal lights.

#include "gimmick/base/cGimmickObj.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cGameObj.h"

#include <cstdint>

class cAtHit;
class cHitScr;
class cObjHit;

class gm0206 : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50206;
    static constexpr int kPieces = 15;

    int Init() override;
    // The motion, then an attack sphere on each piece's bone.
    void Update() override;
    void OnOperateBegin() override {}

    cAtHit* Attack(int i) const;
    cObjHit* Body(int i) const;
};

class gm0208 : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50208;

    int Init() override;
    void Update() override;
    void Release() override { cRoomObj::Release(); }

    // Variants 2, 3, 6, 9 and 10 wait to be stood on; the others for the
    // player within 13 (24 for 8).
    static bool WaitsToBeStoodOn(int v);

    std::uint32_t triggered = 0;
    D3DXVECTOR4 velocity{0.0f, 0.0f, 0.0f, 0.0f};
    float counter = 0.0f;

private:
    void Trigger();
    void Move();
};

class gm0209 : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50209;
    enum eState : int { kWaiting = 0, kShaking = 1, kFalling = 2, kFallen = 3 };
    static constexpr float kShakeFrames = 60.0f;
    static constexpr float kFallFrames = 300.0f;

    int Init() override;
    void Update() override;
    void Release() override;

    // A player under it, on its fall path.
    bool PlayerBelow();

    float timer = 0.0f;
    float fallSpeed = 0.0f;
    std::uint32_t effectStarted = 0;
    std::uint32_t touched = 0;

private:
    void Shake();
    void Fall();
};

class gm0214 : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50214;

    int Init() override;
    void Update() override;

    // Into [0, 1] by whole steps.
    static float Wrap(float v);

    float offsetA[2] = {};
    float offsetB[2] = {};
};

class gm0216 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50216;

    int Init() override;
    void PreUpdate() override {}
    void Update() override { Show(); }
    void PostUpdate() override { UpdateMatrices(); }

    cHitScr* collision = nullptr;
};

class gm0217 : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50217;

    int Init() override;
    void Update() override;
    void Release() override { cRoomObj::Release(); }
    // The step = code & 0xff.
    void SetSwitch(int code) override { step = code & 0xff; }
    void OnSignal(int code) { SetSwitch(code); }

    std::uint32_t effectStarted = 0;
};
