#pragma once
// Stage area 1's small set pieces: the sliding shutter gm01be (a room
// script sets its action 1), the watching figure gm01c6 (its head turns to
// the player or an em1001), the solid models gm01c9, gm01cb (three ids) and
// gm01f0 (sixteen ids), the looping mover gm01ca (a new look at each wrap)
// and the rising flare gm01ce that room 0x1a0's script makes.

#include "gimmick/base/cGimmickObj.h"
#include "obj/cGameObj.h"
#include "obj/cRoomObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cHitScr;
class cLookAtCtrl;

class gm01be : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x501be;
    enum eAction : int { kActionClosed = 0, kActionOpen = 1, kActionCount = 2 };
    // The shutter's pieces show only below this world height.
    static constexpr float kShowBelow = -32.4f;
    static constexpr float kOpenHeight = -42.0f, kOpenFrames = 52.0f;
    static constexpr float kCuePeriod = 48.0f;
    static constexpr int kLoopCues = 4;

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;

    std::int32_t cueFlag = 0;
    float cueTimer = 0.0f;
    std::int32_t cueCount = 0;
    float counter = 0.0f;

private:
    void ActClosed();
    void ActOpen();
    void SetBoneOffset(float y);
    void LoopCues();
};

class gm01c6 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x501c6;
    static constexpr std::uint32_t kEm1001 = 0x21001;
    static constexpr int kHeadBone = 3, kTargetBone = 4;
    static constexpr float kYawLimit = 0.5235988f, kPitchLimit = 0.34906584f;
    static constexpr float kFramesPerPhase = 50.0f;
    static constexpr int kPhases = 4;

    int Init() override;
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }

    cLookAtCtrl* LookAt() const;
    // The point the head turns to: em1001's bone 4 (or centre) with choice 1
    // while one lives, else the player's; false without either.
    bool LookTarget(D3DXVECTOR4* out) const;

    std::int32_t variantCopy = 0;
    std::int32_t choice = 0;
    std::int32_t choiceTimer = 0;
};

class gm01c9 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x501c9;

    int Init() override;
    void PreUpdate() override {}
    void Update() override { UpdateMatrices(); }
    void PostUpdate() override { UpdateMatrices(); }

    cHitScr* collisionMesh = nullptr;
};

class gm01ca : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x501ca;
    static constexpr float kUpper = 3900.0f, kRestart = -3900.0f;
    static constexpr float kFadeStep = 0.033333335f;
    static constexpr float kTuning = 1.0f;
    static constexpr int kLooks = 4;

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }

    // One of meshes 0-3 shown, the others hidden.
    void ShowRandomLook();

    // No code writes it after Init (its source is open): 0 holds the
    // mover where it was placed.
    float speed = 0.0f;
    float upper = kUpper;
    float restart = kRestart;
    float fadeAlpha = 1.0f;
    std::int32_t look = 0;
};

class gm01cb : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x501cb;

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }
};

class gm01ce : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x501ce;
    static constexpr float kRise = 10.0f, kAbovePlayer = 2000.0f;
    static constexpr int kEffectKey = 2;

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }
    void Release() override;

    std::int32_t bankRegistered = 0;
};

class gm01f0 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x501f0, kLastId = 0x501ff;

    int Init() override;
    void PreUpdate() override {}
    void Update() override {}
    void PostUpdate() override {}

    std::int32_t ownWord = 0;
};
