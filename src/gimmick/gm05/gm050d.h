#pragma once
// gm050d, the launcher of room r510 that carries the mounted missiles: a
// sphere on bone 1 pushes down; only its "FREEZE_n" meshes (n 1-11) fade
// when they hide the player. An entry no mesh name matched stays 0, so
// mesh 0 takes part.

#include "obj/cRoomObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cCollider;

class gm050d : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x5050d;
    static constexpr int kFreezeCount = 11;

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override {}
    void Release() override;
    void UpdateFade() override;
    // For each mesh in order, the first n (from 1) whose "FREEZE_n" its
    // name holds: freezeMeshes[n - 1] := the mesh (so "FREEZE_10" also
    // matches 1; a later mesh wins).
    void FindFreezeMeshes();

    std::int32_t freezeMeshes[kFreezeCount] = {};
    cCollider* collider = nullptr;
    float timer = 0.0f;

private:
    void ExecRest();
};
