#pragma once
// gm003e: room r500's companion of a shot (least form): it keeps the shot
// handed to it (kShotCompanionTake) and logs the shot's end: expired
// (kShotCompanionSpent) or gone.

#include "obj/cGameObj.h"
#include "obj/cObjRef.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class gm003e : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x5003e;

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void ApplyCommand(std::int32_t command, std::int32_t value);

    cGameObj* Shot() const { return dynamic_cast<cGameObj*>(shot.Get()); }

    cObjRef shot;
    std::int32_t held = 0;
    std::int32_t shotEnded = 0;
};
