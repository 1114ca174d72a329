#pragma once
// The display object of the wp0034 set (et0044): one of the set's weapons
// by kind (0-10, the spawn record's piece number), brought out on the
// player by the holder. Stand-in until the effect objects exist: it keeps
// the action codes it is handed, its dismissal (once, with the vanish
// effect of its kind's bank) and its free-standing word. Built by its
// catalogue class.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class et0044 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x60044;
    static constexpr int kKinds = 11;
    static constexpr int kVanishEffect = 31;

    // The effect bank (owner id) of a kind; 0 outside 0-10.
    static std::uint32_t BankOfKind(int kind);

    int Init() override;

    // Plays the motion of the code (kept: the last code and the count).
    void SetActionCode(int code);
    // Once: effect 31 of the kind's bank on the display.
    void Dismiss();

    int Kind() const { return variant; }

    std::int32_t actionCode = -1;
    std::int32_t actionCodes = 0;
    std::uint32_t dismissed = 0;
    std::uint32_t freeStanding = 0;
};

// The object as an et0044, or null when it is none.
et0044* AsEt0044(cObj* object);
