#pragma once
// The self-animating room piece (et0007) with a pack of its own: it loops
// its two motions, starting one effect of its bank with each, scrolls the
// textures of meshes 0-2 from bones 18-20 and fades two groups of meshes
// from its sequences' flags (2: meshes 0-2; 5 and 6: mesh 3's level and
// alpha). Room 0x014 places four.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class et0007 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x60007;
    static constexpr const char* kBankName = "et0007";
    static constexpr int kMotions = 2;
    static constexpr int kUvMeshes = 3;
    static constexpr int kTimeChannel = 1;
    static constexpr int kLayer = 8;
    static constexpr int kGlowFlag = 6, kLevelFlag = 5, kPartFlag = 2;
    static constexpr int kGlowMesh = 3, kSpareMesh = 4;

    // Its model (0 without it), bank, motions and sequences of "et0007.dat".
    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override;

    // The only action: the two motions in turn, steps 0-3.
    void Loop();

    float glowAlpha = 0.0f;
    float glowLevel = 0.0f;
    float partAlpha = 0.0f;
    float uvOffsets[kUvMeshes][2] = {};
    // The last motion update ended or wrapped the motion.
    std::int32_t motionEnded = 0;
    // Each motion's starts (its effect starts with it).
    std::int32_t starts[kMotions] = {};
    std::int32_t bankRegistered = 0;

private:
    void StartMotion(int n);
    void Fade();
};

// The object as that class, or null.
et0007* AsEt0007(cObj* object);
