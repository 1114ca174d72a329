#pragma once
// em0606, the body em0600 brings out in its last action, which room 0x5a0's
// closing scene drives: it rises and goes, or it takes the player
// (StartFollow), holds it growling, lets it go (ReleasePlayer) or plays the
// finale that ends in the game-over sequence (StartFinale). Seven em060e
// hang on its bones and play its motion sets.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cGameObj.h"
#include "obj/cObjRef.h"

#include <atomic>
#include <cstdint>

class em0606 : public cCatalogueObj<cGameObj> {
public:
    using Handler = void (em0606::*)();
    static constexpr std::uint32_t kId = 0x20606, kBank = 0x20606, kEm0600Bank = 0x20600;
    static constexpr int kLimbs = 7;
    static constexpr int kLimbBones[kLimbs] = {100, 101, 102, 103, 105, 106, 104};
    static constexpr const char* kSoundBank = "em0606";
    static constexpr int kCueHold = 1, kCueGrowl = 2;
    enum : std::int32_t { kActRise, kActFollow, kActHold, kActFinale, kActSettle, kActions };

    em0606(const ObjClass& cls, std::byte* storage);
    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }
    void Release() override;

    void StartFollow();
    void ReleasePlayer();
    void StartFinale();
    void StopFinaleCue();
    void StartSettle();
    // Set once a hold let the player go.
    static std::atomic<int>& HoldReleased();

    void ActRise();
    void ActFollow();
    void ActHold();
    void ActFinale();
    void ActSettle();

    cObjRef limbs[kLimbs];
    float spare[2] = {0.0f, 0.0f};
    std::int32_t scripted = 0, quiet = 0;
    float scroll[2] = {0.0f, 0.0f};
    float timer = 0.0f, growlTimer = 0.0f;
    // What a test reads: the growls played.
    std::int32_t growls = 0;

private:
    void LimbsPlay(int set);
    void FollowPlayer();
    void Growl();
};

em0606* AsEm0606(cObj* object);
