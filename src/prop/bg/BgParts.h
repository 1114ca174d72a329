#pragma once
// The background parts (kind 4): room scenery placed as objects. bg0000 is
// a model with its textures and collision, and an effect that runs while
// the part is shown; bg1000 adds a mesh set and collision group chosen by
// the placement variant; bg2000 a looping motion chosen by the variant,
// started out of phase with its neighbours. Some ids have fixed settings.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cRoomObj.h"

#include <cstdint>

class MotFile;

class bg0000 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kFirstId = 0x40000;
    // Shown only while the room intro plays.
    static constexpr std::uint32_t kIntroPart = 0x40002;
    // bgFlags.
    static constexpr std::uint32_t kEffectRunning = 0x1;
    static constexpr std::uint32_t kEffectFromVariant = 0x2;
    static constexpr float kEffectEndFrames = 80.0f;
    static constexpr std::uint32_t kMeshOff = 0x2;

    int Init() override;
    void PreUpdate() override;
    void Update() override;
    // Matrices only while attached to a parent.
    void PostUpdate() override;
    void Release() override;
    void Activate() override;
    void Deactivate() override;

    void StartEffect();
    void UpdateEffect();
    void ApplyIdSettings();
    std::uint32_t GetObjId() const { return objId; }
    // "bg%04x" of the id.
    static void IdText(char* out, std::size_t size, std::uint32_t id);

    std::uint32_t bgFlags = 0;
    std::int16_t effectNumber = 0;

protected:
    // Active while the room intro plays, else inactive.
    void FollowRoomIntro();
    // Step 0 becomes 1 after the intro flag and the effect.
    void UpdateCommon();
};

class bg1000 : public bg0000 {
public:
    using bg0000::bg0000;
    // Shows every look.
    static constexpr int kAllLooks = 99;

    int Init() override;
    void ShowVariantMeshes();
    void ApplyVariantCollision();
};

class bg2000 : public bg0000 {
public:
    using bg0000::bg0000;
    static constexpr float kFramesPerStep = 30.0f;
    static constexpr int kPhases = 4;
    static constexpr int kTimeChannel = 3;

    int Init() override;
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }
    void PlayVariantMotion();
    // The motion from 30 x (serial mod 4), at most its length.
    void PlayMotionPhased(const MotFile* motion) { PlayMotionStaggered(motion, kFramesPerStep, kPhases); }
};

// The make steps of the three classes.
void InstallBgMakes();
