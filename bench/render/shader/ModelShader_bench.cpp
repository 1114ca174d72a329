// A 40-bone skinned batch through its variant's DrawBatch beside the bare
// indexed draw of it, and the bone palette upload beside a copy of its
// bytes, on the reference backend.

#include "file/cDatPack.h"
#include "hw/graphic/HwDraw.h"
#include "hw/graphic/HwGraphic.h"
#include "hw/graphic/HwGraphicDevice.h"
#include "hw/graphic/HwScreen.h"
#include "hw/graphic/HwVertexStream.h"
#include "hw/graphic/TextureBankTable.h"
#include "hw/memory/HwHeapOs.h"
#include "platform/gpu/ref/RefBackend.h"
#include "hw/app/RenderOptionFlags.h"
#include "render/shader/ShaderPack.h"
#include "render/shader/ShadowFit.h"
#include "render/shader/cModelShaderLib.h"
#include "render/shader/cModelShaderVariant.h"
#include "support/BenchAtEnd.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace {

// Measures the steps of drawing a skinned batch, binding its constants and fitting the shadow
// matrices, most of them beside a floor that does only the unavoidable part. cBenchDevice starts
// the heap, graphics, shader pack and shader library in that order, then links a batch, a snapshot
// and a variant for the draws. The benchmarks that need the device share it through Device(), so
// whatever one changes in it or in the library's static state is visible to those that follow.
constexpr int kBones = 40;
constexpr int kPaletteBones = 48;
constexpr std::uint16_t kSkinnedId = 84; // four textures, skinned
// The draw loops call ClearDraws after every 4096 draws, so the backend's draws do not pile up
// over a long run. The clearing is timed, but spread over those 4096 draws.
constexpr int kClearEvery = 4096;

struct cBenchDevice {
    std::shared_ptr<cRefBackend> backend = std::make_shared<cRefBackend>();
    Hw::cHeapSystem heap;
    std::vector<char> packBytes;
    cDatPack pack;
    Hw::cVertexStream vertices;
    Hw::cIndexStream indices;
    cTextureBank textures;
    Hw::cTextureRecord records[4];
    D3DXMATRIX bones[kPaletteBones];
    // 4 + 16 + 192 = 212 bytes. The constructor fills only bytes 4 to 19; the rest stay zero.
    std::uint8_t material[4 + 16 + 16 * 12] = {};
    cMeshBatch batch;
    cMeshSnapshot snapshot;
    cModelShaderVariant* variant = nullptr;
    bool ready = false;

    cBenchDevice()
    {
        // The lambda holds its own shared_ptr to the same backend, so the draws ClearDraws removes
        // are those of the device made here. The maker has to be set before GraphicStartup.
        auto made = backend;
        GpuSetDefaultBackendMaker([made] { return made; });
        Hw::SetDisplaySize(64, 32);
        Hw::SetRenderSize(64, 32);
        if (heap.Create(8 << 20) != 1 || Hw::GraphicStartup(&heap, 0) != 1 || !TextureBankTable::Startup(&heap))
            return;
        std::ifstream in(ZV_SHADER_PACK_PATH, std::ios::binary);
        packBytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        pack.Set(packBytes.data(), static_cast<std::uint32_t>(packBytes.size()));
        ShaderPack::Set(&pack);
        if (cModelShaderLib::Init() != 1)
            return;
        // All three vertices are equal, so the triangle has no area and the draw's cost is not in
        // filling pixels.
        static const float kVertices[3 * 3] = {};
        static const std::uint16_t kIndices[3] = {0, 1, 2};
        if (vertices.AcquireStatic(kVertices, 12, 3) == 0 || indices.AcquireStatic(kIndices, 2, 3) == 0)
            return;
        // Bound once for the whole run: BM_BareDrawIndexed sets only the shader and the indices
        // and relies on this stream.
        Hw::SetStreamSource(0, &vertices);
        textures.Attach(records, 4);
        for (int i = 0; i < kPaletteBones; ++i)
            D3DXMatrixIdentity(&bones[i]);
        // Writes 0 to 3, one for each attached record, as 32-bit values; t = 2 lands at byte 12.
        // memcpy avoids assuming that the byte array is aligned for them.
        for (std::int32_t t = 0; t < 4; ++t)
            std::memcpy(material + 4 + 4 * t, &t, 4);
        batch.indices = &indices;
        batch.primitiveType = D3DPT_TRIANGLELIST;
        batch.material = material;
        batch.materialBytes = sizeof material;
        batch.bones = bones;
        // The batch uses 40 of the 48 matrices; the palette upload benchmark sends all 48.
        batch.boneCount = kBones;
        snapshot.textures = &textures;
        // The snapshot points at the batch, and the batch at the material, bones and indices, all
        // members of this object. Copying or moving the device would leave those pointers on the
        // old one.
        snapshot.batches = &batch;
        snapshot.batchCount = 1;
        variant = FindModelShaderById(&kSkinnedId);
        variant->mSnapshot = &snapshot;
        ready = true;
    }
    ~cBenchDevice()
    {
        // Undoes the start in reverse: shaders, pack and bindings go while graphics still runs,
        // and the heap goes after the graphics started on it.
        cModelShaderLib::ReleaseAll();
        ShaderPack::Set(nullptr);
        Hw::UnbindAll();
        TextureBankTable::ReleaseAll();
        Hw::GraphicShutdown();
        heap.Destroy();
        GpuSetDefaultBackendMaker(nullptr);
    }
};

