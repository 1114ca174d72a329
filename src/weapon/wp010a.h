#pragma once
// The em0000 family's breakable shield (wp010a): hit points of its own,
// four parts that vanish one by one as they fall, three motions its
// holder plays, and a burst once the holder destroys it (retired 120 of
// its own frames later).
//
// Threads: category 7 on the MoveJob workers; only its own words.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/catalogue/cEnemyWeapon.h"

#include <cstdint>

class cMeshCtrl;

class wp010a : public cCatalogueObj<cEnemyWeapon> {
public:
    using cCatalogueObj<cEnemyWeapon>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x3010A;
    static constexpr int kHp = 5000;
    static constexpr int kParts = 4;
    static constexpr int kPartMeshes[kParts] = {4, 7, 13, 14};
    // A part goes once hp / max hp is at or below its ratio.
    static constexpr float kPartRatios[kParts] = {0.8f, 0.6f, 0.4f, 0.2f};
    static constexpr float kDestroyFrames = 120.0f;
    static constexpr float kReturnBlend = 20.0f;

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void OnEventBegin(int kind) override;
    void OnEventEnd(int kind) override;

    void PlayMotion(int type, float blend);
    void Destroy();
    // hp / max hp, 0 (every part gone) for a maximum of 0 or below.
    float PartRatio() const;
    // The parts still shown (0-4) for a ratio.
    static int PartsShown(float ratio);

    // The holders' calls on a child that may be another class: they do
    // nothing to other objects (the call is recorded either way).
    static void SetState(cGameObj* shield, int state, float blend);
    static void Drop(cGameObj* shield);

    std::int32_t motionType = 0;
    float destroyTimer = 0.0f;
    // The parts shown when the log last named a change.
    std::int32_t partsLogged = kParts;

private:
    cMeshCtrl* Part(int n) const;
    void ShowParts();
    void BuildPalettes(bool build);
};

// The object as wp010a, or null.
wp010a* AsWp010a(cObj* object);
