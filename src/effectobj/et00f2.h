#pragma once
// The expression and motion test model (et00f2): while its expression test
// runs, two pad bits raise and lower bone 1 and the stepping buttons of the
// motion test objects step its motion; its expression data would come from
// the development loader, which this build has not, so none is bound.

#include "obj/cObjMot.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class et00f2 : public cCatalogueObj<cObjMot> {
public:
    using cCatalogueObj<cObjMot>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x600f2;
    // Bits of the first pad's down word.
    static constexpr std::uint32_t kRaise = 0x2, kLower = 0x1;
    static constexpr float kBoneStep = 0.05f;
    static constexpr int kMovedBone = 1;

    int Init() override;
    void Update() override;
    void PostUpdate() override;

    cExpressionCtrl* Expression() const;

    std::int32_t expressionTest = 0;
};
