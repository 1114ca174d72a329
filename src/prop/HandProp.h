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

class et0062 : public HandProp {
public:
    using HandProp::HandProp;
    static constexpr std::uint32_t kId = 0x60062;
    static constexpr std::uint32_t kTwinId = 0x60072;
};

// The object as a hand prop, or null.
HandProp* AsHandProp(cObj* object);
