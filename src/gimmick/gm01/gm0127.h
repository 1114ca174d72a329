#pragma once
// The two-motion door gm0127: its pack's first motion opens it, the second
// closes it, each from where the other stopped. It sounds at open, close and
// stop and, while it moves, starts effect 0 every 20 frames and effect 1
// every 10. Callers set its action: 1 open, 2 close, 3 snap open.

#include "gimmick/gm00/gm00Bank.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "scene/MotionPairGimmick.h"

#include <cstdint>

class cHitScr;

class gm0127 : public cCatalogueObj<cTwoMotionDoorObj> {
public:
    using cCatalogueObj<cTwoMotionDoorObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50127;
    static constexpr float kEffect0Period = 20.0f, kEffect1Period = 10.0f;
    enum eCue : int { kCueOpen = 0, kCueClose = 1, kCueStop = 2 };

    int Init() override;
    void Update() override;
    void Release() override;

    // The base's open (close), then the effect timer and the cue.
    virtual void Open();
    virtual void Close();

    cOwnEffectBank bank;
    cHitScr* collisionMesh = nullptr;
    float effectTimer0 = 0.0f;
    float effectTimer1 = 0.0f;
};
