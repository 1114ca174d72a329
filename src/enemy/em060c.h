#pragma once
// em060c, a face of em0600's limbs: two on each limb's bone 10. It has no
// behaviour of its own: its limb plays its motions by type, switches its
// shading and eye meshes and makes it blink (all through its command
// queue); every typed motion goes back to the idle when it ends. It is
// never defeated (the player's counter 365 ends when it retires). It
// registers bank em060c, which the floating heads use too.
//
// Threads: it publishes the two words its limb reads (the sequence's flag 6
// and a typed motion's end) as atomics.

#include "obj/cEnemyPart.h"
#include "obj/MotionNames.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <atomic>
#include <cstdint>

class cAddMotion;
class cMeshCtrl;

class em060c : public cCatalogueObj<cEnemyPart> {
public:
    static constexpr std::uint32_t kId = 0x2060c, kBank = 0x2060c;
    static constexpr float kBlinkRest = 10.0f;
    static const MotionNames& Motions();

    em060c(const ObjClass& cls, std::byte* storage);
    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    int IsDefeated() override { return 0; }

    // The motion number and sequence (-1 none) of a type, and its blend.
    static int MotionOfType(int type, int* seq, float* blend);
    void PlayMotionByType(int type);
    void Blink();
    void SelectShade(int kind);
    void ShowEyeGroup0();
    void ShowEyeGroup1();
    void ShowEyeGroup2();
    void ShowEyeGroup3();
    void ApplyCommand(std::int32_t command, std::int32_t value);

    std::int32_t motionEnded = 0, motionType = 0, blinkActive = 0, eyeState = 0, shade = 0;
    float blinkCooldown = 0.0f;
    // 1 while its limb carries it, and the limb's time scale then.
    std::int32_t following = 0;
    float limbScale = 1.0f;
    std::int32_t blinks = 0, eyeEffects = 0;
    std::atomic<std::int32_t> seqFlag6{0}, typedEnded{0};

private:
    cMeshCtrl* shadeMeshes = nullptr;
    cMeshCtrl* eyeMeshes = nullptr;
    cAddMotion* blink_ = nullptr;
};

em060c* AsEm060c(cObj* object);
