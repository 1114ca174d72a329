#pragma once
// The inert set pieces of the first gimmick ids:
//   gm0001 a model with its collision kept off, an effect bank and a sound
//          bank, switched off when set up;
//   gm0006 a static model that cut-scene events move (event mode runs the
//          event step); its release clears flag 4 of the game-state bitset;
//   gm0007 the core pack's placeholder model holding its own effect bank,
//          switched off when set up and idle.

#include "obj/cBankHolderObj.h"
#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cHitScr;

class gm0001 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x50001;
    static constexpr std::uint32_t kBankOwner = 0x50001;

    int Init() override;
    void PreUpdate() override {}
    // The collision's off flag, every frame.
    void Update() override;
    void PostUpdate() override {}
    void Release() override;

    cHitScr* collision = nullptr;
    std::int32_t bankRegistered = 0;
};

class gm0006 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x50006;
    // Flag 4 of the bitset from word 10.
    static constexpr int kStateFlag = 4;

    int Init() override;
    void PreUpdate() override {}
    // The time scale, mode 0 nothing, mode 1 the event step; the matrices.
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }
    void Release() override;

    void Idle() {}
};

class gm0007 : public cCatalogueObj<cBankHolderObj> {
public:
    using cCatalogueObj<cBankHolderObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x50007;

    int Init() override;
    void Update() override { timeScale = timeScaleHandle.GetScale(); }
    void PostUpdate() override { UpdateMatrices(); }
    void Release() override;

protected:
    const cBankHolderSpec& HolderSpec() const override;
};
