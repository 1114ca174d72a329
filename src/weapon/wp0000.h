#pragma once
// The twin-piece weapons: four pieces of one model (two hand pieces, two
// foot pieces), each instance showing only its own piece, linked to a bone
// of its holder. The player's weapon codes 0, 1, 10, 11, 13 and 17, the
// double's and the event's pieces and em0080's (wp0181). Muzzle effects and
// recoil, the hand pieces' twirl, cloth against the holder's body and the
// event handling of the meshes. No motions of its own.

#include "obj/catalogue/cCatalogueObj.h"
#include "weapon/cPlayerWeapon.h"

#include <cstdint>

class cCloth;

class wp0000 : public cCatalogueObj<cPlayerWeapon> {
public:
    using cCatalogueObj<cPlayerWeapon>::cCatalogueObj;

    static constexpr float kTwirlStep = 0.5235988f; // 30 degrees a frame
    static constexpr float kTwirlLength = 12.566371f; // two turns
    // The float sum of 24 steps falls a little short of two turns.
    static constexpr float kTwirlSlack = 1e-4f;
    static constexpr float kRecoilRate = 0.33f;
    static constexpr float kRecoilReach = 0.06f;
    static constexpr float kPulseStep = 0.174533f; // 10 degrees a frame
    // The bank of the shots of kind 2.
    static constexpr std::uint32_t kAltShotOwner = 0xb009d;
    static constexpr int kNoBone = -1;

    enum eLayout : std::uint8_t { LayoutA, LayoutB, LayoutC };
    // One id of the class.
    struct cIdRow {
        std::uint32_t id;
        eLayout layout;
        std::int32_t variant;
        // The effect bank: owner (kNoEffectOwner: none), name and file.
        std::uint32_t bankOwner;
        const char* bankName;
        const char* bankFile;
        // Model and textures (null: "<id>.dat\<id>.wmb" and ".wtb").
        const char* model;
        const char* textures;
        // Cloth suffixes by piece (first cloth, second cloth; null: none).
        const char* const (*cloth)[2];
        bool clothSwitches;
        bool soundBank;
    };
    // The row of an id, or null.
    static const cIdRow* Row(std::uint32_t id);
    // Set: the shots' second effect is 50 + piece instead of 40 + piece.
    static std::uint32_t alternateShotEffects;

    int Init() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override;
    void UpdateCloth() override;
    void EnterEventMode() override;
    void LeaveEventMode() override;
    void OnEventBegin(int value) override;
    void OnEventEnd(int value) override;
    void Fire(int kind) override;
    void OnFireHoldEnd() override;
    void StartSpin() override;
    void StopSpin() override;
    void PlaySpecialEffect() override;
    void OnAttached() override;

    cCloth* Cloth(int n) const;
    // The bone the twirl turns, or kNoBone.
    int TwirlBone() const;
    // The first and last bone of the piece, and its holder bone.
    struct cPieceBones {
        int first, last, holder;
    };
    cPieceBones PieceBones() const;

    std::int32_t recoilBone = kNoBone;
    float recoilProgress = 0.0f;
    float recoilRest = 0.0f;
    std::uint32_t recoilOn = 0;
    // The wp0032 pulse (radians).
    float phase = 0.0f;
    // The cloths' enabled words and the second cloth's holder collision.
    std::uint32_t clothOn[2] = {};
    std::uint32_t holderCollision = 0;

private:
    // The meshes the piece shows (up to two; -1 none).
    void PieceMeshes(int out[2]) const;
    // Sets the angle of the twirl bone about its local y.
    void SetTwirlAngle(float angle);
    void StepTwirl();
    void StepRecoil();
    void PulseWp0032();
    bool HasSpecialEffects() const;
    bool HasHolderCollision() const;
    int LoadCloths(const cIdRow& row);

    const cIdRow* row_ = nullptr;
};
