// Motion curves: one channel of each key kind played forward at half-frame
// steps (kind 1, a load and a lerp, is the yardstick), with and without key
// cursors; the pose of a 120-bone model at fractional frames, plain and
// crossfading, and with one or five layers.

#include "model/ModelFixture.h"
#include "fixtures/motion/MotionModel.h"
#include "fixtures/motion/MotWriter.h"
#include "model/MotFile.h"
#include "model/cModel.h"
#include "model/cMotion.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kFrames = 240;
constexpr int kBones = 120;

// Keys every third frame with varied values and tangents.
std::vector<fixtures::MotKey> Keys(int seed)
{
    std::vector<fixtures::MotKey> keys;
    for (int f = 0; f < kFrames; f += 3)
        keys.push_back({f, 0.01f * float((f * 7 + seed) % 97), 0.1f * float(seed % 3), -0.05f * float(f % 5)});
    keys.back().frame = kFrames - 1;
    return keys;
}

void BM_Channel(benchmark::State& state)
{
    MotInitHalfTable();
    const int kind = static_cast<int>(state.range(0));
    const bool cursors = state.range(1) != 0;
    fixtures::MotSpec spec;
    spec.frameCount = kFrames;
    spec.curves = {fixtures::MotCurveOfKind(0, 0, kind, Keys(kind))};
    fixtures::Bytes bytes = fixtures::WriteMot(spec);
    const MotFile file = MotFile::Make(bytes.data(), bytes.size());
    MotKeyCursor cursor{};
    float t = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(MotEval(file, 0, cursors ? &cursor : nullptr, t));
        t += 0.5f;
        if (t >= float(kFrames - 1)) {
            t = 0.0f;
            cursor = {};
        }
    }
    state.SetLabel(cursors ? "cursor" : "no cursor");
}
BENCHMARK(BM_Channel)->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7}, {0, 1}});

// Translation, rotation and scale of every bone and the root, in quantised
// Hermite kinds 4, 6 and 7 in turn.
fixtures::MotSpec PoseMotion()
{
    fixtures::MotSpec spec;
    spec.frameCount = kFrames;
    spec.flags = MotLayout::kFlagLoop;
    const int kinds[] = {4, 6, 7};
    int seed = 0;
    for (int bone = -1; bone < kBones; ++bone)
        for (const int first : {0, 3, 7})
            for (int ch = first; ch < first + 3; ++ch, ++seed)
                spec.curves.push_back(fixtures::MotCurveOfKind(bone, ch, kinds[seed % 3], Keys(seed)));
    return spec;
}

// Runs body(model, heap, motion) on the 120-bone model with PoseMotion.
template <typename F>
void OnPosedModel(benchmark::State& state, F&& body)
{
    MotInitHalfTable();
    model_test::cModelEnvironment env;
    fixtures::WtbWriter bank = model_test::TextureBank({0});
    const fixtures::WmbImage image = fixtures::WriteWmb(fixtures::MotionTestModel(kBones));
    fixtures::Bytes bytes = fixtures::WriteMot(PoseMotion());
    const MotFile file = MotFile::Make(bytes.data(), bytes.size());
    cModel model;
    if (!env.ready || model.Setup(image.bytes.data(), image.bytes.size(), bank.bytes.data(), bank.bytes.size(),
                                  ObjManager::BuildContext()) != 1) {
        state.SkipWithError("model set-up failed");
        return;
    }
    body(model, env.heap, file);
    model.Release();
}

void BM_Pose(benchmark::State& state)
{
    const bool fade = state.range(0) != 0;
    const bool whole = state.range(1) != 0;
    OnPosedModel(state, [&](cModel& model, Hw::cHeap& heap, const MotFile& file) {
        cMotion motion;
        motion.Bind(&model, &heap);
        // Half-frame steps from a quarter keep every pose fractional (whole:
        // one-frame steps from 0); a blend this long never runs out.
        motion.Play(file, fade ? 1e9f : 0.0f, whole ? 0.0f : 0.25f, whole ? 1.0f : 0.5f, 0, 0);
        for (auto _ : state)
            benchmark::DoNotOptimize(motion.Update());
        motion.Release();
    });
    state.SetLabel(std::string(fade ? "crossfade" : "plain") + (whole ? ", whole frames" : ", fractional frames"));
}
BENCHMARK(BM_Pose)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);

// The same pose with one or five layers (each the pose motion again) at
// fractional frames.
void BM_LayeredPose(benchmark::State& state)
{
    const int layers = static_cast<int>(state.range(0));
    OnPosedModel(state, [&](cModel& model, Hw::cHeap& heap, const MotFile& file) {
        cMotion motion;
        motion.Bind(&model, &heap);
        if (motion.AllocLayers() != 1) {
            state.SkipWithError("no layer storage");
            return;
        }
        motion.Play(file, 0.0f, 0.25f, 0.5f, 0, 0);
        for (int k = 0; k < layers; ++k)
            motion.AddLayer(file, 0.1f, 0);
        for (auto _ : state)
            benchmark::DoNotOptimize(motion.Update());
        motion.Release();
    });
    state.SetLabel(std::to_string(layers) + (layers == 1 ? " layer" : " layers"));
}
BENCHMARK(BM_LayeredPose)->Arg(1)->Arg(5)->Unit(benchmark::kMicrosecond);

} // namespace
