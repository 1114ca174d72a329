#pragma once
// The small gimmicks of the gm02 range that each do one thing: gm021d sent
// along a line by a room script, the looping set pieces gm0223 (ids
// 0x50223-0x50227), gm0260 and gm0300 (seven ids), the collidable gm0240,
// gm022f rising on a signal, the root-motion walker gm0235 and the rising
// level object gm024b.

#include "gimmick/base/cGimmickObj.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cGameObj.h"
#include "obj/cRoomObj.h"

#include <cstdint>

class gm021d : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x5021d;
    static constexpr float kStopFrames = 60.0f;

    int Init() override;
    // The delay, then the move; past its duration it retires.
    void PreUpdate() override;
    void Release() override { cRoomObj::Release(); }

    void StartMove(const D3DXVECTOR4& from, const D3DXVECTOR4& to, float duration, float delay);

    D3DXVECTOR4 from{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 to{0.0f, 0.0f, 0.0f, 1.0f};
    float duration = -1.0f;
    std::int32_t started = 0;
    float delay = -1.0f;
    float elapsed = 0.0f;
};

class gm0223 : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50223;
    static constexpr std::uint32_t kLastId = 0x50227;

    // The id's bank and motion (0x50225 and 0x50226: none), phased by the
    // creation number; the collision.
    int Init() override;
    void Update() override;
};

class gm022f : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x5022f;
    enum eAction : int { kStill = 0, kRiseStart = 1, kRising = 2, kRisen = 3 };
    static constexpr float kTop = 2.0f;
    static constexpr float kRiseFrames = 240.0f;

    int Init() override { return GimmickInitModel() != 0 ? 1 : 0; }
    void Update() override;
    // 0 rise; 1 down at 0; 2 or more up at 2.0; negative nothing.
    void SetSwitch(int code) override;
    void OnSignal(int code) { SetSwitch(code); }

    float riseTimer = 0.0f;
};

class gm0235 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50235;
    static constexpr const char* kWalk = "gm0235.dat\\gm01d6_001.mot";

    int Init() override;
    // The last hit stays (readers test the hit's frame).
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;

    void CheckWalk() {}
    void ExecWalk();
};

class gm0240 : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50240;

    int Init() override;
    void PreUpdate() override { ClearLastHit(); }
};

class gm024b : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x5024b;
    static constexpr float kTop = -200.0f;
    static constexpr float kRise = 0.5f;

    int Init() override;
    void PreUpdate() override { ClearLastHit(); }
    // Up 0.5 a frame, never above -200.
    void Update() override;
    void PostUpdate() override {}

    void StopEffects();
};

class gm0260 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50260;

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override {}
};

class gm0300 : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50300;
    static constexpr std::uint32_t kIds[7] = {0x50300, 0x50301, 0x50308, 0x50309, 0x5030a, 0x5030c, 0x5030f};
    static constexpr float kFramesPerVariant = 1080.0f;

    int Init() override;
    void Update() override;
    // Step 0 plays the motion of the index (none: it stays); step 1 loops it.
    void ExecOperate() override;

    float startFrame = 0.0f;
    std::int32_t motionIndex = 0;
};
