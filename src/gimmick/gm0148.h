#pragma once
// The boss-room mount gm0148: its motions by type from "gm0148.dat", two
// lean layers whose weights the rider sets, a ridden flag the rider sets
// every frame, the external-drive word (the rider advanced the motion this
// frame: the own update skips it once) and the keep-active word (0 at the
// post-update deactivates the mount; the post-update sets it back to 1).
// Least form: type 1 is the stance; other types keep their number until
// their motions come with the mount's pack.

#include "model/cMotion.h"
#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class gm0148 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x50148;
    static constexpr int kStance = 1;

    // The mount when the object is one (null otherwise).
    static gm0148* Of(cObj* object);

    // Starts the motion of the type ("gm0148.dat\\gm0148_710.mot" and on
    // for 1 and up); a type without a motion keeps the number only.
    void PlayMotion(int type);
    // The two lean layers' weights (nothing without layers).
    void SetLeanWeights(float a, float b);
    // The rider's advance of the mount's motion.
    void DriveMotion();

    void Update() override;
    void PostUpdate() override;

    std::int32_t externalDriveFrame = 0;
    std::int32_t keepActiveFrame = 1;
    std::int32_t ridden = 0;
    std::int32_t motionType = -1;
    std::int32_t motionStarts = 0;
    cMotion::Layer* leanLayerA = nullptr;
    cMotion::Layer* leanLayerB = nullptr;
    float leanWeights[2] = {};
};
