#pragma once
// An object of class T made by its factory id over a row of `meshes` unit
// boxes two units apart (fixtures::MeshRowModel), all of them marked to
// fade, and a sight through the middle meshes with its eye outside them:
// what the per-mesh fade benchmarks time.

#include "model/ModelFixture.h"

#include "fixtures/motion/MotionModel.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"
#include "obj/ObjOcclusionFade.h"

#include <cstdint>

template <class T>
struct cBenchFadingRow {
    model_test::cModelEnvironment env;
    fixtures::WtbWriter bank = model_test::TextureBank({0});
    fixtures::WmbImage wmb;
    T* object = nullptr;
    bool ready = env.ready;
    ObjOcclusionFade::cSight sight =
        ObjOcclusionFade::MakeSight(D3DXVECTOR3(0.0f, 0.0f, -20.0f), D3DXVECTOR3(0.0f, 0.0f, 20.0f));

    // `install` binds the class makes the factory id needs.
    cBenchFadingRow(int meshes, std::uint32_t id, void (*install)())
    {
        wmb = fixtures::WriteWmb(fixtures::MeshRowModel(meshes, 2.0f, "m%02d"));
        install();
        object = ready ? dynamic_cast<T*>(ObjFactoryCreate(ObjManager::Heap(), id)) : nullptr;
        if (object != nullptr)
            object->buildContext = &ObjManager::BuildContext();
        ready = object != nullptr && object->LoadModel(wmb.bytes.data(), wmb.bytes.size(), bank.bytes.data(),
                                                       bank.bytes.size()) == 1;
        if (ready) {
            object->SetMeshFlag(0x4000000, 1);
            object->UpdateMatrices();
        }
    }
    ~cBenchFadingRow()
    {
        if (object != nullptr)
            object->Destroy(true);
    }
    cBenchFadingRow(const cBenchFadingRow&) = delete;
    cBenchFadingRow& operator=(const cBenchFadingRow&) = delete;
};
