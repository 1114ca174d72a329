#pragma once
// The sign that changes its face when hit: three faces (mesh groups 0-2)
// and the collision bit of the face shown; each accepted hit shows the
// next face (0, 1, 2, 0, ...), the striking player takes its hit stop.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cGameObj.h"

#include <cstdint>

class cDmgWk;
class cHitScr;
class cMeshCtrl;

class gm0b00 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50b00;
    static constexpr int kModes = 3;
    static constexpr int kHp = 99999;
    static constexpr int kHitEffect = 40;
    // Locked on 3 above its root.
    static constexpr D3DXVECTOR4 kLockOnOffset{0.0f, 3.0f, 0.0f, 1.0f};

    int Init() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override;
    void Release() override;

    void SelectMode(int m);
    cDmgWk* Volume() const;
    cMeshCtrl* Meshes() const;

    std::int32_t modeCount = kModes;
    std::int32_t mode = 0;
    const void* faces[kModes] = {};
    cHitScr* colMesh = nullptr;
    float hitStopCounter = 0.0f;
};
