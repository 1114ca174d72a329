// The serpent's body chain: one step of SerpentChain<23> on a 23-bone
// model whose head moves a little every step, against a bare loop of 23
// vector lerps (goal: at most 2x).

#include "model/ModelFixture.h"

#include "fixtures/DatWriter.h"
#include "fixtures/motion/MotionModel.h"
#include "fixtures/wmb/WmbWriter.h"
#include "gimmick/GimmickClassMakes.h"
#include "gimmick/gm00/gm00d0.h"
#include "obj/ObjFactoryTable.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <type_traits>

namespace {

struct cChainBench {
    model_test::cModelEnvironment env;
    fixtures::Bytes pack;
    gm00d0* serpent = nullptr;

    cChainBench()
    {
        InstallGimmickClassMakes();
        if (!env.ready)
            return;
        const fixtures::WmbModel m = fixtures::MotionTestModel(gm00d0::kBones);
        pack = fixtures::BuildDat({{"m", "wmb", fixtures::WriteWmb(m).bytes, false},
                                   {"m", "wtb", model_test::TextureBank({0}).bytes, false}});
        cObj* o = ObjFactoryCreate(ObjManager::Heap(), gm00d0::kId);
        serpent = dynamic_cast<gm00d0*>(o);
        if (serpent == nullptr)
            return;
        serpent->objId = gm00d0::kId;
        serpent->buildContext = &ObjManager::BuildContext();
        serpent->ownPack.Set(pack.data(), static_cast<std::uint32_t>(pack.size()));
        if (serpent->Init() != 1 || !serpent->chain.ready) {
            serpent->Destroy(true);
            serpent = nullptr;
        }
    }
    ~cChainBench()
    {
        if (serpent != nullptr)
            serpent->Destroy(true);
    }
};

void BM_SerpentChainStep(benchmark::State& state)
{
    cChainBench b;
    if (b.serpent == nullptr) {
        state.SkipWithError("no serpent");
        return;
    }
    auto& chain = b.serpent->chain;
    cModelNode* head = chain.nodes[0].bone;
    float t = 0.0f;
    for (auto _ : state) {
        t += 0.01f;
        head->world._41 = -t * 10.0f;
        head->world._43 = std::sin(t) * 3.0f;
        chain.Step();
        benchmark::DoNotOptimize(chain.nodes[gm00d0::kBones - 1].position);
    }
}
BENCHMARK(BM_SerpentChainStep);

// Only the steps a chain step must take for each node behind the head, in
// its order (each waits on the node ahead): the place on the trail where
// the sphere of its rest length about the node ahead crosses the first
// segment (a root and a division), the frame's forward and side (two
// normalisations, two cross products) written into the bone with the
// bone's own turn on top where it has one; the body motion's step; then
// every node's four past places and axes shifted by one. The other trail
// segments and the fallbacks are left out, so this row is a floor under
// the step.
void BM_SerpentChainStep_PartFloor(benchmark::State& state)
{
    cChainBench b;
    if (b.serpent == nullptr) {
        state.SkipWithError("no serpent");
        return;
    }
    auto& chain = b.serpent->chain;
    using Chain = std::remove_reference_t<decltype(chain)>;
    cModelNode* head = chain.nodes[0].bone;
    const auto unit = [](const D3DXVECTOR4& v) {
        const float l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        return l > 1e-6f ? D3DXVECTOR4(v.x / l, v.y / l, v.z / l, 0.0f) : D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f);
    };
    const auto cross = [](const D3DXVECTOR4& a, const D3DXVECTOR4& c) {
        return D3DXVECTOR4(a.y * c.z - a.z * c.y, a.z * c.x - a.x * c.z, a.x * c.y - a.y * c.x, 0.0f);
    };
    float t = 0.0f;
    std::int64_t turned = 0;
    for (auto _ : state) {
        t += 0.01f;
        head->world._41 = -t * 10.0f;
        head->world._43 = std::sin(t) * 3.0f;
        auto& h = chain.nodes[0];
        h.position = D3DXVECTOR4(head->world._41, head->world._42, head->world._43, 1.0f);
        h.up = unit(D3DXVECTOR4(head->world._21, head->world._22, head->world._23, 0.0f));
        for (int i = 1; i < gm00d0::kBones; ++i) {
            const auto& a = chain.nodes[i - 1];
            auto& n = chain.nodes[i];
            const float k = Chain::Crossing(a.position, a.past[0], a.position, n.rest);
            const float s = k >= 0.0f ? k : 1.0f;
            n.position = D3DXVECTOR4(a.position.x + (a.past[0].x - a.position.x) * s,
                                     a.position.y + (a.past[0].y - a.position.y) * s,
                                     a.position.z + (a.past[0].z - a.position.z) * s, 1.0f);
            const D3DXVECTOR4 forward = unit(D3DXVECTOR4(a.position.x - n.position.x, a.position.y - n.position.y,
                                                         a.position.z - n.position.z, 0.0f));
            const D3DXVECTOR4 side = unit(cross(a.up, forward));
            n.up = cross(forward, side);
            D3DXMATRIX frame;
            frame._11 = side.x, frame._12 = side.y, frame._13 = side.z, frame._14 = 0.0f;
            frame._21 = n.up.x, frame._22 = n.up.y, frame._23 = n.up.z, frame._24 = 0.0f;
            frame._31 = forward.x, frame._32 = forward.y, frame._33 = forward.z, frame._34 = 0.0f;
            frame._41 = frame._42 = frame._43 = 0.0f, frame._44 = 1.0f;
            // The bone's own (motion) turn on top, when it has one.
            const D3DXVECTOR4& r = n.bone->rotation;
            if (r.x != 0.0f || r.y != 0.0f || r.z != 0.0f) {
                D3DXMATRIX turn, out;
                D3DXMatrixRotationYawPitchRoll(&turn, r.y, r.x, r.z);
                D3DXMatrixMultiply(&out, &turn, &frame);
                frame = out;
                ++turned;
            }
            frame._41 = n.position.x, frame._42 = n.position.y, frame._43 = n.position.z;
            n.bone->world = frame;
        }
        if (chain.motion != nullptr)
            chain.motion->Update();
        for (auto& n : chain.nodes) {
            for (int k = Chain::kPast - 1; k > 0; --k) {
                n.past[k] = n.past[k - 1];
                n.pastUp[k] = n.pastUp[k - 1];
            }
            n.past[0] = n.position;
            n.pastUp[0] = n.up;
        }
        benchmark::DoNotOptimize(chain.nodes[gm00d0::kBones - 1].position);
    }
    // The nodes a step that carry a turn of their own.
    state.counters["turned"] = benchmark::Counter(static_cast<double>(turned), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SerpentChainStep_PartFloor);

void BM_TwentyThreeLerps(benchmark::State& state)
{
    D3DXVECTOR3 from[gm00d0::kBones], to[gm00d0::kBones], out[gm00d0::kBones];
    for (int i = 0; i < gm00d0::kBones; ++i) {
        from[i] = D3DXVECTOR3(static_cast<float>(i), 0.0f, 0.0f);
        to[i] = D3DXVECTOR3(static_cast<float>(i), 1.0f, 2.0f);
    }
    float t = 0.0f;
    for (auto _ : state) {
        t = t > 1.0f ? 0.0f : t + 0.01f;
        for (int i = 0; i < gm00d0::kBones; ++i)
            D3DXVec3Lerp(&out[i], &from[i], &to[i], t);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_TwentyThreeLerps);

} // namespace
