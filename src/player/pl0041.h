#pragma once
// pl0041, the partner of the opening. A least form until the character
// exists: the entries room scripts call, each with a line.

#include "obj/cEnemyObj.h"
#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

class pl0041 : public cCatalogueObj<cEnemyObj> {
public:
    using cCatalogueObj<cEnemyObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x10041;
    static constexpr char kIdleMotion[] = "pl0043.dat\\pl0010_000.mot";
    static constexpr char kPose3Motion[] = "pl0043.dat\\pl0010_006.mot";

    // Action 0 with the idle motion, velocity cleared.
    void ResetIdle();
    // Action 3 with the pose motion, velocity and ground cleared.
    void StartPose3();

    float followTimer = 0.0f;
    const char* motionName = nullptr;
};

pl0041* AsPl0041(cObj* object);
