/*
 * Brings up what a scene prop needs to load and run, and builds such props in small steps. Member
 * initialisers start the threads, heaps and model environment; SetUp checks them and adds the
 * scene heap and the palette pool, and TearDown destroys the objects before it takes these down.
 * Make creates and records an object, GiveMeshes builds a model and points the object's pack at
 * it, and Init then loads it; MakeReady runs the three in that order. Models and packs are kept in
 * the fixture while the objects use them.
 */
#pragma once
// Scene props made through the factory table with a model of many meshes
// (each with the bones' batch, so that it can take palettes) as their own
// pack, the palette pool started.

#include "model/ModelFixture.h"

#include "fixtures/DatWriter.h"
#include "fixtures/motion/MotionModel.h"
#include "fixtures/wmb/WmbWriter.h"
#include "model/cModelMesh.h"
#include "model/cPaletteTexturePool.h"
#include "hw/memory/HwHeapLayout.h"
#include "hw/thread/HwThread.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"
#include "obj/cGameObj.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sceneprop_test {

struct ScenePropFixture : ::testing::Test {
    static constexpr int kMeshes = 24;
    static constexpr int kBones = 4;

    // Members are initialised in the order they are declared, so threads start before the heaps
    // and the heaps before the environment. Moving these lines changes the start-up order.
    bool threads = ThreadStartup(kHwThreadCount) == 1;
    bool heaps = Hw::InitHeaps() == 1;
    model_test::cModelEnvironment env;
    fixtures::WtbWriter bank = model_test::TextureBank({0});
    std::vector<fixtures::Bytes> packs;
    std::vector<cObj*> objects;

    void SetUp() override
    {
        // The initialisers above can only store their results; this is where a failed start stops
        // the test.
        ASSERT_TRUE(threads && heaps && env.ready);
        auto* scene = static_cast<Hw::cHeapVirtual*>(Hw::GetGameHeap(Hw::kHeapScene));
        ASSERT_EQ(scene->Create(16 << 20, Hw::GetRootHeap()), 1);
        ASSERT_EQ(cPaletteTexturePool::Startup(), 1);
    }
    void TearDown() override
    {
        // Objects go first, while the pool and the heaps they may hold things in still exist.
        DestroyAll();
        cPaletteTexturePool::Shutdown();
        Hw::ShutdownHeaps();
        Hw::DestroyRootHeaps();
        ThreadShutdown();
    }
    void DestroyAll()
    {
        for (cObj* o : objects)
            o->Destroy(true);
        // Emptying the list makes a second call harmless, which matters because a derived teardown
        // may call this before the base one does.
        objects.clear();
    }
    template <typename T = cObj>
    T* Make(std::uint32_t id)
    {
        cObj* o = ObjFactoryCreate(ObjManager::Heap(), id);
        if (o == nullptr)
            return nullptr;
        o->objId = id;
        o->buildContext = &ObjManager::BuildContext();
        // Recorded before the cast: an object of another type gives the caller null but is still
        // destroyed in teardown.
        objects.push_back(o);
        return dynamic_cast<T*>(o);
    }
    // The own pack: a model of `meshes` meshes "m0", "m1", ... named file
    // `name` (".wmb" and ".wtb"), and the extra members.
    // Bone ids past the four chained ones (each a child of the last).
    std::vector<int> extraBones;

    void GiveMeshes(cObj& o, int meshes = kMeshes, const std::string& name = "m",
                    std::vector<fixtures::DatMember> extra = {})
    {
        fixtures::WmbModel m = fixtures::MotionTestModel(kBones);
        for (int id : extraBones) {
            fixtures::WmbBone b;
            b.id = id;
            // Taken before the push, so it is the index of the last bone so far: the first extra
            // bone hangs on index 3, the next on index 4.
            b.parent = static_cast<int>(m.bones.size()) - 1;
            m.bones.push_back(b);
        }
        // A copy, because the list it comes from is cleared on the next line.
        const fixtures::WmbMesh mesh = m.meshes[0];
        m.meshes.clear();
        for (int i = 0; i < meshes; ++i) {
            m.meshes.push_back(mesh);
            m.meshes.back().name = "m" + std::to_string(i);
        }
        models.push_back(fixtures::WriteWmb(m));
        extra.push_back({name + ".wmb", "wmb", models.back().bytes, false});
        extra.push_back({name + ".wtb", "wtb", bank.bytes, false});
        packs.push_back(fixtures::BuildDat(extra));
        o.ownPack.Set(packs.back().data(), static_cast<std::uint32_t>(packs.back().size()));
    }
    template <class T = cGameObj>
    T* MakeReady(std::uint32_t id, int meshes = kMeshes)
    {
        T* o = Make<T>(id);
        if (o == nullptr)
            return nullptr;
        GiveMeshes(*o, meshes);
        return o->Init() == 1 ? o : nullptr;
    }
    static int PalettesTaken()
    {
        int n = 0;
        for (int i = 0; i < cPaletteTexturePool::kSlots; ++i)
            n += cPaletteTexturePool::StateOf(i) == 1 ? 1 : 0;
        return n;
    }
    static int Instanceable(const cModelMesh& m) { return m.Geometry()->batches[0].instanceable; }

    std::vector<fixtures::WmbImage> models;
};

} // namespace sceneprop_test
