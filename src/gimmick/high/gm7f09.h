#pragma once
// The breakable room 0x026 lines up five of (gm7f09), on the one-piece
// breakable base: 10 hit points, its effect bank 0x57f09 ("gm7f09"), the
// mesh its placement parameter numbers shown alone, a capsule of radius
// 1.4 at (0, 0.5, 0) as the breakable's volume; it can be locked on, 1
// above its root.

#include "obj/catalogue/cCatalogueObj.h"
#include "prop/break/cBreakObj.h"

class cDmgWk;

class gm7f09 : public cCatalogueObj<cBreakObjSingle> {
public:
    using cCatalogueObj<cBreakObjSingle>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x57f09;
    static constexpr int kHitPoints = 10;
    static constexpr float kRadius = 1.4f;
    // Locked on 1 above its root.
    static constexpr D3DXVECTOR4 kLockOnOffset{0.0f, 1.0f, 0.0f, 1.0f};

    int Init() override;
    cDmgWk* Volume() const;
};

// The object as that class, or null.
gm7f09* AsGm7f09(cObj* object);
