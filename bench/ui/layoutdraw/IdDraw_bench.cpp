// Layout drawing: the transfer step's DrawPrepare of 300 unbatched quads
// beside writing the same four vertices a quad into the staging arrays and
// entering a prebuilt record; 256 quads sharing one custom texture (one
// record) beside the same floor for 256; a record's Execute beside the
// same device calls issued directly, with the device calls a record makes
// when its states repeat; a page of 200 glyphs (type 66) stepped and
// drawn, on their nodes' pattern and set up from one font texture (one
// batch). General-heap allocations are counted.

#include "alloccount/AllocCount.h"
#include "file/cDatPack.h"
#include "fixtures/IddWriter.h"
#include "gpucount/GpuCountingBackend.h"
#include "hw/graphic/HwDraw.h"
#include "hw/graphic/HwGraphic.h"
#include "hw/graphic/HwGraphicDevice.h"
#include "hw/graphic/HwRenderState.h"
#include "hw/graphic/HwScreen.h"
#include "hw/graphic/HwVertexDeclaration.h"
#include "hw/graphic/TextureBankTable.h"
#include "hw/memory/HwHeapOneTime.h"
#include "hw/memory/HwHeapOs.h"
#include "model/ModelDrawServices.h"
#include "render/OTGManager.h"
#include "render/cFixedList.h"
#include "render/shader/ShaderPack.h"
#include "ui/layout/IdDataManager.h"
#include "ui/layout/IdDrawRecord.h"
#include "ui/layout/IdShaders.h"
#include "ui/layout/IdWorkManager.h"
#include "ui/layout/cIdShader.h"
#include "ui/layout/cIdWorkBase.h"
#include "ui/layout/cIdWorkGlyph.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace {

using namespace fixtures;
namespace M = IdWorkManager;

constexpr int kScene = 10;
constexpr int kHalf = 150;
constexpr int kBatch = 256;
constexpr std::uint16_t kPattern = 1;
constexpr int kTable = 121;
// A page of glyphs: objects of type 66.
constexpr int kGlyphScene = 20;
constexpr int kGlyphs = 200;
constexpr std::uint8_t kGlyphType = 66;

Hw::cHeapOneTime gRecordHeap;

IddScene Quads(std::uint32_t id, int n, std::uint8_t type = 0)
{
    IddScene s{id, {}, {}};
    for (int i = 0; i < n; ++i) {
        IddNode node;
        node.type = type;
        node.number = static_cast<std::uint32_t>(i + 1);
        node.order = i;
        node.self = static_cast<std::int16_t>(i);
        node.blocks[Idd::kBlockA] = IddPatternBlockSpec{kPattern}.Image();
        IddPositionBlockSpec c;
        c.base = {static_cast<float>(i % 100) * 4.0f - 200.0f, static_cast<float>(i / 100) * 10.0f, 0.0f, 0.0f};
        node.blocks[Idd::kBlockC] = c.Image();
        s.nodes.push_back(node);
    }
    return s;
}

// The graphics layer on a counting backend, the shader pack, the layout
// shaders, the cache with one layout and the object manager, the ordering
// tables and a one-time heap for the records.
struct cDrawFrame {
    std::shared_ptr<cGpuCountingBackend> backend = std::make_shared<cGpuCountingBackend>();
    Hw::cHeapSystem graphicHeap, heap;
    std::vector<std::uint8_t> packBytes;
    cDatPack pack;
    Bytes file, bankBytes = IddTestBank({{4, 4}});
    cTextureBank shared;
    bool ok = false;

