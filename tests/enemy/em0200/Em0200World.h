#pragma once
// A world for em0200's tests: the soldiers' world with the hit lists, the
// combo counter and the difficulty reset and em0200's demo packs; the boss
// made by its words, its arms, core and weak points made and hung on its
// bones as CreateChildren hangs them (the test world's object manager
// makes no children), frames of the body and its parts, and a player's
// blow at a point.

#include "enemy/SoldierWorld.h"
#include "enemy/em0200.h"

#include "demodata/DemoEm0200.h"
#include "hit/HitVolumeLists.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hw/app/GameFlags.h"
#include "model/node/cModelNode.h"
#include "obj/HitInfo.h"
#include "obj/ObjSoundPort.h"
#include "obj/ObjectSoundTable.h"
#include "obj/TargetManager.h"
#include "scene/ComboManager.h"
#include "state/GameProgress.h"

#include <utility>
#include <vector>

namespace em0200test {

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

struct cEm0200World : cHitLists, enemytest::cSoldierWorld {
    bool packReady = false;
    // On a difficulty that does not double the damage a lockable object
    // takes.
    explicit cEm0200World(int difficulty = 2)
    {
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        ComboManager::Restore();
        cGameProgress::ResetDifficulty();
        gGameProgress.difficulty = difficulty;
        packReady = ready && AddPack(demodata::Em0200Pack(), "em0200.dat") &&
                    AddPack(demodata::Em0200ArmPack(1), "em0201.dat") &&
                    AddPack(demodata::Em0200ArmPack(2), "em0202.dat") &&
                    AddPack(demodata::Em0203Pack(), "em0203.dat") && AddPack(demodata::Em0204Pack(), "em0204.dat") &&
                    AddPack(demodata::Em020aPack(), "em020a.dat") &&
                    AddPack(demodata::Em0209Pack(), "em0209.dat") &&
                    AddPack(demodata::Em020bPack(), "em020b.dat") &&
                    AddPack(demodata::Em0206Pack(), "em0206.dat") && AddPack(demodata::Em0207Pack(), "em0207.dat") &&
                    AddPack(demodata::Em020cPack(), "em020c.dat") && AddPack(demodata::Em0205Pack(), "em0205.dat") &&
                    AddPack(demodata::Em0208Pack(), "em0208.dat") && AddPack(demodata::Em020dPack(), "em020d.dat");
    }
    ~cEm0200World()
    {
        cGameProgress::ResetDifficulty();
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        TargetManager::Reset();
        ComboManager::Shutdown();
    }
    // The boss (spawn words A and B) with its arms, core and the weak
    // points of the difficulty hung (parts: false, none).
    em0200* Boss(bool withParts = true, std::uint32_t wordA = 0, std::uint32_t wordB = 0)
    {
        ObjSpawnInfo spawn;
        spawn.spawnWordA = wordA;
        spawn.spawnWordB = wordB;
        em0200* e = AsEm0200(Make(em0200::kId, spawn, false));
        if (e == nullptr || !withParts)
            return e;
        e->UpdateMatrices();
        struct cSlot {
            em0200::ePart slot;
            std::uint32_t id;
            int bone;
        };
        for (const cSlot& s : {cSlot{em0200::kPartArmA, em0200Arm::kIdA, em0200::kArmBoneA},
                               cSlot{em0200::kPartArmB, em0200Arm::kIdB, em0200::kArmBoneB},
                               cSlot{em0200::kPartCore, em0204::kId, em0200::kCoreBone}}) {
            auto* part = dynamic_cast<cEnemyPart*>(Make(s.id, ObjSpawnInfo{}, false));
            if (part == nullptr)
                continue;
            part->link.Attach(e, s.bone);
            e->parts[s.slot].Set(part);
        }
        for (int slot = 0; slot < em0200::kWeakSlots; ++slot)
            if (em0200::WeakSlotUsed(slot, gGameProgress.difficulty))
                if (em020c* w = AsEm020c(Make(em020c::kId, ObjSpawnInfo{}, false)))
                    e->PlaceWeakPoint(slot, *w);
        StepAll(*e, 1);
        return e;
    }
    // The body, then its live parts and weak points, added to out.
    static void AddLive(em0200& body, std::vector<cObj*>& out)
    {
        out.push_back(&body);
        for (std::size_t i = 0; i < em0200::kParts; ++i)
            if (cObj* o = body.parts[i].Get(); o != nullptr && !o->IsRetired())
                out.push_back(o);
        for (std::size_t i = 0; i < em0200::kWeakSlots; ++i)
            if (cObj* o = body.weakPoints[i].Get(); o != nullptr && !o->IsRetired())
                out.push_back(o);
    }
    // Frames of the body, then of its parts and weak points (those live
    // once the body's frame ran).
    static void StepAll(em0200& body, int frames)
    {
        for (int f = 0; f < frames; ++f) {
            Step(body);
            for (std::size_t i = 0; i < em0200::kParts; ++i)
                if (cObj* o = body.parts[i].Get(); o != nullptr && !o->IsRetired())
                    Step(*o);
            for (std::size_t i = 0; i < em0200::kWeakSlots; ++i)
                if (cObj* o = body.weakPoints[i].Get(); o != nullptr && !o->IsRetired())
                    Step(*o);
        }
    }
    static HitInfo Hit(int type, int damage, cObj* attacker = nullptr)
    {
        HitInfo hit;
        hit.type = type;
        hit.damage = damage;
        hit.attacker = attacker;
        return hit;
    }
    // A player's attack sphere at the middle of a damage volume, then the
    // boss's PreUpdate (out of hit stop).
    void Strike(em0200& boss, cDmgWk& d, int type, int power)
    {
        d.UpdateWorld();
        StrikeAt(boss, (d.worldA + d.worldB) * 0.5f, type, power);
    }
    // The same at a point (a sphere volume's centre).
    void StrikeAt(em0200& boss, const D3DXVECTOR4& mid, int type, int power)
    {
        if (gPlayer == nullptr)
            Player(enemytest::At(0.0f, 0.0f, -60.0f));
        cAtHit blow;
        blow.SetTypePower(type, power, 0.0f);
        blow.SetSphere(1, &gPlayer->hitOwner, D3DXVECTOR4(mid.x, mid.y, mid.z, 1.0f), 0.05f);
        blow.UpdateWorld();
        boss.noDamageTimer = 0.0f;
        boss.PreUpdate();
        blow.Reset();
    }
};

// While it stands: the boss's sound table plays entry n as cue 1000 + n,
// and the cues played at a place are kept with the place.
struct cSoundsAt {
    cSoundsAt() : saved_(GetObjSoundPort())
    {
        Played().clear();
        for (int i = 0; i < kCues; ++i)
            cues_[i].cue = 1000 + i;
        table_ = ObjectSoundTable{em0200::kOwner, "em0200", cues_, kCues};
        InstallObjectSoundTables(&table_, 1);
        ObjSoundPort port = saved_;
        port.playSeAt = [](const char*, std::int32_t cue, const D3DXVECTOR4* at, float) -> std::uint32_t {
            Played().emplace_back(cue, *at);
            return 1;
        };
        SetObjSoundPort(port);
    }
    ~cSoundsAt()
    {
        InstallObjectSoundTables(nullptr, 0);
        SetObjSoundPort(saved_);
    }
    static std::vector<std::pair<std::int32_t, D3DXVECTOR4>>& Played()
    {
        static std::vector<std::pair<std::int32_t, D3DXVECTOR4>> played;
        return played;
    }
    // The place entry n played at last, or null.
    static const D3DXVECTOR4* At(int entry)
    {
        for (auto it = Played().rbegin(); it != Played().rend(); ++it)
            if (it->first == 1000 + entry)
                return &it->second;
        return nullptr;
    }

private:
    static constexpr int kCues = 200;
    ObjSoundPort saved_;
    ObjectSoundCue cues_[kCues] = {};
    ObjectSoundTable table_{};
};

} // namespace em0200test
