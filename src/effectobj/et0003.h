#pragma once
// The target mark (et0003): a small object a player's strike puts on the
// object it caught (kind 58) or was repelled by (kind 59), attached to its
// lock-on bone. Stand-in until the effect objects exist: it keeps its kind
// (the spawn record's variant) and its scale, which the tests read, follows
// the bone while its object lives and retires after its frames. Built by its
// catalogue class.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class et0003 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x60003;
    static constexpr int kCatchKind = 58;
    static constexpr int kRepelKind = 59;

    static constexpr float kMarkFrames = 30.0f;

    int Init() override;
    // Off a retired object at once; retired itself once its frames ran out.
    void Update() override;

    std::int32_t markKind = 0;
    float markScale = 1.0f;
    float markFrames = kMarkFrames;
};

// The object as an et0003, or null when it is none.
et0003* AsEt0003(cObj* object);