    cDrawFrame()
    {
        auto made = backend;
        GpuSetDefaultBackendMaker([made] { return made; });
        backend->Reference().SetDrawRecording(false);
        Hw::SetDisplaySize(64, 32);
        Hw::SetRenderSize(64, 32);
        std::ifstream in(ZV_SHADER_PACK_PATH, std::ios::binary);
        packBytes.assign(std::istreambuf_iterator<char>(in), {});
        pack.Set(packBytes.data(), static_cast<std::uint32_t>(packBytes.size()));
        ShaderPack::Set(&pack);
        if (graphicHeap.Create(16 << 20) != 1 || Hw::GraphicStartup(&graphicHeap, 0) != 1 ||
            !TextureBankTable::Startup(&graphicHeap) || heap.Create(64 << 20) != 1 ||
            IdDataManager::Startup(&heap) != 1 || IdShaders::CreateAll() != 1 ||
            gRecordHeap.Create(4 << 20, &heap) != 1 || OTGManager::Startup(nullptr, &heap) != 1)
            return;
        ModelDrawServices::SetWorkerHeapSource([] { return &gRecordHeap; });
        IddSpec spec;
        spec.textureBank = IddTestBank({{4, 4}});
        spec.patterns = {{kPattern, {{0, 0}}}};
        spec.scenes = {Quads(kScene, kBatch), Quads(kGlyphScene, kGlyphs, kGlyphType)};
        file = WriteIdd(spec).bytes;
        ok = IdDataManager::RegisterData(kIdKindSubScreen, 1, file.data(), file.size()) == 1 && M::Startup(&heap) == 1 &&
             shared.Bind(bankBytes.data(), bankBytes.size()) == 1;
    }
    ~cDrawFrame()
    {
        shared.Unbind();
        M::Shutdown();
        ModelDrawServices::SetWorkerHeapSource(nullptr);
        OTGManager::Cleanup();
        gRecordHeap.Destroy();
        IdShaders::ReleaseAll();
        IdDataManager::Shutdown();
        TextureBankTable::ReleaseAll();
        Hw::GraphicShutdown();
        ShaderPack::Set(nullptr);
        heap.Destroy();
        graphicHeap.Destroy();
        GpuSetDefaultBackendMaker(nullptr);
    }
    // Groups of `counts` quads, stepped once (visible and textured).
    bool Build(std::initializer_list<int> counts)
    {
        for (int n : counts) {
            int h = -1;
            if (M::CreateGroup(&h, 0, M::kListObjects, 0, kIdKindSubScreen, 1, kScene, 0, 0xFFFFFFFFu, 0) != 1)
                return false;
            M::PlayGroup(h, cIdWorkBase::kPlay);
            for (int k = n + 1; k <= kBatch; ++k)
                if (cIdWorkBase* o = M::FindObject(h, k))
                    o->SetVisible(0);
        }
        const cFixedList* l = M::GetList(M::kListObjects);
        for (cFixedList::cNode* n = l->Begin(); n != l->End(); n = n->next)
            M::StepObject(static_cast<cIdWorkBase*>(n->value));
        return true;
    }
    void ShareTexture()
    {
        static constexpr float kUv[8] = {0, 0, 1, 0, 0, 1, 1, 1};
        const cFixedList* l = M::GetList(M::kListObjects);
        for (cFixedList::cNode* n = l->Begin(); n != l->End(); n = n->next)
            static_cast<cIdWorkBase*>(n->value)->SetCustomTextureUV(&shared, kUv, 0);
    }
    // One transfer step, then the tables and pools started over.
    void Transfer()
    {
        gRecordHeap.Reset();
        M::DrawPrepare();
        OTGManager::ResetTables();
        M::SwapVertexBuffers();
    }
};

void Report(benchmark::State& state, int quads, std::int64_t news)
{
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * quads);
    state.counters["records"] = IdDrawTally::Records(kTable);
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(alloc_count::Count() - news),
                                                  benchmark::Counter::kAvgIterations);
}

void BM_DrawPrepare300Unbatched(benchmark::State& state)
{
    cDrawFrame f;
    if (!f.ok || !f.Build({kHalf, kHalf})) {
        state.SkipWithError("no layout frame");
        return;
    }
    f.Transfer();
    const std::int64_t news = alloc_count::Count();
    for (auto _ : state)
        f.Transfer();
    Report(state, 2 * kHalf, news);
}
BENCHMARK(BM_DrawPrepare300Unbatched);

void BM_DrawPrepare256Shared(benchmark::State& state)
{
    cDrawFrame f;
    if (!f.ok || !f.Build({kBatch})) {
        state.SkipWithError("no layout frame");
        return;
    }
    f.ShareTexture();
    f.Transfer();
    const std::int64_t news = alloc_count::Count();
    for (auto _ : state)
        f.Transfer();
    Report(state, kBatch, news);
}
BENCHMARK(BM_DrawPrepare256Shared);

