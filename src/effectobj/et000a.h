#pragma once
// The player's afterimage (et000a): a head and up to 19 followers, each
// replaying the player's pose from a growing number of frames ago, tinted
// blue with falling alpha; or, set up for fading, one frozen snapshot that
// fades out and retires. The head reaches its followers only through their
// command queues: each applies its trail and part at its own Update.

#include "obj/ObjCommandQueue.h"
#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cObjRef.h"

#include <cstddef>
#include <cstdint>

class et000a : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x6000a;
    static constexpr std::uint32_t kPlayerOwner = 0x10000;
    static constexpr std::uint32_t kMaxChain = 20;
    static constexpr int kFollowers = 19;
    static constexpr float kFadeCeiling = 0.6f;
    // The head's commands to a follower.
    static constexpr std::int32_t kCommandTrail = 0x600a1;     // value: delay, or -1 for hidden
    static constexpr std::int32_t kCommandAlpha = 0x600a2;     // value: the float's bits
    static constexpr std::int32_t kCommandShowPart = 0x600a3;  // value: the part

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override {}

    // The model loaded (0 when it does not load: the image retires); the
    // head makes count - 1 followers (count at most 20).
    int Setup(cGameObj* holder, const void* wmb, std::size_t wmbSize, const void* wtb, std::size_t wtbSize,
              std::uint32_t owner, std::uint32_t count);
    // count images shown, step frames apart, alphas from scale down to
    // scale x minimum.
    void SetTrail(int count, int step, float minimum, float scale);
    // A frozen snapshot that fades over the duration and retires.
    int SetupFade(cGameObj* holder, const void* wmb, std::size_t wmbSize, const void* wtb, std::size_t wtbSize,
                  std::uint32_t owner, float duration);
    // Which meshes show (0, 1 or 2), passed down the chain.
    void ShowPart(int part);

    cGameObj* Holder() const;
    et000a* Follower(int n) const;

    std::uint32_t chainCount = 0;
    std::uint32_t activeCount = 0;
    std::int32_t delay = 1;
    float alpha = 0.0f;
    std::int32_t isHead = 1;
    std::int32_t visible = 0;
    std::int32_t styleSeen = 0;
    std::uint32_t partOwner = 0;
    std::int32_t fading = 0;
    float fadeCount = 0.0f;
    float fadeDuration = 0.0f;

private:
    static void ApplyCommand(cObj& target, const ObjCommandQueue::cCommand& command, void* context);
    void ApplyStyle();
    void ShowOwnPart(int part);

    cObjRef holder;
    cObjRef followers[kFollowers];
};
