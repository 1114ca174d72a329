#pragma once
// The flying body gm01d0's parts: the head gm01d1 (body bone 42, with an
// em0107 on its bone 60), the arms gm01d2 (left) and gm01d3 (right) of one
// class on bone 1, and the tail gm01d4 on bone 1. Each follows the body's
// place, activity and mesh flag 2; the body orders their motions through
// their queues and copies the arms' and the tail's bones onto its skeleton.
//
// Threads: each part on its own worker (category 10, after the body's 9).

#include "obj/cEnemyPart.h"
#include "obj/cGameObj.h"
#include "obj/cObjRef.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class gm01d1 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x501d1, kEm0107Id = 0x20107;

    void SetMeshFloatPair(float a, float b) override;
    void SetSortKeyForced(std::uint32_t v) override;
    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override {}
    void Update() override {}
    void PostUpdate() override;
    void Release() override;
    void Disable() override;
    void Enable() override;

    AttachedPart link;
    cObjRef em0107;
};

class gm01d2 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kLeftId = 0x501d2, kRightId = 0x501d3;
    // The body's order: PlayPartMotion with the value as the mode.
    static constexpr std::int32_t kCommandMode = 0x7ee0;
    static constexpr std::uint32_t kMirror = 2;
    static constexpr cPartBonePair kLeftBones[] = {{1, 38}};
    static constexpr cPartBonePair kRightBones[] = {{1, 40}};

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override { cGameObj::Release(); }
    void Disable() override { flags.fetch_or(kFlagDisabled); }
    void Enable() override { flags.fetch_and(~kFlagDisabled); }

    bool IsRight() const { return objId == kRightId; }
    // Mode 0-8 (a current idle mode asked again is not restarted).
    void PlayPartMotion(int mode);
    std::span<const cPartBonePair> Bones() const;

    AttachedPart link;
    std::int32_t motionEnded = 0;
    std::int32_t motionMode = 0;
    // What the last play started (tests read them; -1 none).
    std::int32_t playedNumber = -1;
    std::uint32_t playedFlags = 0;
    float playedBlend = 0.0f;

private:
    int PlayArm(int number, float blend, std::uint32_t playFlags);
};

class gm01d4 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x501d4;
    // The body's order: the value 0x800 or 0x801 plays that motion.
    static constexpr std::int32_t kCommandMotion = 0x7ee1;
    static constexpr cPartBonePair kBones[] = {{0, 39}, {5, 41}};

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override { cGameObj::Release(); }
    void Disable() override { flags.fetch_or(kFlagDisabled); }
    void Enable() override { flags.fetch_and(~kFlagDisabled); }

    void PlayMotion800();
    void PlayMotion801();

    AttachedPart link;
    std::int32_t idleStarted = 0;
    std::int32_t playedNumber = -1;
};
