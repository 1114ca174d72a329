#pragma once
// What rendering effect records needs in a benchmark: the graphics device
// on the counting backend with the standard vertex declarations, the
// program's shader pack, the effect renderer's static streams and the
// effect shaders; all given back at the end.

#include "esp/EspManager.h"
#include "esp/EspRenderer.h"
#include "esp/shader/EspShaders.h"
#include "file/cDatPack.h"
#include "gpucount/GpuCountingBackend.h"
#include "hw/graphic/HwVertexDeclaration.h"
#include "hw/memory/HwHeapOs.h"
#include "render/shader/ShaderPack.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace esp_bench {

class cRecordDevice {
public:
    explicit cRecordDevice(std::size_t heapBytes = 16 << 20)
    {
        std::ifstream in(ZV_SHADER_PACK_PATH, std::ios::binary);
        bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        pack_ = cDatPack(bytes_.data(), static_cast<std::uint32_t>(bytes_.size()));
        ShaderPack::Set(&pack_);
        heap_.Create(heapBytes);
        EspRenderer& renderer = EspManager::Renderer();
        renderer.Release();
        renderer.Init(&heap_);
        ok = device_.Created() && Hw::CreateStandardDeclarations() == 1 && EspShaders::CreateFirst() == 1 &&
             EspShaders::CreateSecond() == 1;
    }
    ~cRecordDevice()
    {
        EspShaders::ReleaseAll();
        Hw::ReleaseStandardDeclarations();
        EspManager::Renderer().Release();
        ShaderPack::Set(nullptr);
        heap_.Destroy();
    }
    cRecordDevice(const cRecordDevice&) = delete;
    cRecordDevice& operator=(const cRecordDevice&) = delete;

    cGpuCountingBackend& Backend() { return device_.Backend(); }
    Hw::cHeap* Heap() { return &heap_; }

    bool ok = false;

private:
    cCountedGraphicDevice device_;
    std::vector<std::uint8_t> bytes_;
    cDatPack pack_;
    Hw::cHeapSystem heap_;
};

} // namespace esp_bench
