#pragma once
// The ride prop (et0062, also made as et0072), least form: the generic
// object (its own model) whose creator sets its step (SetStep k: step 2k,
// k 0-6), its steering word and its pose through queued commands. It plays
// no motion of its own yet.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class et0062 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x60062, kCostumeId = 0x60072;
    static constexpr int kSteps = 7;
    // The commands its creator queues (the floats as PlayerCommandFloat's
    // bits): the step number k, the steering word, the place and the yaw.
    static constexpr std::int32_t kSetStep = 0x7e70, kSteer = 0x7e71, kPlaceX = 0x7e72, kPlaceY = 0x7e73,
                                  kPlaceZ = 0x7e74, kYaw = 0x7e75;

    // The generic object's load (its own model; without one it stands in
    // unseen) and frame, then the queue.
    int Init() override;
    void Update() override;
    // Step 2k for k 0-6; any other k leaves it.
    void SetStep(int k);
    void ApplyCommand(std::int32_t command, std::int32_t value);

    std::int32_t propStep = 0;
    float steering = 0.0f;
};
