#pragma once
// A world for em00c0's tests and benchmark: the soldiers' world with the
// hit lists, the combo counter and the difficulty reset, em00c0 made by
// its words from the demo packs, its parts made and hung on its bones as
// CreateChildren hangs them (the test world's object manager makes no
// children), frames of the body and its parts, and a player's blow.

#include "enemy/SoldierWorld.h"
#include "enemy/em00a0.h"
#include "enemy/em00c0.h"

#include "demodata/DemoEm00c0.h"
#include "hit/HitVolumeLists.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hw/app/GameFlags.h"
#include "model/node/cModelNode.h"
#include "obj/TargetManager.h"
#include "scene/ComboManager.h"
#include "state/GameProgress.h"

#include <vector>

namespace em00c0test {

struct cHitLists {
    cHitLists()
    {
        AtHitList::Startup();
        DmgWkList::Startup();
    }
    ~cHitLists()
    {
        AtHitList::Shutdown();
        DmgWkList::Shutdown();
    }
};

struct cEm00c0World : cHitLists, enemytest::cSoldierWorld {
    cEm00c0World()
    {
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        ComboManager::Restore();
        cGameProgress::ResetDifficulty();
        current = this;
        em00c0::missileMaker = [](const ObjSpawnInfo& spawn) -> cObj* {
            return current->Make(0x200a2, spawn, false);
        };
    }
    ~cEm00c0World()
    {
        em00c0::missileMaker = nullptr;
        current = nullptr;
        cGameProgress::ResetDifficulty();
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        TargetManager::Reset();
        ComboManager::Shutdown();
    }
    static inline cEm00c0World* current = nullptr;
    // The missiles made so far, in order.
    std::vector<em00a2*> Missiles() const
    {
        std::vector<em00a2*> out;
        for (cObj* o : made)
            if (em00a2* m = AsEm00a2(o))
                out.push_back(m);
        return out;
    }
    em00c0* Boss(std::int32_t startMode)
    {
        ObjSpawnInfo spawn;
        spawn.variant = startMode;
        return AsEm00c0(Make(em00c0::kId, spawn));
    }
    bool AddPartPacks()
    {
        for (std::uint32_t id : {0x200c1u, 0x200c2u, 0x200c4u, 0x200c5u})
            if (!AddPack(demodata::Em00c0PartPack(id), demodata::Em00c0PartPackName(id)))
                return false;
        return true;
    }
    // The parts hung; the number made.
    int HangParts(em00c0& body)
    {
        struct cSlot {
            em00c0::ePart slot;
            std::uint32_t id;
            int bone;
        };
        int n = 0;
        for (const cSlot& s : {cSlot{em00c0::kPartArmA, 0x200c1, 17}, cSlot{em00c0::kPartArmB, 0x200c2, 42},
                               cSlot{em00c0::kPartFingerGun, 0x200c4, 56}, cSlot{em00c0::kPartArmSkin, 0x200c5, 0}}) {
            auto* part = dynamic_cast<cEnemyPart*>(Make(s.id, ObjSpawnInfo{}));
            if (part == nullptr)
                continue;
            part->link.Attach(&body, s.bone);
            if (em00c1* limb = AsEm00c1(part)) {
                limb->attached = 1;
                limb->SetupVolumes(body.Scale().y);
            } else if (em00c4* gun = AsEm00c4(part)) {
                gun->attached = 1;
            } else if (em00c5* skin = AsEm00c5(part)) {
                skin->attached = 1;
            }
            body.parts[s.slot].Set(part);
            ++n;
        }
        return n;
    }
    // Frames of the body, then of its parts (categories 3 then 4).
    static void StepAll(em00c0& body, int frames)
    {
        for (int f = 0; f < frames; ++f) {
            Step(body);
            for (std::size_t i = 0; i < em00c0::kParts; ++i)
                if (cObj* o = body.parts[i].Get(); o != nullptr && !o->IsRetired())
                    Step(*o);
        }
    }
    // A player's attack sphere at a bone of the body, taken by its
    // PreUpdate; the hit points after.
    int Strike(em00c0& body, int bone, int type, int power)
    {
        if (gPlayer == nullptr)
            Player(enemytest::At(0.0f, 0.0f, -80.0f));
        body.UpdateMatrices();
        for (int i = 0; i < em00c0::kDamageVolumes; ++i)
            body.damageVolume(i).UpdateWorld();
        const cModelNode* b = body.GetBone(bone);
        if (b == nullptr || gPlayer == nullptr)
            return -1;
        cAtHit blow;
        blow.SetTypePower(type, power, 0.0f);
        blow.SetSphere(1, &gPlayer->hitOwner, D3DXVECTOR4(b->world._41, b->world._42, b->world._43, 1.0f), 0.05f);
        blow.UpdateWorld();
        body.hitStopTime = 0.0f;
        body.PreUpdate();
        blow.Reset();
        return body.hp;
    }
};

} // namespace em00c0test
