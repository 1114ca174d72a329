#pragma once
// A world for the costume parts: the services of the enemies' world, the
// packs of the demo's costume writer registered under the ids' names, and a
// parent with the player's bones (0-149) standing in for the player.

#include "demodata/DemoCostumeParts.h"
#include "demodata/DemoData.h"
#include "demodata/DemoWeapons.h"
#include "enemy/SoldierWorld.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "player/side/costume/cCostumePart.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace costume_world {

inline std::string IdName(std::uint32_t id)
{
    char name[16];
    std::snprintf(name, sizeof name, "pl%04x", static_cast<unsigned>(id & 0xffffu));
    return name;
}

// The pack of a part id as its family names its members.
inline demodata::cCostumePackSpec PackSpecOf(std::uint32_t id)
{
    const cCostumePart::cIdRow* row = cCostumePart::RowOf(id);
    demodata::cCostumePackSpec spec;
    if (row != nullptr) {
        spec.model = row->model;
        spec.cloth = row->cloth;
    }
    return spec;
}

struct cCostumeWorld : enemytest::cSoldierServices, enemytest::cSoldierMaker {
    static constexpr int kParentBones = 150;
    std::vector<std::unique_ptr<fixtures::Bytes>> packs;
    cGameObj* parent = nullptr;

    cCostumeWorld()
    {
        if (!ready)
            return;
        parent = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
        fixtures::Bytes& model = Keep(demodata::WeaponPiecesModel(kParentBones, {{0}}));
        fixtures::Bytes& tex = Keep(demodata::TextureImage());
        parent->buildContext = &ObjManager::BuildContext();
        ready = parent->cObjMot::LoadModel(model.data(), model.size(), tex.data(), tex.size()) == 1;
        parent->Activate();
        parent->UpdateMatrices();
    }
    ~cCostumeWorld()
    {
        for (cObj* o : made) {
            if (!o->IsRetired())
                o->Retire();
            o->Destroy(true);
        }
        made.clear();
        if (gPlayer == parent)
            gPlayer = nullptr;
        if (parent != nullptr) {
            parent->Retire();
            parent->Destroy(true);
        }
    }
    fixtures::Bytes& Keep(fixtures::Bytes bytes)
    {
        packs.push_back(std::make_unique<fixtures::Bytes>(std::move(bytes)));
        return *packs.back();
    }
    bool AddPack(std::uint32_t id, const demodata::cCostumePackSpec& spec)
    {
        return Add(Keep(demodata::CostumePack(spec)), (IdName(id) + ".dat").c_str());
    }
    bool AddPack(std::uint32_t id) { return AddPack(id, PackSpecOf(id)); }
    // A part of the id made as the object manager makes it, hung on the
    // parent's bone 6 and set up; null when Init fails.
    cCostumePart* Part(std::uint32_t id, bool setup = true)
    {
        ObjSpawnInfo spawn;
        spawn.Init();
        auto* part = AsCostumePart(Make(id, spawn));
        if (part == nullptr || !setup)
            return part;
        part->AttachToBone(parent, cCostumePart::kParentBone);
        part->SetupCloth();
        return part;
    }
    // The parent's carrier bone at a local position.
    void Carrier(int bone, float x, float y, float z)
    {
        parent->GetBone(bone)->translation = D3DXVECTOR4(x, y, z, 1.0f);
        parent->UpdateMatrices();
    }
    // One frame of the part's phases.
    static void Frame(cCostumePart& p)
    {
        p.PreUpdate();
        p.Update();
        p.PostUpdate();
        p.UpdateCloth();
        p.UpdateFade();
    }
};

} // namespace costume_world