cBenchDevice& Device()
{
    // The reference comes back even when start-up failed, so the benchmarks that use the variant
    // test ready first.
    cBenchDevice& device = benchsupport::Shared<cBenchDevice>();
    return device;
}

void BM_DrawBatchSkinned40(benchmark::State& state)
{
    cBenchDevice& d = Device();
    if (!d.ready) {
        state.SkipWithError("no device");
        return;
    }
    int n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(d.variant->DrawBatch(0));
        if (++n % kClearEvery == 0)
            d.backend->ClearDraws();
    }
}
BENCHMARK(BM_DrawBatchSkinned40);

void BM_BareDrawIndexed(benchmark::State& state)
{
    cBenchDevice& d = Device();
    if (!d.ready) {
        state.SkipWithError("no device");
        return;
    }
    // Fetched outside the loop, so the lookup is not part of the floor.
    cModelShader& program = d.variant->Program(0);
    int n = 0;
    for (auto _ : state) {
        Hw::SetCurrentShader(&program);
        Hw::SetIndices(&d.indices);
        benchmark::DoNotOptimize(Hw::DrawIndexed(D3DPT_TRIANGLELIST, 1));
        if (++n % kClearEvery == 0)
            d.backend->ClearDraws();
    }
}
BENCHMARK(BM_BareDrawIndexed);

