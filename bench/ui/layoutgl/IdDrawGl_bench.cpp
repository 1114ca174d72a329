// Layout records on headless GL at 1280 x 720 through the real pass list:
// the empty frame (pass skips on), the same frame with 300 base records of
// 32 x 32 quads in table 121, and with one monochrome effect record (one
// screen copy and one quad). Each iteration waits for GL to finish.

#include "fixtures/DdsWriter.h"
#include "fixtures/WtbWriter.h"
#include "hw/graphic/HwVertexPool.h"
#include "platform/gpu/gl/GlApi.h"
#include "render/glframe/GlFrameRig.h"
#include "ui/layout/IdDrawRecord.h"
#include "ui/layout/IdShaders.h"
#include "support/BenchAtEnd.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Times whole frames drawn through one rig that the three benchmarks share. Start fills 301
// records once and keeps a second copy of them; Frame restores the chosen range from that copy,
// hands pointers to the rig and blocks in glFinish. Each benchmark differs only in the range it
// passes, so subtracting the empty frame's time leaves the cost of its records.
constexpr int kFrameWidth = 1280;
constexpr int kUiTable = 121;
constexpr int kRecords = 300;

struct cLayoutRig {
    glframe::cGlFrameRig rig;
    Hw::cVertexPool pool;
    fixtures::Bytes bankBytes;
    cTextureBank bank;
    std::vector<IdDrawRecord> records, saved;
    bool ok = false;

    bool Start()
    {
        if (!rig.Start(kFrameWidth) || IdShaders::CreateAll() != 1 || pool.Create(1 << 20) != 1)
            return false;
        fixtures::cDdsSpec spec;
        spec.width = spec.height = 32;
        bankBytes = fixtures::WtbWriter({{fixtures::WriteDds(spec), 0}}).bytes;
        if (bank.Bind(bankBytes.data(), bankBytes.size()) != 1)
            return false;
        // The slot at index kRecords, past the 300 base records, holds the effect record.
        records.resize(kRecords + 1);
        for (int i = 0; i <= kRecords; ++i) {
            IdDrawRecord& r = records[static_cast<std::size_t>(i)];
            // Thirty records to a row, 40 apart: record 31 starts at x 40, y 40, and the extra
            // record 300 at x 0, y 400, where its 400-wide quad overlaps none of the others.
            const float x = static_cast<float>(40 * (i % 30)), y = static_cast<float>(40 * (i / 30));
            const float w = i == kRecords ? 400.0f : 32.0f;
            const float p[12] = {x, y, -5000, x + w, y, -5000, x, y + w, -5000, x + w, y + w, -5000};
            const float uv[8] = {0, 0, 1, 0, 0, 1, 1, 1};
            const float c[16] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
            // Sizes are bytes a vertex, then vertices: 12 x 4 is the 48 bytes of p, 8 x 4 the 32
            // of uv and 16 x 4 the 64 of c.
            if (r.positionStream.Alloc(12, 4, pool) != 1 || r.positionStream.Write(p, 12, 4) != 1 ||
                r.uvAStream.Alloc(8, 4, pool) != 1 || r.uvAStream.Write(uv, 8, 4) != 1 ||
                r.uvBStream.Alloc(8, 4, pool) != 1 || r.uvBStream.Write(uv, 8, 4) != 1 ||
                r.colourStream.Alloc(16, 4, pool) != 1 || r.colourStream.Write(c, 16, 4) != 1)
                return false;
            r.mainTexture = bank;
            r.shaderNumber = i == kRecords ? 18 : 0;
            r.effectRate = 1.0f;
        }
        // Copied before the first draw, while the streams are still filled.
        saved = records;
        // Warm-up frames, finished here so that their GL work does not run into the first timed
        // iteration.
        for (int i = 0; i < 3; ++i)
            rig.Frame();
        glFinish();
        return ok = true;
    }
    void Stop()
    {
        // Both vectors hold streams allocated from the pool, so they are emptied before it is
        // released; the rig stops last.
        records.clear();
        saved.clear();
        bank.Unbind();
        pool.Release();
        IdShaders::ReleaseAll();
        rig.Stop();
    }
    // One frame with records [from, to) entered (their streams restored:
    // Execute lets them go).
    void Frame(int from, int to)
    {
        // The pointers stay valid because records is not resized after Start.
        std::vector<std::pair<cDrawItem*, int>> items;
        for (int i = from; i < to; ++i) {
            records[static_cast<std::size_t>(i)] = saved[static_cast<std::size_t>(i)];
            items.push_back({&records[static_cast<std::size_t>(i)], kUiTable});
        }
        rig.Frame(items);
        glFinish();
    }
};

cLayoutRig* Rig(benchmark::State& state)
{
    static cLayoutRig* rig = nullptr;
    if (rig == nullptr) {
        rig = new cLayoutRig;
        if (!rig->Start()) {
            state.SkipWithError(("start-up failed: " + rig->rig.failed).c_str());
            return nullptr;
        }
        // Registered only once Start has succeeded; rig is static, so the lambda needs no capture.
        benchsupport::AtEnd([] { rig->Stop(); });
    }
    return rig->ok ? rig : nullptr;
}

void BM_EmptyFrame(benchmark::State& state)
{
    cLayoutRig* r = Rig(state);
    if (r == nullptr)
        return;
    for (auto _ : state)
        r->Frame(0, 0);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_Frame300Records(benchmark::State& state)
{
    cLayoutRig* r = Rig(state);
    if (r == nullptr)
        return;
    for (auto _ : state)
        r->Frame(0, kRecords);
}
BENCHMARK(BM_Frame300Records)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_FrameMonoEffect(benchmark::State& state)
{
    cLayoutRig* r = Rig(state);
    if (r == nullptr)
        return;
    // The half-open range 300 to 301 picks the effect record alone.
    for (auto _ : state)
        r->Frame(kRecords, kRecords + 1);
}
BENCHMARK(BM_FrameMonoEffect)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
