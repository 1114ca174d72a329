// The event data reader on a block of 1 MiB (two lanes of 40 camera motions
// of 200 keys, eight actors with a motion in every cut, a few tracks)
// beside a copy of the block; keyframe sampling beside a lerp of two 32-byte
// keys; the orbit shot and a pivot mix; the clock's due test over 880
// records beside the bare window comparisons.

#include "event/CameraCutSet.h"
#include "event/EventData.h"
#include "event/EventPlayer.h"
#include "event/EventSource.h"
#include "event/Module.h"
#include "fixtures/EventWriter.h"
#include "fixtures/motion/MotWriter.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

using namespace fixtures;

constexpr int kCuts = 40;
constexpr int kKeys = 200;
constexpr int kActors = 8;
constexpr std::size_t kBlockBytes = 1 << 20;
constexpr int kRecords = 880;

// The camera keys make up much of the block: 2 lanes * 40 cuts * 200 keys = 16,000 keys, or
// 512,000 bytes at 32 bytes a key.
EventSpec BigSpec()
{
    EventSpec spec;
    spec.cutSet.cells.resize(2);
    for (auto& lane : spec.cutSet.cells) {
        for (int c = 0; c < kCuts; ++c) {
            EventCameraEntry e;
            e.type = 0;
            for (int k = 0; k < kKeys; ++k)
                e.keys.push_back({{float(k), 1, 2}, {0, 1, 0}, 0.0f, 0.8f});
            // One scale for each key, so this list has to keep the same length as the keys.
            e.scales[0] = std::vector<float>(kKeys, 1.0f);
            lane.push_back({e});
        }
    }
    MotSpec m;
    m.frameCount = kKeys;
    m.curves = {MotFloatCurve(0, 0, std::vector<float>(kKeys, 1.0f))};
    // The motion is encoded once and its bytes are reused for all 8 * 40 = 320 actor cuts.
    const Bytes motion = WriteMot(m);
    for (int a = 0; a < kActors; ++a) {
        EventActorSpec actor;
        actor.id = 0x10000 + a;
        for (int c = 0; c < kCuts; ++c)
            actor.cuts.push_back({{0, 0, motion, {}}});
        spec.actors.push_back(actor);
    }
    // Four tracks of 100 default records each, 400 in all.
    for (int slot : {0, 5, 10, 13}) {
        EventTrackSpec t;
        t.slot = slot;
        t.records.resize(100);
        spec.tracks.push_back(t);
    }
    return spec;
}

// The block padded with an effect bank to 1 MiB.
Bytes BigBlock()
{
    EventSpec spec = BigSpec();
    // The first write only measures the unpadded size. If it came to 600,000 bytes, the padding
    // would be 1,048,576 - 600,000 - 4 = 448,572 bytes. The test before the subtraction keeps the
    // unsigned result from wrapping; a block already near or above the target is left unpadded.
    const std::size_t bytes = WriteEvent(spec).bytes.size();
    if (bytes + 64 < kBlockBytes)
        spec.extras.push_back({kEventEffectBank, Bytes(kBlockBytes - bytes - 4, 0x5a)});
    return WriteEvent(spec).bytes;
}

void BM_ReadMegabyteBlock(benchmark::State& state)
{
    Bytes block = BigBlock();
    // One EventData serves the whole loop, so from the second iteration on each Read replaces what
    // the one before left.
    EventData data;
    for (auto _ : state) {
        benchmark::DoNotOptimize(data.Read(block.data(), block.size()));
        benchmark::ClobberMemory();
    }
    // Reports the real block size, since the padding step can be skipped.
    state.counters["bytes"] = static_cast<double>(block.size());
}
BENCHMARK(BM_ReadMegabyteBlock);

void BM_CopyMegabyteBlock(benchmark::State& state)
{
    const Bytes block = BigBlock();
    // Sized before the loop, so the timing covers the copy and no allocation.
    Bytes copy(block.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), block.data(), block.size());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyMegabyteBlock);

// The block is declared before the data that is read from it, so it is filled first and destroyed
// last.
struct cCutSet {
    Bytes block = BigBlock();
    EventData data;
    cCutSet() { data.Read(block.data(), block.size()); }
};

void BM_SampleKeyframes(benchmark::State& state)
{
    cCutSet set;
    const CameraCutSet& cuts = *set.data.GetCutSet();
    EventCameraState s;
    float frame = 0.0f;
    for (auto _ : state) {
        cuts.Sample(&s, 1, 17, 0, frame);
        benchmark::DoNotOptimize(s);
        // A step of 1.25 makes the fraction cycle through 0, 0.25, 0.5 and 0.75. The frame reaches
        // exactly 190 and then restarts, well before the last key, 199.
        frame = frame < 190.0f ? frame + 1.25f : 0.0f;
    }
}
BENCHMARK(BM_SampleKeyframes);

