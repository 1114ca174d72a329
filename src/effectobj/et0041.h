#pragma once
// The launched copy of a weapon (et0041): it leaves the player from bone
// 12, homes in on a target (or circles without one), attacks it for a while
// (the guns shoot et0004 shots from both muzzles, a blade cuts) and flies
// back; the launching weapon retires it once its done word is set.
// Variant 0: the guns; 1: the blade of bank 0x30109; 2: that of 0x30150.

#include "obj/cGameObj.h"
#include "obj/cObjRef.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <atomic>
#include <cstdint>

class cAtHit;

class et0041 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x60041;
    static constexpr std::uint32_t kShotId = 0x60004;
    static constexpr std::uint32_t kGunBank = 0x30003, kBladeBank = 0x30109;
    static constexpr int kDefaultFlightFrames = 60;
    static constexpr int kGunHits = 30, kBladeHits = 10;
    static constexpr int kLaunchBone = 12;
    static constexpr int kLeftMuzzle = 10, kRightMuzzle = 8;

    int Init() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override;
    void Release() override;

    // Actions 0 and 1: the two flights.
    void FlyGuns();
    void FlyBlade();
    // The homing target: the player's lock-on, its second target, else the
    // widening searches from the player.
    cGameObj* PickTarget();
    // One shot from the left (side 1) or right (0) muzzle.
    void FireShot(int side);
    // The four meshes shown by the local z of bones 28-31.
    void UpdateMeshFade();

    // The outward flight of copies made from now on, at most (tests).
    static void SetFlightFrames(int frames);
    // How many copies were made.
    static int Created();

    cAtHit* Attack() const;
    cGameObj* Target() const { return dynamic_cast<cGameObj*>(target.Get()); }
    int IsBlade() const { return variant == 1 || variant == 2 ? 1 : 0; }

    cObjRef target;
    std::int32_t attackArmed = 0;
    // Back at the player: the launching weapon retires it.
    std::uint32_t done = 0;
    // Set by its first update, when it leaves.
    std::uint32_t fired = 0;
    std::int32_t strongHit = 0;
    float hitStop = 0.0f;
    float turnFactor = 0.05f;
    float flightTimer = 0.0f;
    float rearmTimer = 0.0f;
    float shotTimer = 0.0f;
    float volleyTimer = 0.0f;
    std::int32_t shotCount = 0;
    std::int32_t arrived = 0;
    std::int32_t hitsLeft = 0;
    D3DXVECTOR4 prevPos{0.0f, 0.0f, 0.0f, 1.0f};
    // Pitch and yaw relative to the player's facing.
    float pitch = 0.0f, yaw = 0.0f;
    // The attack volume's hit seen by this update and its victim's flags.
    std::int32_t hitThisFrame = 0;
    std::uint32_t hitVictimFlags = 0;
    // The shots fired from each muzzle (0 right, 1 left) and their sounds.
    std::int32_t shots[2] = {};
    std::int32_t shotSounds = 0;

private:
    void Fly(int blade);
    void Launch(int blade);
    void Out(int blade);
    void Back();
    void AfterStep(int blade);
    void Face(const D3DXVECTOR4& aim, float pitchRate, float yawRate, float maxStep);
    D3DXVECTOR4 Forward() const;
    void ApplyAngles();
    float PlayerYaw() const;


    static std::atomic<int> flightFrames_;
    static std::atomic<int> created_;
};

// The object as an et0041, or null when it is none.
et0041* AsEt0041(cObj* object);
