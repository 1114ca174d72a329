#pragma once
// The breakable walls' and pillars' world: the small gimmicks' world with
// packs of n part bones, the meshes "BR01_000" ... and "BR00_000" ...,
// "polymsh", and motions of the given text and numbers (each of its own
// length); strikes from the player's place.

#include "SmallGimmickWorld.h"

#include "fixtures/motion/MotionModel.h"
#include "gimmick/base/cBrPartsObj.h"
#include "hit/cDmgWk.h"
#include "obj/SlowMotionManager.h"

#include <cstdio>
#include <utility>
#include <vector>

struct BreakWallsTest : SmallGimmickTest {
    // A motion's number and frame count (flags: its header's).
    struct cMot {
        int number;
        int frames;
        std::uint8_t flags = 0;
    };

    void TearDown() override
    {
        SlowMotionManager::primaryRunning.store(0);
        SmallGimmickTest::TearDown();
    }
    static fixtures::Bytes Motion(int frames, std::uint8_t flags)
    {
        fixtures::MotSpec mot;
        mot.flags = flags;
        mot.frameCount = static_cast<std::uint16_t>(frames);
        mot.curves.push_back(fixtures::MotFloatCurve(0, 0, std::vector<float>(static_cast<std::size_t>(frames), 1.0f)));
        return fixtures::WriteMot(mot);
    }
    fixtures::Bytes PartsPack(const char* text, int parts, const std::vector<cMot>& motions)
    {
        fixtures::WmbModel m = fixtures::MotionTestModel(parts);
        const fixtures::WmbMesh body = m.meshes[0];
        m.meshes.clear();
        char name[32];
        for (int group : {1, 0})
            for (int i = 0; i < parts; ++i) {
                std::snprintf(name, sizeof name, "BR%02d_%03d", group, i);
                m.meshes.push_back(body);
                m.meshes.back().name = name;
            }
        m.meshes.push_back(body);
        m.meshes.back().name = "polymsh";
        std::vector<fixtures::DatMember> files = {{"m.wmb", "wmb", fixtures::WriteWmb(m).bytes, false},
                                                  {"m.wtb", "wtb", bank.bytes, false}};
        for (const cMot& mot : motions) {
            std::snprintf(name, sizeof name, "%s_%03x.mot", text, static_cast<unsigned>(mot.number));
            files.push_back({name, "mot", Motion(mot.frames, mot.flags), false});
        }
        return fixtures::BuildDat(files);
    }
    void GivePartsPack(cObj& o, const char* text, int parts, const std::vector<cMot>& motions)
    {
        packs.push_back(PartsPack(text, parts, motions));
        o.ownPack.Set(packs.back().data(), static_cast<std::uint32_t>(packs.back().size()));
    }
    // The object of the id, its pack and Init (null when any fails).
    template <class T>
    T* MakeWall(std::uint32_t id, const char* text, const std::vector<cMot>& motions, int parts = 40,
                std::uint32_t parameter = 0)
    {
        T* o = Make<T>(id);
        if (o == nullptr)
            return nullptr;
        GivePartsPack(*o, text, parts, motions);
        o->spawnWordA = parameter;
        return o->Init() == 1 ? o : nullptr;
    }
    void Strike(cBrPartsObj& o, int volume, int power, int type = 8)
    {
        cDmgWk& v = o.hitList[volume];
        v.SetHit(type, power, D3DXVECTOR4(0.0f, 0.0f, -1.0f, 0.0f), D3DXVECTOR4(0.0f, 1.0f, 0.5f, 1.0f));
        v.attacker = &player.hitOwner;
        o.PreUpdate();
    }
    static bool Playing(const cBrPartsObj& o, int n)
    {
        const MotFile want = o.FindMotion(n);
        return want && o.motion.GetMotion().Data() == want.Data();
    }
};
