#pragma once
// The destructible cluster gm0353: ten small attack spheres on its bones
// (set again 120 frames after the last one went off), ambient cues by the
// listener, and one hit that destroys it with its drops. The count of
// clusters destroyed is shared by every worker: atomic.

#include "obj/cRoomObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <atomic>
#include <cstdint>

class cAtHit;
class cDmgWk;

class gm0353 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50353;
    static constexpr int kSpheres = 10;
    static constexpr int kCoreBone = 5;
    static constexpr int kSphereBones[kSpheres] = {0, 1, 2, 3, 4, 6, 7, 8, 9, 10};
    static constexpr int kRearmFrames = 120;
    static constexpr float kNear = 50.0f, kApproach = -20.0f;
    enum eAction : std::int32_t { kActIdle = 0, kActDestroyed, kActionCount };

    int Init() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }

    cDmgWk* HurtVolume() const;
    cAtHit* Sphere(int i) const;
    // The listener's offset along the cluster's axis (signed).
    float ListenerOffset();
    void UpdateSounds();
    static int DestroyedCount() { return destroyed.load(std::memory_order_relaxed); }

    float soundTimer = 0.0f;
    float lastOffset = 0.0f;
    std::int32_t approachPlayed = 0;
    std::int32_t rearm = 0;
    float destroyTimer = 0.0f;

    static inline std::atomic<std::int32_t> destroyed{0};

private:
    void ExecIdle();
    void ExecDestroyed();
};