// The floor: per quad four vertices into the staging arrays and a
// prebuilt record entered (state.range(0) quads).
void BM_WriteQuadsAndEnter(benchmark::State& state)
{
    cDrawFrame f;
    if (!f.ok) {
        state.SkipWithError("no layout frame");
        return;
    }
    const int quads = static_cast<int>(state.range(0));
    IdDrawRecord record;
    const M::cStaging s = M::GetStaging(0);
    float corners[12] = {0, 0, -5000, 10, 0, -5000, 0, 10, -5000, 10, 10, -5000};
    const float uv[8] = {0, 0, 1, 0, 0, 1, 1, 1};
    const float colour[4] = {1, 1, 1, 1};
    for (auto _ : state) {
        for (int q = 0; q < quads; ++q) {
            corners[0] = static_cast<float>(q);
            std::memcpy(s.positions, corners, sizeof corners);
            std::memcpy(s.uvA, uv, sizeof uv);
            std::memcpy(s.uvB, uv, sizeof uv);
            for (int v = 0; v < 4; ++v)
                std::memcpy(s.colours + 4 * v, colour, sizeof colour);
            benchmark::DoNotOptimize(s.positions);
            OTGManager::Entry(&record, kTable, 0);
        }
        benchmark::ClobberMemory();
        OTGManager::ResetTables();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * quads);
}
BENCHMARK(BM_WriteQuadsAndEnter)->Arg(300)->Arg(256)->Arg(kGlyphs);

// The 200 glyph objects of a playing page, or null (the row skipped).
const cFixedList* GlyphPage(benchmark::State& state, const cDrawFrame& f)
{
    int h = -1;
    if (!f.ok || M::CreateGroup(&h, 0, M::kListObjects, 0, kIdKindSubScreen, 1, kGlyphScene, 0, 0xFFFFFFFFu, 0) != 1) {
        state.SkipWithError("no layout frame");
        return nullptr;
    }
    M::PlayGroup(h, cIdWorkBase::kPlay);
    return M::GetList(M::kListObjects);
}

void StepPage(const cFixedList* l)
{
    for (cFixedList::cNode* n = l->Begin(); n != l->End(); n = n->next)
        M::StepObject(static_cast<cIdWorkBase*>(n->value));
}

// Each iteration steps the page and fills and enters its records.
void StepAndDrawPage(benchmark::State& state, cDrawFrame& f, const cFixedList* l)
{
    StepPage(l);
    f.Transfer();
    const std::int64_t news = alloc_count::Count();
    for (auto _ : state) {
        StepPage(l);
        f.Transfer();
    }
    Report(state, kGlyphs, news);
}

// A page of 200 glyphs stepped, their records filled and entered, on one
// thread; records a page reported.
void BM_GlyphPageStepAndDraw(benchmark::State& state)
{
    cDrawFrame f;
    if (const cFixedList* l = GlyphPage(state, f))
        StepAndDrawPage(state, f, l);
}
BENCHMARK(BM_GlyphPageStepAndDraw);

// A reference row: the same page's node step alone, no record filled or
// entered; the part of the page row the draw side does not touch.
void BM_GlyphPageStepOnly(benchmark::State& state)
{
    cDrawFrame f;
    const cFixedList* l = GlyphPage(state, f);
    if (l == nullptr)
        return;
    const std::int64_t news = alloc_count::Count();
    for (auto _ : state)
        StepPage(l);
    Report(state, kGlyphs, news);
}
BENCHMARK(BM_GlyphPageStepOnly);

// The same page set up as glyphs of one font texture, as the text players
// make them: one batch.
void BM_GlyphPageSetUpStepAndDraw(benchmark::State& state)
{
    cDrawFrame f;
    const cFixedList* l = GlyphPage(state, f);
    if (l == nullptr)
        return;
    static constexpr float kUv[4] = {0.25f, 0.0f, 0.5f, 1.0f};
    static constexpr float kWhite[4] = {255, 255, 255, 255};
    int i = 0;
    for (cFixedList::cNode* n = l->Begin(); n != l->End(); n = n->next, ++i)
        static_cast<cIdWorkGlyph*>(n->value)->SetupGlyph(static_cast<std::uint16_t>(i), &f.shared, 0, kUv, 0,
                                                         static_cast<float>(i % 40) * 12.0f - 240.0f,
                                                         static_cast<float>(i / 40) * -20.0f, 10.0f, 18.0f, kWhite, 0);
    StepAndDrawPage(state, f, l);
}
BENCHMARK(BM_GlyphPageSetUpStepAndDraw);

