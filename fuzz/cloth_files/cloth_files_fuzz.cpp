// Cloth files: the three parts of the input loaded on a chain model (the
// spheres and winds on the same model) and stepped five times, with the
// ground under a floor and the settings the input picks. Nothing may read
// outside the input.

#include "ClothInput.h"
#include "fixtures/ColWriter.h"
#include "fixtures/motion/ClothChainModel.h"
#include "hit/ColMeshManager.h"
#include "hit/cColck.h"
#include "model/ModelFixture.h"
#include "model/cCloth.h"
#include "model/cModel.h"

#include <algorithm>
#include <cstdlib>

namespace {

struct cClothStage {
    model_test::cModelEnvironment env;
    fixtures::WtbWriter bank = model_test::TextureBank({0});
    fixtures::WmbImage image;
    fixtures::Bytes floor;
    cModel model, follow;
    bool ready = false;

    cClothStage() : image(fixtures::WriteWmb(fixtures::ClothChainModel(3, 4)))
    {
        fixtures::ColBlockSpec spec;
        fixtures::AddColFloorQuad(spec, {-4, 1.2f, -4}, 8, 8);
        floor = fixtures::BuildColBlock(spec);
        ready = env.ready && ColMeshManager::Startup(&env.heap) == 1;
        if (!ready)
            return;
        ColckList::Startup();
        ready = ColMeshManager::Register(floor.data(), floor.size(), nullptr, 0) != nullptr;
        for (cModel* m : {&model, &follow})
            ready = ready && m->Setup(image.bytes.data(), image.bytes.size(), bank.bytes.data(), bank.bytes.size(),
                                      ObjManager::BuildContext()) == 1;
    }
    ~cClothStage()
    {
        model.Release();
        follow.Release();
        ColckList::Shutdown();
        ColMeshManager::Shutdown();
    }
};

cClothStage* gStage = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    gStage = new cClothStage();
    std::atexit([] {
        delete gStage;
        gStage = nullptr;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    cClothStage& s = *gStage;
    if (!s.ready)
        return 0;
    // Each part a copy of exactly its bytes, so ASan sees any read past it.
    const cloth_input::Parts parts = cloth_input::Split(data, size);
    s.model.ResetPose();
    s.model.UpdateMatrices();
    s.follow.UpdateMatrices();
    cCloth cloth;
    cModel* follow = (parts.settings & cloth_input::kFollowModel) != 0 ? &s.follow : nullptr;
    if (cloth.LoadClp(parts.clp.data(), parts.clp.size(), &s.model, follow, 0.5f) == 0)
        return 0;
    cloth.LoadClh(parts.clh.data(), parts.clh.size(), &s.model);
    cloth.LoadClw(parts.clw.data(), parts.clw.size(), &s.model);
    ClothParams params;
    cCloth::ReadParams(parts.clp.data(), parts.clp.size(), &params);
    // The file's iteration counts, kept small enough for a fuzz run.
    cloth.outerIterations = std::min<std::uint16_t>(cloth.outerIterations, 4);
    cloth.innerIterations = std::min<std::uint16_t>(cloth.innerIterations, 4);
    cloth.groundOn = parts.settings & cloth_input::kGround;
    cloth.planeLock = (parts.settings >> cloth_input::kPlaneLockShift) & 3;
    cloth.forceLinks = (parts.settings & cloth_input::kForceLinks) != 0;
    cloth.followStrength = (parts.settings & cloth_input::kFollowStrength) != 0 ? 0.5f : 0.0f;
    cloth.resetRequest = (parts.settings & cloth_input::kResetRequest) != 0;
    cloth.ownWindOn = (parts.settings & cloth_input::kOwnWind) != 0;
    cloth.ownWind.kind = ClothWind::kFlow;
    cloth.ownWind.baseStrength = 0.5f;
    cloth.ownWind.pointB = D3DXVECTOR4(0.1f, 0, 0, 1);
    for (int step = 0; step < 5; ++step) {
        s.model.UpdateMatrices();
        cloth.Simulate(step == 3 ? 0.0f : 1.0f);
        cloth.AddWindForce(D3DXVECTOR4(0.01f, 0, 0, 1), float(step));
    }
    cloth.Translate(D3DXVECTOR4(1, 0, 0, 1));
    cloth.ResetToBones();
    cloth.Release();
    return 0;
}
