/*
 * Sets up graphics so that a test can see the shader registers behind each draw as well as the
 * draw itself. The backend passes commands on to the reference backend, mirrors the vertex
 * constants and the declaration, and takes a snapshot at each draw; Draws then joins snapshots and
 * reference records by position. The shader blobs are written with the same register numbers that
 * the backend reads, so the two must change together. The fixture must install the backend before
 * graphics starts, and it tears down the device before the heap.
 */
#pragma once
// The graphics layer on a backend that records, for every draw, the
// reference backend's draw record and the colour, outline colour and world
// registers of the simple test shaders; the three simple shaders made from
// constant-table blobs and installed for the primitive commands; and a frame
// geometry buffer to build commands in.

#include "hw/graphic/HwDraw.h"
#include "hw/graphic/HwFrameGeometryBuffer.h"
#include "hw/graphic/HwGraphic.h"
#include "hw/graphic/HwGraphicDevice.h"
#include "hw/graphic/HwPrimitiveCmd.h"
#include "hw/graphic/HwScreen.h"
#include "hw/graphic/HwShader.h"
#include "hw/graphic/HwShaderSimple.h"
#include "hw/graphic/HwVertexDeclaration.h"
#include "hw/memory/HwHeapOs.h"
#include "platform/gpu/ref/RefBackend.h"
#include "shaderblob/ShaderBlobWriter.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <mutex>
#include <vector>

namespace primcmd_test {

// A matrix takes four registers: the view-projection matrix has 0 to 3, the world matrix 4 to 7,
// and the two colours follow at 8 and 9. Moving one of them must not make the ranges overlap.
constexpr UINT kWorldRegister = 4;
constexpr UINT kColourRegister = 8;
constexpr UINT kOutlineRegister = 9;
constexpr UINT kRegisters = 256;

struct cDrawRecord {
    // Left empty in the snapshot and filled in by Draws.
    cRefDraw draw;
    // Not owned; the tests just compare the pointer with the known declarations.
    IDirect3DVertexDeclaration9* declaration;
    std::uint32_t colour;  // g_MatrialColor back as 0xAARRGGBB
    std::uint32_t colour2; // g_OutLineColor
    std::array<float, 16> world;
};

class cRecordingBackend final : public cGpuBackend {
public:
    const char* Name() const override { return "recording"; }
    void Submit(const cGpuCommand& c) override
    {
        // Forwarded before lock_ is taken, so for a moment the reference backend can hold a draw
        // that has no snapshot yet. Draws allows for this by pairing up to the shorter of the two
        // lists.
        reference_.Submit(c);
        std::lock_guard<std::mutex> hold(lock_);
        if (c.type == eGpuCommand::SetVertexConstantF) {
            // The index counts registers of four floats, so register 8 starts at float 32. Values
            // past the mirrored 256 registers are dropped.
            for (std::size_t i = 0; i < c.floats.size() && c.index * 4 + i < registers_.size(); ++i)
                registers_[c.index * 4 + i] = c.floats[i];
        } else if (c.type == eGpuCommand::SetVertexDeclaration) {
            declaration_ = c.declaration.get();
        } else if (c.type == eGpuCommand::Draw || c.type == eGpuCommand::DrawIndexed) {
            // The registers are copied at the draw itself, because the next pass overwrites them.
            // Without this, both draws of a half-colour command would show the last colour.
            cDrawRecord r{};
            r.declaration = declaration_;
            r.colour = Packed(kColourRegister);
            r.colour2 = Packed(kOutlineRegister);
            for (int i = 0; i < 16; ++i)
                r.world[i] = registers_[kWorldRegister * 4 + i];
            pending_.push_back(r);
        }
    }
    std::vector<cDrawRecord> Draws()
    {
        std::lock_guard<std::mutex> hold(lock_);
        std::vector<cRefDraw> drawn = reference_.Draws();
        // Works on a copy and leaves the log in place, so draws pile up until Clear.
        std::vector<cDrawRecord> out = pending_;
        for (std::size_t i = 0; i < out.size() && i < drawn.size(); ++i)
            out[i].draw = drawn[i];
        return out;
    }
    // Empties both draw lists together, since they are matched by position. The mirrored registers
    // and declaration stay, because device state outlives a draw and a later draw may rely on
    // values that are not sent again.
    void Clear()
    {
        std::lock_guard<std::mutex> hold(lock_);
        reference_.ClearLog();
        pending_.clear();
    }

private:
    // The register holds red, green, blue and alpha as 0 to 1, and alpha goes to the top byte.
    // Rounding recovers the exact byte: 64 / 255 times 255 may land just below 64, and truncation
    // would give 63. A value above 1 would spill into the next byte.
    std::uint32_t Packed(UINT reg) const
    {
        auto byte = [&](int i) { return static_cast<std::uint32_t>(std::lround(registers_[reg * 4 + i] * 255.0f)); };
        return byte(3) << 24 | byte(0) << 16 | byte(1) << 8 | byte(2);
    }

