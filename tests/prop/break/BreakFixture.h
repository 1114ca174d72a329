#pragma once
// Breakables made through the factory table with a three-bone model whose
// meshes are named as break meshes ("bm_NOTBREAK_base", "bm_BREAK00_body",
// "bm_BREAK01_shards") and, when asked, a collision file; their time at 1.0. A recorder class may be put in
// place of a class's make step: it counts the cues, effects, hit effects,
// hits and drops the base asks for, then does what the class does.

#include "obj/catalogue/ObjClassFixture.h"

#include "esp/EspTestSupport.h"

#include "fixtures/ColWriter.h"
#include "fixtures/motion/MotionModel.h"
#include "fixtures/wmb/WmbWriter.h"
#include "model/cModelMesh.h"
#include "obj/catalogue/ObjClass.h"
#include "obj/catalogue/ObjContentClasses.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "prop/break/BreakMakes.h"
#include "prop/break/BreakOnePart.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace break_test {

constexpr std::uint32_t kBm0001 = 0xc0001;

// The first attack type below the one-hit kinds of the player action group.
inline int TypeOfGroup(int group)
{
    for (int t = 1; t < 279; ++t)
        if (cGameObj::GetPlayerActionGroup(static_cast<std::uint32_t>(t)) == group)
            return t;
    return -1;
}

inline int PlainType()
{
    return TypeOfGroup(0);
}

// The live effect instances of the key started by the object.
inline std::size_t LiveKeyed(const cObj* o, int key)
{
    return esp_test::cEffectSystem::Listed([o, key](const EspInstance& i) {
               return i.IsAlive() && i.key == key && i.keyOwner == reinterpret_cast<std::uintptr_t>(o);
           }).size();
}

// A bank of long-lived effects of the numbers under the owner.
inline void RegisterLongEffects(esp_test::cEffectSystem& fx, std::uint32_t owner, const char* name,
                                std::initializer_list<int> numbers)
{
    esp_test::Ef2Spec spec;
    for (int n : numbers)
        spec.effects1.push_back(esp_test::Effect(static_cast<std::uint32_t>(n), {esp_test::Emitting(0, 1, 400, 400)}));
    fx.Register(owner, name, spec);
}

struct cCalls {
    std::vector<int> cues;     // hit cues by group cue number
    std::vector<int> effects;  // effect numbers started
    int hitEffects = 0;
    int hits = 0;
    int drops = 0;
    int broken = 0;
};

template <class T>
class cRecorder : public T {
public:
    using T::T;
    int PlayHitSeDefault(BreakObjData* p) override { return Cue(cBreakObj::kCueHit, p); }
    int PlayHitSeGroup1(BreakObjData* p) override { return Cue(cBreakObj::kCueHitGroup1, p); }
    int PlayHitSeGroup4(BreakObjData* p) override { return Cue(cBreakObj::kCueHitGroup4, p); }
    int PlayHitSeGroup5(BreakObjData* p) override { return Cue(cBreakObj::kCueHitGroup5, p); }
    int PlayPartEffectDir(int effect, BreakObjData* p, int key) override
    {
        calls.effects.push_back(effect);
        return T::PlayPartEffectDir(effect, p, key);
    }
    void SpawnHitEffect(BreakObjData* p) override
    {
        ++calls.hitEffects;
        T::SpawnHitEffect(p);
    }
    void OnPartHit(BreakObjData* p) override
    {
        ++calls.hits;
        T::OnPartHit(p);
    }
    void OnPartBroken(BreakObjData* p) override
    {
        ++calls.broken;
        T::OnPartBroken(p);
    }
    void DropOnBreak(BreakObjData*) override { ++calls.drops; }

    cCalls calls;

private:
    int Cue(int cue, BreakObjData* p)
    {
        calls.cues.push_back(cue);
        return T::PlayPartSe(cue, p);
    }
};

struct BreakFixture : ObjClassFixture {
    void SetUp() override
    {
        ObjClassFixture::SetUp();
        cGameProgress::ResetWrapCounter();
        cGameProgress::ResetPickups();
    }
    void TearDown() override
    {
        ObjClassFixture::TearDown();
        InstallBreakMakes();
        cGameProgress::ResetWrapCounter();
        cGameProgress::ResetPickups();
    }
    // The class's objects are made as T from now on.
    template <class T>
    static void MakeClassAs(const ObjClass& cls)
    {
        ObjClassSetMake(cls, ObjClassMakeAs<T>);
    }
    // The model of the named meshes and bones 0 .. bones - 1, and with
    // collision a collision file of one floor quad.
    void GiveNamedModel(cObj& o, const std::vector<std::string>& names, bool collision = false, int bones = 3)
    {
        fixtures::WmbModel m = fixtures::MotionTestModel(bones);
        const fixtures::WmbMesh mesh = m.meshes[0];
        m.meshes.clear();
        for (const std::string& n : names) {
            m.meshes.push_back(mesh);
            m.meshes.back().name = n;
        }
        models.push_back(fixtures::WriteWmb(m));
        std::vector<fixtures::DatMember> files = {{"m", "wmb", models.back().bytes, false},
                                                  {"m", "wtb", bank.bytes, false}};
        if (collision) {
            fixtures::ColBlockSpec spec;
            fixtures::AddColFloorQuad(spec, D3DXVECTOR3(-1.0f, 0.0f, -1.0f), 2.0f, 2.0f);
            files.push_back({"m", "col", fixtures::BuildColContainer({fixtures::BuildColBlock(spec)}), false});
        }
        packs.push_back(fixtures::BuildDat(files));
        o.ownPack.Set(packs.back().data(), static_cast<std::uint32_t>(packs.back().size()));
    }
    // An object of the id, given the break-mesh model, initialised and run
    // past its first hit interval.
    template <class T = cBreakObj>
    T* MakeReady(std::uint32_t id, int variant = 0, bool collision = false)
    {
        T* b = Make<T>(id);
        if (b == nullptr)
            return nullptr;
        GiveNamedModel(*b, kBreakMeshes, collision);
        b->variant = variant;
        b->spawnFlags = collision ? 0 : 1; // spawn flag 1: no collision mesh
        if (b->Init() != 1)
            return nullptr;
        b->timeScale = 1.0f;
        Frames(*b, 3); // the hit interval a new part starts with
        return b;
    }
    // The shown meshes' names, in model order.
    static std::vector<std::string> Shown(const cModel& m)
    {
        std::vector<std::string> out;
        for (int i = 0; i < m.GetMeshCount(); ++i)
            if ((m.GetMesh(i)->GetFlags() & 0x1) != 0)
                out.push_back(m.GetMesh(i)->GetNameText());
        return out;
    }
    // A hit of the type and power into the part's first volume.
    static void Hit(cBreakObj& b, int type, int power, int part = 0)
    {
        b.InjectHit(type, power, D3DXVECTOR4(1.0f, 0.0f, 0.0f, 0.0f), b.Position(), part);
    }
    // PreUpdate and Update, n times.
    static void Frames(cBreakObj& b, int n)
    {
        for (int i = 0; i < n; ++i) {
            b.PreUpdate();
            b.Update();
        }
    }

    inline static const std::vector<std::string> kBreakMeshes = {"bm_NOTBREAK_base", "bm_BREAK00_body",
                                                                 "bm_BREAK01_shards"};
    std::vector<fixtures::WmbImage> models;
};

} // namespace break_test
