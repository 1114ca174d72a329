// ".wmb" model: bind the file with its size as model set-up does, then ask
// every query for every mesh, batch and bone id 0..4095, and expand the
// normals into a buffer of the right size. Every address handed out must lie
// inside the input. Then set a model up from the file with a fixed texture
// bank and release it: every mesh and node must go back to its pool.

#include "fixtures/wmb/WmbQueries.h"
#include "model/ModelFixture.h"
#include "model/cModel.h"
#include "model/cModelBuildContext.h"
#include "model/cWmbReader.h"
#include "obj/node/BoneNodePool.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {
model_test::cModelEnvironment* gEnvironment = nullptr;
fixtures::WtbWriter* gBank = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    gEnvironment = new model_test::cModelEnvironment();
    gBank = new fixtures::WtbWriter(model_test::TextureBank({0, kWtbFlagA, kWtbFlagB}));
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
    {
        cModel model;
        model.Setup(file.data(), file.size(), gBank->bytes.data(), gBank->bytes.size(), ObjManager::BuildContext());
        model.UpdateMatrices();
        model.UpdateBoneMatrices();
    }
    if (ObjManager::MeshPool().GetUsedCount() != 0 || ObjManager::NodePool().GetUsedCount() != 0)
        std::abort();
    return 0;
}