    std::mutex lock_;
    cRefBackend reference_;
    std::vector<float> registers_ = std::vector<float>(kRegisters * 4, 0.0f);
    IDirect3DVertexDeclaration9* declaration_ = nullptr;
    std::vector<cDrawRecord> pending_;
};

// Puts the three constants that all the simple shaders share in front of the caller's own, so a
// caller names just its extras. Both lists are taken by value, which lets vs be extended here.
template <typename T>
bool MakeSimpleShader(T& shader, std::vector<cShaderBlobConstant> vs, std::vector<cShaderBlobConstant> ps)
{
    vs.insert(vs.begin(), {ShaderBlobMatrix("g_ViewProjMatrix", 0), ShaderBlobMatrix("g_WorldMatrix", kWorldRegister),
                           ShaderBlobVector("g_MatrialColor", kColourRegister)});
    const std::vector<DWORD> v = WriteShaderBlob(eGpuShaderKind::Vertex, vs);
    const std::vector<DWORD> p = WriteShaderBlob(eGpuShaderKind::Pixel, ps);
    // The writer returns 32-bit words, while the sizes are passed in bytes.
    return shader.CreateFromPrograms(v.data(), v.size() * 4, p.data(), p.size() * 4) == 1;
}

struct cPrimitiveDrawFixture {
    std::shared_ptr<cRecordingBackend> backend = std::make_shared<cRecordingBackend>();
    Hw::cHeapSystem heap;
    Hw::WorkerFrameContext buffer;
    Hw::cShaderPF pf;
    Hw::cShaderPFV pfv;
    Hw::cShaderPFT pft;
    bool ready = false;

    cPrimitiveDrawFixture()
    {
        // The maker holds its own shared pointer, so the backend lives on for as long as the maker
        // does.
        auto made = backend;
        GpuSetDefaultBackendMaker([made] { return made; });
        Hw::SetDisplaySize(64, 32);
        Hw::SetViewportSize(64, 32);
        Hw::SetRenderSize(64, 32);
        Hw::SetLogicalSize(Hw::kDefaultLogicalWidth, Hw::kDefaultLogicalHeight);
        // The chain stops at the first failure, so nothing is built on a heap or device that did
        // not come up. The outcome goes into ready, which a test should check before drawing.
        ready = heap.Create(8 << 20) == 1 && Hw::GraphicStartup(&heap, 0) == 1 &&
                buffer.Create(64 << 10, 64 << 10, 1024, &heap) == 1 && MakeSimpleShader(pf, {}, {}) &&
                MakeSimpleShader(pfv, {ShaderBlobVector("g_OutLineColor", kOutlineRegister)}, {}) &&
                MakeSimpleShader(pft, {}, {ShaderBlobSampler("g_Sampler0", 0)});
        Hw::SetPrimitiveCmdShaders(&pf, &pfv, &pft);
        Hw::InvalidateShaderCache();
        Hw::BeginFrame();
    }
    ~cPrimitiveDrawFixture()
    {
        // Closes the frame opened by the constructor. The shaders are taken out of use before they
        // are released, and the heap goes after the buffer and the graphics layer that were
        // created on it.
        Hw::EndFrame();
        Hw::SetPrimitiveCmdShaders(nullptr, nullptr, nullptr);
        Hw::SetCurrentShader(nullptr);
        pf.Release();
        pfv.Release();
        pft.Release();
        buffer.Destroy();
        Hw::GraphicShutdown();
        heap.Destroy();
        GpuSetDefaultBackendMaker(nullptr);
    }
    // A copy would shut down the same global graphics state a second time.
    cPrimitiveDrawFixture(const cPrimitiveDrawFixture&) = delete;
    cPrimitiveDrawFixture& operator=(const cPrimitiveDrawFixture&) = delete;

    bool Ready() const { return ready; }
    void Clear() { backend->Clear(); }
    std::vector<cDrawRecord> Draws() { return backend->Draws(); }
};

} // namespace primcmd_test
