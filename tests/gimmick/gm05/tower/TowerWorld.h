#pragma once
// Room r520's gimmicks made by the object manager from their fixture packs
// (fixtures/motion/Gm05PackWriter.h); Frames runs the object phases of
// every live object of the ids as the frame does: the command queue's new
// frame, then each phase over all of them.

#include "Gm02Fixture.h"
#include "GimmickPackWorld.h"

#include "fixtures/motion/Gm05PackWriter.h"
#include "obj/ObjCarry.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"

#include <vector>

// An object that rides the tower: it takes its carries as its Update starts.
class cTowerRider : public cGameObj {
public:
    void Update() override
    {
        ObjCarry::Drain(*this);
    }
};

struct TowerTest : Gm02Test {
    gimmicktest::cGimmickPackWorld packs;
    std::vector<std::uint32_t> ids;
    std::vector<cObj*> extra;

    // The packs of the ids (a small one, no model, for an id the writer has
    // no pack of or that `without` names).
    void StartPacks(std::vector<std::uint32_t> withIds, std::uint32_t without = 0)
    {
        ids = std::move(withIds);
        std::vector<test::cObjectPackFiles::cOwnPack> own;
        for (auto& [id, bytes] : fixtures::Gm05Packs())
            if (id != without)
                own.push_back({id, std::move(bytes)});
        ASSERT_TRUE(packs.Start(ids, own));
    }
    void TearDown() override
    {
        for (cObj* o : Live())
            o->Retire();
        extra.clear();
        packs.StopAfterObjects({}, &env.heap);
        Gm02Test::TearDown();
    }
    std::vector<cObj*> Live() const
    {
        std::vector<cObj*> out;
        for (std::uint32_t id : ids)
            for (int i = 0; cObj* o = ObjManager::FindByIdIndex(id, i); ++i)
                if (!o->IsRetired())
                    out.push_back(o);
        for (cObj* o : extra)
            out.push_back(o);
        return out;
    }
    void Frames(int n)
    {
        for (int f = 0; f < n; ++f) {
            ObjCommandQueue::BeginFrame();
            const std::vector<cObj*> all = Live();
            for (cObj* o : all)
                o->PreUpdate();
            for (cObj* o : all)
                o->Update();
            for (cObj* o : all)
                o->PostUpdate();
        }
    }
};
