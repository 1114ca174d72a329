#pragma once
// A three-motion device: action 1 plays "gm7f08_002.mot" (its effect 0
// and cue 0 after 15 frames), 2 "gm7f08_000.mot", 3 "gm7f08_001.mot";
// each rests at its motion's end. Reset and SetEnd pose motion 002 at its
// first and last frames.

#include "gimmick/gm00/gm00Bank.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cGameObj.h"

#include <cstdint>

class cHitScr;

class gm7f08 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x57f08;
    static constexpr float kCueDelay = 15.0f;

    int Init() override;
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }
    void Release() override;

    int IsDone() const { return step == 2 ? 1 : 0; }
    void Reset();
    void SetEnd();
    void SetAction1() { SetAction(kModeNormal, 1, 0, 0); }
    void SetAction2() { SetAction(kModeNormal, 2, 0, 0); }
    void SetAction3() { SetAction(kModeNormal, 3, 0, 0); }
    void PlaySe(int cue);

    cHitScr* colMesh = nullptr;
    float cueCountdown = -1.0f;
    cOwnEffectBank ownBank;

private:
    int PlayNamed(const char* name, float start, float speed);
};