// The bare work of a keyframe sample: two 32-byte keys blended.
void BM_LerpTwoKeys(benchmark::State& state)
{
    float keys[kKeys][8];
    for (int k = 0; k < kKeys; ++k)
        for (int i = 0; i < 8; ++i)
            keys[k][i] = float(k + i);
    // Makes the compiler treat the table as unknown; otherwise it could work the blends out from
    // the fill formula.
    benchmark::DoNotOptimize(keys);
    float out[8];
    float frame = 0.0f;
    for (auto _ : state) {
        // The whole part picks the key and the rest is the weight: frame 1.25 gives i = 1 and f =
        // 0.25, so out[0] = 1 * 0.75 + 2 * 0.25 = 1.25. The highest index read is 191, inside the
        // 200 keys.
        const int i = static_cast<int>(frame);
        const float f = frame - static_cast<float>(i);
        for (int k = 0; k < 8; ++k)
            out[k] = keys[i][k] * (1.0f - f) + keys[i + 1][k] * f;
        benchmark::DoNotOptimize(out);
        frame = frame < 190.0f ? frame + 1.25f : 0.0f;
    }
}
BENCHMARK(BM_LerpTwoKeys);

void BM_OrbitShot(benchmark::State& state)
{
    // Rotation, point and centre are fixed outside the loop, so building the matrix is not timed
    // and only the frame changes between calls.
    D3DXMATRIX rotation;
    D3DXMatrixRotationYawPitchRoll(&rotation, 0.3f, 0.05f, 0.02f);
    const D3DXVECTOR3 point(3, 0, 5), centre(1, 0, 1);
    EventCameraState s;
    float frame = 0.0f;
    for (auto _ : state) {
        CameraCutSet::SampleOrbitShot(&s, point, rotation, centre, frame);
        benchmark::DoNotOptimize(s);
        frame = frame < 90.0f ? frame + 1.0f : 0.0f;
    }
}
BENCHMARK(BM_OrbitShot);

void BM_PivotMix(benchmark::State& state)
{
    EventCameraState a, b, s;
    a.eye = D3DXVECTOR4(0, 1, -5, 1);
    a.target = D3DXVECTOR4(0, 1, 0, 1);
    b.eye = D3DXVECTOR4(4, 2, -3, 1);
    b.target = D3DXVECTOR4(1, 1, 1, 1);
    float t = 0.0f;
    for (auto _ : state) {
        PivotMixTarget(&s, a, b, D3DXVECTOR3(0, 1, 0), t);
        benchmark::DoNotOptimize(s);
        // Sweeps the mix factor in steps of 0.01 and restarts once it has reached 1, so the timing
        // averages over the range and not one favourable value.
        t = t < 1.0f ? t + 0.01f : 0.0f;
    }
}
BENCHMARK(BM_PivotMix);

// 880 records over 11 cuts, with the playhead crossing (4, 10) to (4, 11).
std::vector<std::uint8_t> Records()
{
    std::vector<std::uint8_t> bytes(kRecords * 32, 0);
    for (int i = 0; i < kRecords; ++i) {
        std::uint8_t* r = bytes.data() + i * 32;
        EventLayout::StoreS32(r + EventLayout::kActorId, EventLayout::kCameraActor);
        // Cuts repeat every 11 records, giving 80 to each cut. Frames repeat every 60, so cut and
        // frame pairs do not recur within the 880 records.
        EventLayout::StoreS32(r + EventLayout::kCut, i % 11);
        EventLayout::StoreS32(r + EventLayout::kFrame, (i * 7) % 60);
    }
    return bytes;
}

void BM_IsRecordDue(benchmark::State& state)
{
    // No event is played; the clock's fields are set by hand to hold one fixed step for the whole
    // run.
    Module module;
    EnvUnit& env = module.Env();
    env.prevCut = 4;
    env.prevFrame = 10.0f;
    env.cut = 4;
    env.frame = 11.0f;
    const std::vector<std::uint8_t> records = Records();
    for (auto _ : state) {
        int due = 0;
        // An EventRecord is made for each test from a writable pointer, hence the cast, and making
        // it is part of the measured cost.
        for (int i = 0; i < kRecords; ++i)
            due += env.IsRecordDue(EventRecord(const_cast<std::uint8_t*>(records.data()) + i * 32), 0);
        benchmark::DoNotOptimize(due);
    }
}
BENCHMARK(BM_IsRecordDue);

// The window comparisons alone, on the same records.
void BM_BareWindowCompares(benchmark::State& state)
{
    const std::vector<std::uint8_t> records = Records();
    // Reading the bounds through volatile hides their values from the compiler, which could
    // otherwise fold them into the comparisons. The plain copies keep volatile loads out of the
    // loop.
    volatile int prevCutV = 4, cutV = 4;
    volatile float prevFrameV = 10.0f, frameV = 11.0f;
    const int prevCut = prevCutV, cut = cutV;
    const float prevFrame = prevFrameV, frame = frameV;
    for (auto _ : state) {
        int due = 0;
        for (int i = 0; i < kRecords; ++i) {
            const std::uint8_t* r = records.data() + i * 32;
            const std::int32_t rc = EventLayout::LoadS32(r + EventLayout::kCut);
            const float rf = static_cast<float>(EventLayout::LoadS32(r + EventLayout::kFrame));
            // The window excludes its start and includes its end: at cut 4, frame 10 fails and
            // frame 11 passes. Just one of the 880 records fits, i = 653, as 653 % 11 = 4 and 4571
            // % 60 = 11.
            due += (rc > prevCut || (rc == prevCut && prevFrame < rf)) && (rc < cut || (rc == cut && rf <= frame));
        }
        benchmark::DoNotOptimize(due);
    }
}
BENCHMARK(BM_BareWindowCompares);

} // namespace