void BM_UploadBonePalette48(benchmark::State& state)
{
    cBenchDevice& d = Device();
    if (!d.ready) {
        state.SkipWithError("no device");
        return;
    }
    cModelShader& program = d.variant->Program(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(program.UploadBonePalette(d.bones, kPaletteBones));
}
BENCHMARK(BM_UploadBonePalette48);

void BM_MemcpyPaletteBytes48(benchmark::State& state)
{
    cBenchDevice& d = Device();
    static float out[kPaletteBones * 12];
    for (auto _ : state) {
        // Copies 48 * 12 floats, 2304 bytes, which is twelve floats a bone; the full matrices take
        // 3072. ClobberMemory keeps the compiler from dropping the repeated copies.
        std::memcpy(out, d.bones, sizeof out);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyPaletteBytes48);

} // namespace

namespace {
// The device's upload of the palette's registers alone, the floor of UploadBonePalette.
void BM_DeviceUpload48(benchmark::State& state)
{
    // Called only for its start-up; the loop talks to the graphics layer directly.
    Device();
    static float rows[kPaletteBones * 12] = {};
    for (auto _ : state)
        benchmark::DoNotOptimize(Hw::SetVertexConstantsF(40, rows, kPaletteBones * 12));
}
BENCHMARK(BM_DeviceUpload48);
} // namespace

namespace {

// BindConstants of the heaviest variant of each family, and of an overlay
// twin, with the look override on (Bgs07 takes look-override form B), beside
// a floor that copies the same material and uploads PS blocks 1 and 3.
constexpr int kOverlayTwin = -1;
// 4 + 20 + 640 = 664 bytes, all zero, shared by the bind benchmarks.
std::uint8_t gBindMaterial[4 + 4 * 5 + 16 * 40] = {};

cModelShaderVariant* BindVariant(int id)
{
    cBenchDevice& d = Device();
    cModelShaderVariant* v = nullptr;
    // Tested before the cast below, which would turn -1 into the id 65535.
    if (id == kOverlayTwin) {
        v = cModelShaderLib::SelectOverlayTwin(ModelShaderTable[68]);
    } else {
        const auto shaderId = static_cast<std::uint16_t>(id);
        v = FindModelShaderById(&shaderId);
    }
    v->mSnapshot = &d.snapshot;
    // Must match the buffer passed to BindConstants, so it follows gBindMaterial's size.
    v->mMaterialBytes = sizeof gBindMaterial;
    return v;
}

void BM_BindConstants(benchmark::State& state)
{
    if (!Device().ready) {
        state.SkipWithError("no device");
        return;
    }
    cModelShaderVariant* v = BindVariant(static_cast<int>(state.range(0)));
    cModelShaderLib::lookOverride.on = 1;
    for (auto _ : state)
        v->BindConstants(gBindMaterial);
    // The override is static in the library, so it is switched off again before other benchmarks
    // run.
    cModelShaderLib::lookOverride.on = 0;
}
// 54 Bgs07, 176 Etc10, 133 Grs00_XXXXA, 101 Bil02.
BENCHMARK(BM_BindConstants)
    ->Arg(162)
    ->Arg(168)
    ->Arg(80)
    ->Arg(151)
    ->Arg(171)
    ->Arg(kOverlayTwin)
    ->Arg(54)
    ->Arg(176)
    ->Arg(133)
    ->Arg(101);

void BM_BindFloor(benchmark::State& state)
{
    if (!Device().ready) {
        state.SkipWithError("no device");
        return;
    }
    cModelShaderVariant* v = BindVariant(168);
    cModelShader& program = v->Program(0);
    for (auto _ : state) {
        float c[32][4];
        float mesh[32][4] = {};
        // Takes 18 rows of 16 bytes from byte 12 on, so it ends at byte 300 of the 664.
        std::memcpy(c, gBindMaterial + 4 + 4 * 2, 16 * 18);
        benchmark::DoNotOptimize(program.SetPsBlock1(&c[0][0]));
        benchmark::DoNotOptimize(program.SetPsBlock3(&mesh[0][0]));
    }
}
BENCHMARK(BM_BindFloor);

} // namespace

namespace {

// The once-a-frame shadow fit of an ordinary camera and sun, with the option
// bit clear (the plain pair) and set (the warped pair).
void BM_FitShadowMatrices(benchmark::State& state)
{
    // Only this option's bit changes; fetch_or and fetch_and leave the others as they were.
    if (state.range(0) != 0)
        RenderOptionFlags().fetch_or(RenderOption::kWarpedShadowFit);
    else
        RenderOptionFlags().fetch_and(~RenderOption::kWarpedShadowFit);
    const D3DXVECTOR3 up(0.0f, 1.0f, 0.0f), cameraEye(0.0f, 5.0f, 10.0f), cameraTarget(0.0f, 5.0f, 0.0f);
    D3DXMATRIX camera;
    D3DXMatrixLookAtRH(&camera, &cameraEye, &cameraTarget, &up);
    const float zNear = 1.0f, zFar = 300.0f;
    for (auto _ : state) {
        // The fit takes these by non-const pointer, so they are set afresh in each iteration and
        // every pass starts from the same input.
        D3DXMATRIX view = camera, projection;
        D3DXVECTOR3 eye(30.0f, 100.0f, 20.0f), target(0.0f, 0.0f, 0.0f);
        FitShadowMatrices(&view, &projection, &eye, &target, &zNear, &zFar, cameraTarget, cameraEye, 1.0f, 1.5f, 0.5f,
                          50.0f);
        benchmark::DoNotOptimize(view);
        benchmark::DoNotOptimize(projection);
    }
    // Leaves the bit clear whichever argument ran.
    RenderOptionFlags().fetch_and(~RenderOption::kWarpedShadowFit);
}
BENCHMARK(BM_FitShadowMatrices)->Arg(0)->Arg(1);

} // namespace
