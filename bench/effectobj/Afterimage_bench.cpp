// The player's afterimage (et000a). One update of a chain of 20 images,
// each replaying a recorded pose of the player (a stand-in player copying
// the pose into each image bone for bone, as the player's record does)
// and tinting itself, beside 20 bare cModel::UpdateMatrices of the same
// model (goal: at most 1.3x), in the same run.

#include "model/ModelFixture.h"

#include "effectobj/EffectClassMakes.h"
#include "effectobj/et000a.h"
#include "file/FileRegistry.h"
#include "fixtures/motion/MotionModel.h"
#include "gimmick/base/GimmickTestPlayer.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "support/BenchAtEnd.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kImageBones = 40;
constexpr int kImages = 20;

// A player whose recorded pose is one set of bone matrices.
struct cPoseSource : cGimmickTestPlayer {
    // The age matters only when negative, so images at different delays receive the same pose.
    // Matrices are looked up by bone id, not by place in the model, and a bone whose id lies
    // outside pose keeps the matrix it had.
    void CopyPoseHistory(cModel* model, int framesAgo) const override
    {
        if (model == nullptr || framesAgo < 0)
            return;
        const int bones = model->GetBoneCount();
        for (int i = 0; i < bones; ++i) {
            const int id = model->GetBoneIdAt(i);
            if (id >= 0 && id < static_cast<int>(pose.size()))
                model->GetBoneAt(i)->world = pose[static_cast<std::size_t>(id)];
        }
        model->Root().world = root;
    }
    std::vector<D3DXMATRIX> pose;
    D3DXMATRIX root;
};

struct cAfterimageBench {
    model_test::cModelEnvironment env;
    fixtures::WtbWriter textures = model_test::TextureBank({0});
    fixtures::WmbImage wmb = fixtures::WriteWmb(fixtures::MotionTestModel(kImageBones));
    // Its address goes to the head and to gPlayer, so it is a member and lives until the
    // destructor has shut the objects down.
    cPoseSource player;
    et000a* head = nullptr;
    std::vector<et000a*> images;
    bool ready = false;

    cAfterimageBench()
    {
        if (!env.ready || FileRegistry::Create(FileRegistry::kStartupEntries) != 1)
            return;
        InstallEffectClassMakes();
        head = dynamic_cast<et000a*>(ObjManager::Create(et000a::kId, nullptr, -1));
        if (head == nullptr || head->Setup(&player, wmb.bytes.data(), wmb.bytes.size(), textures.bytes.data(),
                                           textures.bytes.size(), et000a::kPlayerOwner, kImages) == 0)
            return;
        player.pose.assign(256, D3DXMATRIX());
        for (std::size_t i = 0; i < player.pose.size(); ++i) {
            D3DXMatrixTranslation(&player.pose[i], 0.01f * float(i), 1.0f, 0.0f);
        }
        D3DXMatrixIdentity(&player.root);
        gPlayer = &player;
        head->SetTrail(kImages, 2, 0.1f, 1.0f);
        images.push_back(head);
        // The head already counts as one image, so 19 followers must be found for ready to be set.
        // A null one is passed over here and shows up in the size check.
        for (int n = 0; n < et000a::kFollowers; ++n)
            if (et000a* f = head->Follower(n))
                images.push_back(f);
        for (et000a* i : images)
            i->Update();
        ready = images.size() == static_cast<std::size_t>(kImages);
    }
    ~cAfterimageBench()
    {
        // The global must not outlive the player member it points to.
        gPlayer = nullptr;
        ObjManager::Shutdown();
        FileRegistry::Destroy();
    }
};

cAfterimageBench& AfterimageWorld()
{
    return benchsupport::Shared<cAfterimageBench>();
}

void BM_AfterimageChainOfTwenty(benchmark::State& state)
{
    cAfterimageBench& w = AfterimageWorld();
    if (!w.ready) {
        state.SkipWithError("no chain");
        return;
    }
    for (auto _ : state)
        for (et000a* i : w.images)
            i->Update();
    // Checked once after the loop, so that a chain whose last image was hidden is not reported as
    // a good time.
    if (w.images.back()->IsActive() == 0)
        state.SkipWithError("the last image is not shown");
}
BENCHMARK(BM_AfterimageChainOfTwenty);

void BM_TwentyBareUpdateMatrices(benchmark::State& state)
{
    cAfterimageBench& w = AfterimageWorld();
    if (!w.ready) {
        state.SkipWithError("no chain");
        return;
    }
    for (auto _ : state)
        for (et000a* i : w.images)
            i->UpdateMatrices();
}
BENCHMARK(BM_TwentyBareUpdateMatrices);

} // namespace
