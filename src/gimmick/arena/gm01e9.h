#pragma once
// gm01e9: flying debris, one class for gm01e9 (a long piece with five
// attack boxes), gm01ea (small) and gm01eb (large). The boss launches a
// piece along a direction; one placed otherwise aims itself at the player.
// It flies straight for at most 300 frames, spinning about one axis and
// fading in, hurts what its boxes touch, explodes with effect 0 and cue 1
// on the world or a target, and retires 300 frames later. It keeps an
// et0003 as its companion.
//
// Steps: 0 start, 1 flight, 2 explosion, 3 hidden wait.

#include "obj/cObjRef.h"
#include "obj/catalogue/ObjClass.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "prop/break/cBreakObj.h"

#include <cstdint>

class cAtHit;

class gm01e9 : public cCatalogueObj<cBreakObjSingle> {
public:
    using cCatalogueObj<cBreakObjSingle>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x501e9, kIdSmall = 0x501ea, kIdLarge = 0x501eb;
    static constexpr std::uint32_t kCompanionId = 0x60003;
    static constexpr int kCompanionVariant = 3;
    static constexpr int kVolumes = 5;
    static constexpr int kAttackType = 331, kDamage = 100;
    static constexpr float kFlightFrames = 300.0f, kWaitFrames = 300.0f;
    static constexpr float kAimSpeed = 1.5f, kMostSpin = 0.08726646f;
    static constexpr float kAlphaStep = 0.05f, kFadeStep = 0.2f, kLeastFade = 0.3f;
    static constexpr float kNearMissSq = 225.0f, kShakeReachSq = 900.0f;
    static constexpr std::uint32_t kFadeOffBits = 0xc0400000;
    enum eStep : std::int32_t { kStepStart, kStepFlight, kStepExplode, kStepWait };

    static bool IsDebris(std::uint32_t id) { return Tag(id) != nullptr; }
    // "gm01e9", "gm01ea" or "gm01eb"; null for another id.
    static const char* Tag(std::uint32_t id);

    int Init() override;
    void CreateChildren() override;
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void UpdateFade() override;

    // The direction (unit, or half of one) as the velocity, kept in the
    // piece's own axes.
    void Launch(const D3DXVECTOR4& direction);
    // The world velocity (the local one turned by the rotation).
    D3DXVECTOR3 WorldVelocity() const;
    // 1 when a probe sphere on bone 0 touches the world.
    int Probe();
    // The probe spheres in bone-0 space for the id and scale: the count
    // (3), the radius and the centres.
    static int ProbeSpheres(std::uint32_t id, float scale, float* radius, D3DXVECTOR4 centres[3]);

    cAtHit* Attack(int i) const { return i >= 0 && i < kVolumes ? attacks_.Get(*this, i) : nullptr; }

    D3DXVECTOR4 velocity{0.0f, 0.0f, 0.0f, 0.0f};
    D3DXVECTOR4 spin{0.0f, 0.0f, 0.0f, 0.0f};
    std::int32_t flying = 0;
    std::int32_t nearMiss = 0;
    float lifetime = 0.0f;
    float alpha = 0.0f;
    cObjRef companion;
    std::int32_t companionPlaced = 0;
    // Near-miss cues played (the log and the tests).
    std::int32_t nearMisses = 0;

private:
    void Fly();
    void Explode();
    void BuildBoxes();
    void ResetVolumes();
    void Cue(int cue);

    cObjMemberCache<cAtHit, ObjMem::AtHit, kVolumes> attacks_;
};

gm01e9* AsGm01e9(cObj* object);
