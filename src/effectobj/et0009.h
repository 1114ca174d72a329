#pragma once
// A pose copy (et0009): a second copy of its holder's model, bone for bone
// in the same frame (em1010 draws its second body with it). It loads the
// files its creator passes; a holder released or retired leaves it where
// it stands.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cObjRef.h"

#include <cstddef>
#include <cstdint>

class et0009 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x60009;
    static constexpr std::uint32_t kLinkedOwner = 0x20080;
    static constexpr int kLinkedBones = 37;
    static constexpr int kShownMeshes = 8;

    int Init() override;
    void PreUpdate() override {}
    void Update() override {}
    void PostUpdate() override;

    // The model loaded and attached to the holder's bone 0; for owner
    // 0x20080 bones 0-36 linked to the holder's, meshes 0-7 shown and
    // every mesh coloured (0, 0, 0, 0). 0 when the model does not load
    // (the copy retires).
    int Setup(cGameObj* holder, const void* wmb, std::size_t wmbSize, const void* wtb, std::size_t wtbSize,
              std::uint32_t owner);
    // The holder while it stands (retired: null).
    cGameObj* Holder() const;

private:
    cObjRef holder;
};
