#pragma once
// The stage weapons gm0189 and gm018a (one class, told apart by the id):
// enemy weapons the player takes up and wields. Each has an appearance
// sequence: gm0189 comes out of a broken case gm018b, gm018a's is started
// by room 0x210's script. Action 1 is the weapon in the player's hands,
// action 2 lying in its pose; the other actions are the enemy weapon's.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/catalogue/cEnemyWeapon.h"

#include <cstdint>

class gm0189 : public cCatalogueObj<cEnemyWeapon> {
public:
    using cCatalogueObj<cEnemyWeapon>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50189;
    static constexpr std::uint32_t kId18a = 0x5018a;
    static constexpr int kKind189 = 16, kKind18a = 17;
    static constexpr int kAppearCue = 15;
    static constexpr std::uint32_t kStartOnHeldChannel = 0x40000000u;

    // One appearance sequence: requested, finished, step.
    struct cSequence {
        std::int32_t requested = 0;
        std::int32_t finished = 0;
        std::int32_t step = 0;
    };

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override { cEnemyWeapon::PostUpdate(); }
    void Release() override;

    // The appearance of the object's own id only (the other id's call does
    // nothing).
    void StartAppearGm0189();
    void StartAppearGm018a();

    bool IsGm018a() const { return objId == kId18a; }
    const char* Tag() const { return IsGm018a() ? "gm018a" : "gm0189"; }
    // The player's hold word (a run becomes a walk): nonzero while the
    // weapon is in the player's hands past its first frame.
    int HoldWord() const { return action == kHeldByPlayer && heldStep != 0 ? 1 : 0; }

    std::int32_t weaponKind = 0;
    std::int32_t gripMode = 0;
    cSequence appear189;
    cSequence appear18a;
    std::int32_t heldStep = 0;
    std::int32_t vibration = 0;
    // The lying pose playing (action 2), held at frame 0; null after any
    // other motion.
    const char* lyingPose = nullptr;
    // gm018a's remembered sequence-finished word is cEnemyWeapon's
    // gimmickPickupVariant (the player's pick-up reads it): set when the
    // sequence finishes, kept when the held motion clears the finished word.

private:
    void RunAppear189();
    void RunAppear18a();
    void RunHeld();
    void PlayOwn(const char* number, float start);
    // Root motion through the step; 1 once the motion ended.
    int StepWithRoot();
    void EndAppear(cSequence& s);
};

// The object as a gm0189 or gm018a, or null.
gm0189* AsGm0189(cObj* object);
