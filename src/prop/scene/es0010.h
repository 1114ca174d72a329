#pragma once
// es0010: an invisible holder on the core pack's et0001 model that rides
// its attach parent, or the stage piece it is told to follow (its position
// taken each frame).

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cObjRef.h"

class es0010 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0xb0010;
    static constexpr const char* kModel = "core.dat\\et0001.wmb";
    static constexpr const char* kTextures = "core.dat\\et0001.wtb";

    // 0 when the model does not load.
    int Init() override;
    void Update() override;
    void PostUpdate() override;
    // Nothing of its own to give back.
    void Release() override {}

    // Null stops the following.
    void Follow(cGameObj* object);
    cObjRef followed;
};

es0010* AsEs0010(cObj* object);