// A filled record: one quad of the first object.
struct cRecordFrame : cDrawFrame {
    IdDrawRecord* record = nullptr;
    bool Make()
    {
        if (!ok || !Build({1}))
            return false;
        gRecordHeap.Reset();
        const cFixedList* l = M::GetList(M::kListObjects);
        auto* o = static_cast<cIdWorkBase*>(l->Begin()->value);
        const M::cStaging s = M::GetStaging(0);
        const float p[12] = {0, 0, -5000, 10, 0, -5000, 0, 10, -5000, 10, 10, -5000};
        const float uv[8] = {0, 0, 1, 0, 0, 1, 1, 1};
        std::memcpy(s.positions, p, sizeof p);
        std::memcpy(s.uvA, uv, sizeof uv);
        std::memcpy(s.uvB, uv, sizeof uv);
        for (int v = 0; v < 16; ++v)
            s.colours[v] = 1.0f;
        record = new (gRecordHeap.Alloc(sizeof(IdDrawRecord), 32, Hw::kAllocNormal)) IdDrawRecord();
        return record->Fill(o, IdDrawRecord::kModeQuads, 4, s.positions, s.uvA, s.uvB, s.colours) == 1;
    }
};

void BM_ExecuteRecord(benchmark::State& state)
{
    cRecordFrame f;
    if (!f.Make() || Hw::BeginFrame() != 1) {
        state.SkipWithError("no record");
        return;
    }
    IdDrawRecord saved = *f.record;
    *f.record = saved;
    f.record->Execute();
    *f.record = saved;
    f.backend->ClearCounts();
    f.record->Execute();
    const std::size_t calls = f.backend->Total();
    const std::int64_t news = alloc_count::Count();
    for (auto _ : state) {
        *f.record = saved; // Execute lets its streams go
        f.record->Execute();
    }
    state.counters["device_calls"] = static_cast<double>(calls);
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(alloc_count::Count() - news), benchmark::Counter::kAvgIterations);
    Hw::EndFrame();
}
BENCHMARK(BM_ExecuteRecord);

// The same device work issued directly: states, declaration, streams,
// world matrix, texture, shader and draw.
void BM_DirectDeviceCalls(benchmark::State& state)
{
    cRecordFrame f;
    if (!f.Make() || Hw::BeginFrame() != 1) {
        state.SkipWithError("no record");
        return;
    }
    IdDrawRecord& r = *f.record;
    cIdShader* s = IdShaderTable(0);
    for (auto _ : state) {
        const int z = Hw::GetZEnable(), w = Hw::GetZWriteEnable();
        Hw::SetZEnable(0);
        Hw::SetZWriteEnable(0);
        Hw::SetAlphaBlendEnable(1);
        Hw::SetCullMode(D3DCULL_NONE);
        Hw::SetBlendFunc(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD);
        Hw::SetVertexDeclaration(&Hw::DeclPos3TexColor);
        Hw::SetStreamSource(0, &r.positionStream);
        Hw::SetStreamSource(1, &r.uvAStream);
        Hw::SetStreamSource(2, &r.colourStream);
        s->SetWorldMatrix(M::GetWorld());
        s->SetTexture(&r.mainTexture, r.mainIndex);
        Hw::SetCurrentShader(s);
        Hw::DrawPrimitives(D3DPT_TRIANGLESTRIP);
        Hw::SetCullMode(D3DCULL_CCW);
        Hw::SetAlphaBlendEnable(0);
        Hw::SetZEnable(z);
        Hw::SetZWriteEnable(w);
    }
    Hw::EndFrame();
}
BENCHMARK(BM_DirectDeviceCalls);

} // namespace
