#pragma once
// A prop its sequence drives: its own motion with its bank's effect 0 on
// it; inactive on the sequence frames that set flag bit 7.

#include "gimmick/gm00/gm00Bank.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cGameObj.h"

#include <cstdint>

class cHitScr;

class gmf000 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x5f000;
    static constexpr int kHideFlag = 7;

    int Init() override;
    void Update() override;
    void Release() override;

    cHitScr* colMesh = nullptr;
    cOwnEffectBank ownBank;
};
