#pragma once
// em060e, a limb of em0606 on one of its bones: it plays the motion of the
// set em0606 starts that belongs to its spawn variant (its slot).

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cGameObj.h"

#include <cstdint>

class em060e : public cCatalogueObj<cGameObj> {
public:
    static constexpr std::uint32_t kId = 0x2060e;
    static constexpr int kSets = 5;

    em060e(const ObjClass& cls, std::byte* storage);
    int Init() override;
    void CreateChildren() override {}
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;

    // The motion number of a set for a variant (variant outside 1..6: 0's).
    static int MotionOf(int variant, int set);
    void PlayMotionSet(int set);

    float scroll[2] = {0.0f, 0.0f};
    std::int32_t spare = 0, motionEnded = 0, motionSet = 0;
};

em060e* AsEm060e(cObj* object);
