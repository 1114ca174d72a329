#pragma once
// gm0138: a colosseum platform that eases up to its rest height while its
// raise flag is set and sinks 1 below it when the flag is cleared, solid
// only while up or on the way. The room writes the flags of its six posts
// (entries 0-5) together, following em0100.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <atomic>
#include <cstdint>

class cHitScr;

class gm0138 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50138;
    static constexpr int kPosts = 6;
    static constexpr int kTimeChannel = 3;
    static constexpr std::uint32_t kSolidOffFlag = 2;
    static constexpr float kRiseRate = 0.02f, kSinkSpeed = 0.01f, kDrop = 1.0f;
    static constexpr int kGoneFrames = 120;
    enum eAction : std::int32_t { kActionDown, kActionRising, kActionSinking, kActionGone, kActionCount };

    int Init() override;
    void CreateChildren() override {}
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override {}

    // The room's write of post `entry`'s raise flag (any thread); logged
    // when it changes the entry's word or the post's flag. A post of another
    // class keeps only the entry's word.
    static void SetOn(cGameObj* post, int entry, int on);
    // The last word written for each entry.
    static std::int32_t onWords[kPosts];

    std::atomic<std::int32_t> raise{0};
    cHitScr* collisionMesh = nullptr;
    D3DXVECTOR4 restPosition{0.0f, 0.0f, 0.0f, 1.0f};
    float timer = 0.0f;

private:
    void ActDown();
    void ActRising();
    void ActSinking();
    void ActGone();
    bool Raised() const { return raise.load(std::memory_order_relaxed) != 0; }
    void SetSolidOff(bool on);
};

gm0138* AsGm0138(cObj* object);
