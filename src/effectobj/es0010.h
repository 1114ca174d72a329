#pragma once
// es0010, a set-piece effect that follows a moving stage piece. Least form
// until the effect object exists: it keeps the object it follows and
// takes its position each frame.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cObjRef.h"

class es0010 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0xb0010;

    // Null stops the following.
    void Follow(cGameObj* object);
    void Update() override;

    cObjRef followed;
};

es0010* AsEs0010(cObj* object);
