#pragma once
// The expression prop es0111 (drawn in blend mode 1) and the stretch-
// textured display es0112 / es0800: a character model whose seven
// stretchable parts step through three texture banks and scroll by how far
// their measured bones are pulled apart (the rows of es012f's parts).

#include "obj/catalogue/cCatalogueObj.h"
#include "prop/scene/SceneClothProps.h"

#include <cstdint>

class cTextureBank;

class es0111 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    int Init() override;
    void PostUpdate() override;
};

class es0112 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0xb0112, kSecondId = 0xb0800;
    static constexpr std::uint32_t kPauseBit = 0x40000000;
    static constexpr int kParts = 7;
    static constexpr int kBanks = 3;

    int Init() override;
    void PreUpdate() override {}
    void Update() override {}
    void PostUpdate() override;
    void Release() override;

    // One frame of the seven parts (level 1 bank C, 2 bank B, 3 bank A).
    void UpdateStretch();
    // Bank A, B or C (0-2).
    cTextureBank* Bank(int i) const;

    SceneStretchState stretch[kParts];
    float scrollFactor = 1.0f;
};
