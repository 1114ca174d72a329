#pragma once
// The services the effect objects need to be made on fixture packs: the
// model pools and heaps, the object manager, the file registry with a core
// pack of placeholder-shaped models under the names asked for, and the
// folder's make steps.

#include "model/ModelFixture.h"

#include "effectobj/EffectClassMakes.h"
#include "esp/EspBankTable.h"
#include "esp/EspManager.h"
#include "file/FileRegistry.h"
#include "fixtures/DatWriter.h"
#include "fixtures/motion/MotionModel.h"
#include "hw/memory/HwHeapLayout.h"
#include "hw/thread/HwThread.h"
#include "obj/ObjFactoryTable.h"
#include "obj/cObj.h"
#include "obj/ObjManager.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace effectobj_test {

using fixtures::Bytes;

struct cCoreFixture : ::testing::Test {
    bool threads = ThreadStartup(kHwThreadCount) == 1;
    bool heaps = Hw::InitHeaps() == 1;
    model_test::cModelEnvironment env;
    fixtures::WtbWriter bank = model_test::TextureBank({0});
    fixtures::WmbImage wmb = fixtures::WriteWmb(fixtures::MotionTestModel(2));
    Bytes core;
    std::vector<Bytes> packs;

    void SetUp() override
    {
        ASSERT_TRUE(threads && heaps && env.ready);
        auto* scene = static_cast<Hw::cHeapVirtual*>(Hw::GetGameHeap(Hw::kHeapScene));
        ASSERT_EQ(scene->Create(16 << 20, Hw::GetRootHeap()), 1);
        ASSERT_EQ(FileRegistry::Create(FileRegistry::kStartupEntries), 1);
        InstallEffectClassMakes();
    }
    void TearDown() override
    {
        DestroyOwn();
        FileRegistry::Destroy();
        Hw::ShutdownHeaps();
        Hw::DestroyRootHeaps();
        ThreadShutdown();
    }
    void RegisterCore(std::initializer_list<const char*> names)
    {
        std::vector<fixtures::DatMember> members;
        for (const char* name : names) {
            members.push_back({std::string(name) + ".wmb", "wmb", wmb.bytes, false});
            members.push_back({std::string(name) + ".wtb", "wtb", bank.bytes, false});
        }
        core = fixtures::BuildDat(members);
        ASSERT_EQ(FileRegistry::Add(core.data(), static_cast<std::uint32_t>(core.size()), "core.dat"), 1);
    }
    // A pack "<tag>.dat" holding the test model as "<tag>.<model>.wmb" (the
    // tag by default) with its textures, and the extra members.
    void RegisterPack(const std::string& tag, std::vector<fixtures::DatMember> extra = {}, std::string model = {})
    {
        if (model.empty())
            model = tag;
        extra.push_back({model + ".wmb", "wmb", wmb.bytes, false});
        extra.push_back({model + ".wtb", "wtb", bank.bytes, false});
        packs.push_back(fixtures::BuildDat(extra));
        Bytes& pack = packs.back();
        ASSERT_EQ(FileRegistry::Add(pack.data(), static_cast<std::uint32_t>(pack.size()), (tag + ".dat").c_str()), 1);
    }
    template <class T>
    T* Make(std::uint32_t id)
    {
        return dynamic_cast<T*>(ObjManager::Create(id, nullptr, -1));
    }
    // An object of a class with a pack of its own, built and set up outside
    // the manager (no pack load): null when it is no T or its Init fails.
    // Released and destroyed by DestroyOwn (at the latest at TearDown).
    template <class T>
    T* MakeOwn(std::uint32_t id)
    {
        cObj* o = ObjFactoryCreate(ObjManager::Heap(), id);
        if (o == nullptr)
            return nullptr;
        o->objId = id;
        o->buildContext = &ObjManager::BuildContext();
        T* t = dynamic_cast<T*>(o);
        if (t == nullptr || t->Init() == 0) {
            o->Destroy(true);
            return nullptr;
        }
        own.push_back(o);
        return t;
    }
    // The same without its Init (for classes whose Init needs what the
    // fixture lacks, such as the room objects' resident core pack).
    template <class T>
    T* MakeBare(std::uint32_t id)
    {
        cObj* o = ObjFactoryCreate(ObjManager::Heap(), id);
        T* t = dynamic_cast<T*>(o);
        if (t == nullptr) {
            if (o != nullptr)
                o->Destroy(true);
            return nullptr;
        }
        o->objId = id;
        o->buildContext = &ObjManager::BuildContext();
        own.push_back(o);
        return t;
    }
    void DestroyOwn()
    {
        for (cObj* o : own) {
            o->Release();
            o->Destroy(true);
        }
        own.clear();
    }
    std::vector<cObj*> own;
};

// The same with the effect manager running and one bank registered under
// its owner (made by the test's own writer).
struct cBankFixture : cCoreFixture {
    cBankFixture(std::uint32_t owner, const char* name, Bytes effects)
        : bankOwner(owner), bankName(name), effects(std::move(effects))
    {
    }
    std::uint32_t bankOwner;
    const char* bankName;
    Bytes effects;
    bool espReady = false;

    void SetUp() override
    {
        cCoreFixture::SetUp();
        EspManager::Init(&env.heap);
        espReady = true;
        EspManager::RegisterBank(bankOwner, bankName, effects.data(), static_cast<std::uint32_t>(effects.size()));
    }
    void TearDown() override
    {
        if (espReady)
            EspManager::Shutdown();
        cCoreFixture::TearDown();
    }
};

} // namespace effectobj_test
