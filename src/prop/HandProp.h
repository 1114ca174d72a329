#pragma once
// The player's hand props (et0062 and its twin): six carry slots, each a
// flag and an object. A carried object goes with its prop; one that is
// retired mid-carry leaves its slot empty and is never written through.

#include "prop/cPairedProp.h"
#include "obj/cObjRef.h"

#include <cstdint>

class HandProp : public cPairedProp {
public:
    using cPairedProp::cPairedProp;
    static constexpr int kSlots = 6;

    struct cCarrySlot {
        std::int32_t flag = 0;
        cObjRef object;
    };

    void Update() override;
    // The object into carry slot 0-5: the slot's flag and object set, the
    // prop's step 0. 0 for a slot outside 0-5 or a null object.
    int TakeObject(cObj* object, int slot);
    // Nonzero while a slot carries a live object.
    int IsCarrying() const;
    // Every slot let go (the owner's drop request).
    void DropCarried();

    cCarrySlot carry[kSlots];
};

// Also the ride prop of em0400's ride: its creator queues its step
// (SetStep k: step 2k, k 0-6), steering word and pose (obj/PropCommands.h),
// taken as its Update starts.
class et0062 : public HandProp {
public:
    using HandProp::HandProp;
    static constexpr std::uint32_t kId = 0x60062;
    static constexpr std::uint32_t kTwinId = 0x60072;
    static constexpr int kRideSteps = 7;

    void Update() override;
    // Step 2k for k 0-6; any other k leaves it.
    void SetStep(int k);
    void ApplyCommand(std::int32_t command, std::int32_t value);

    float steering = 0.0f;
};

// The object as a hand prop, or null.
HandProp* AsHandProp(cObj* object);
