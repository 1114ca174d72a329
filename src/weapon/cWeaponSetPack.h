#pragma once
// The weapon-set pack objects (wp00a2-wp00a5, wp00a9-wp00af) and the enemy
// weapons' pack holders (wp012d, wp012e, wp012f, wp0162): their life
// keeps their pack (the set's motions, sequences, cue table and effect
// bank) loaded while the weapon that made them lives. The placeholder model
// of the core pack, the pack's cue table and effect bank; inactive, nothing
// per frame.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cGameObj.h"

#include <cstdint>

class cWeaponSetPack : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kFirstId = 0x300a2;
    static constexpr std::uint32_t kLastId = 0x300af;

    // An effect bank of a pack id: owner, name and file (wp0162 has four rows).
    struct cBank {
        std::uint32_t id;
        std::uint32_t owner;
        const char* name;
        const char* file;
    };
    // The bank row of the id, or null for ids without a bank (and others).
    static const cBank* BankOf(std::uint32_t id);
    // 1 for the ids of the class.
    static int IsPackId(std::uint32_t id);
    // The enemy weapons' pack holders wp012d, wp012e, wp012f and wp0162.
    static int IsHolderId(std::uint32_t id);

    // 0 without the placeholder model of the core pack.
    int Init() override;
    void PreUpdate() override {}
    void Update() override {}
    void PostUpdate() override {}
    // The object's release, then its use of the bank.
    void Release() override;

    // One bit a bank row of the id while this pack counts as a use of it.
    std::uint32_t bankHeld = 0;
};
