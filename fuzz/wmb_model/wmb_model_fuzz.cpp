// ".wmb" model: bind the file with its size as model set-up does, then ask
// every query for every mesh, batch and bone id 0..4095, and expand the
// normals into a buffer of the right size. Every address handed out must lie
// inside the input. Then set a model up from the file with a fixed texture
// bank, bind every batch of every built mesh through its variant and through
// the shadow receiver (materials are file data), and release the model:
// every mesh and node goes back to its pool, and once the bank's memory is
// given up (as the file manager does) no texture stays behind.

#include "fixtures/wmb/WmbQueries.h"
#include "hw/graphic/HwDraw.h"
#include "hw/graphic/HwGpuResources.h"
#include "model/ModelFixture.h"
#include "model/cModel.h"
#include "model/cModelBuildContext.h"
#include "model/cModelMesh.h"
#include "model/cWmbReader.h"
#include "model/node/BoneNodePool.h"
#include "render/shader/ShaderPack.h"
#include "render/shader/cModelShaderLib.h"
#include "render/shader/cModelShaderVariant.h"
#include "render/shader_pack/ShaderPackFixture.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

struct cFuzzEnvironment {
    model_test::cModelEnvironment model;
    fixtures::WtbWriter bank = model_test::TextureBank({0, kWtbFlagA, kWtbFlagB});
    fixtures::Bytes packBytes = shader_pack_test::GeneratedPack();
    cDatPack pack{packBytes.data(), static_cast<std::uint32_t>(packBytes.size())};
    bool ready = false;

    cFuzzEnvironment()
    {
        ShaderPack::Set(&pack);
        ready = model.ready && cModelShaderLib::Init() == 1;
    }
};

cFuzzEnvironment* gEnvironment = nullptr;

void Bind(cModelShaderVariant& v, const cMeshSnapshot& snapshot, const cMeshBatch& batch)
{
    v.mSnapshot = &snapshot;
    v.mMaterialBytes = batch.materialBytes;
    Hw::SetCurrentShader(nullptr);
    v.BindConstants(batch.material);
    v.BindMatrices();
}

void BindEveryBatch(const cModel& model)
{
    static const D3DXMATRIX world(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    for (int n = 0; n < model.GetMeshCount(); ++n) {
        const cModelMesh* mesh = model.GetMesh(n);
        if (mesh == nullptr || (mesh->GetFlags() & cModelMesh::kBuilt) == 0)
            continue;
        const cMeshGeometry& g = *mesh->Geometry();
        cMeshSnapshot snapshot;
        mesh->FillSnapshot(&snapshot);
        snapshot.world = &world;
        for (std::uint32_t i = 0; i < g.batchCount; ++i) {
            const cMeshBatch& batch = g.drawBatches[i];
            if (g.batches[i].variant == nullptr)
                std::abort();
            Bind(*g.batches[i].variant, snapshot, batch);
            Bind(batch.boneCount != 0 ? cModelShaderLib::ModelShaderShadowRec00_BXXXX()
                                      : cModelShaderLib::ModelShaderShadowRec00_XXXXX(),
                 snapshot, batch);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    gEnvironment = new cFuzzEnvironment();
    if (!gEnvironment->ready)
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A copy of exactly `size` bytes, so ASan sees any read past the end.
    const std::vector<std::uint8_t> file(data, data + size);
    cWmbReader reader;
    reader.Bind(file.data(), file.size());
    if (!fixtures::QueryEverything(reader))
        std::abort();
    const fixtures::Bytes& bank = gEnvironment->bank.bytes;
    {
        cModel model;
        model.Setup(file.data(), file.size(), bank.data(), bank.size(), ObjManager::BuildContext());
        model.UpdateMatrices();
        model.UpdateBoneMatrices();
        BindEveryBatch(model);
    }
    // The table keeps a bank's textures, and the buffer caches the buffers
    // built from the file, until the memory holding them is released (a
    // buffer kept would be found again by the next file at the same address).
    TextureBankTable::ReleaseRange(bank.data(), bank.size());
    Hw::ReleaseGpuResourcesInRange(file.data(), file.size());
    if (ObjManager::MeshPool().GetUsedCount() != 0 || ObjManager::NodePool().GetUsedCount() != 0 ||
        TextureBankTable::CountUsed() != 0 || DeferredTextureRelease::CountUsed() != 0)
        std::abort();
    return 0;
}
