#pragma once
// A backend that counts the commands reaching it, by kind and by render
// state, and hands each on to the reference backend; and a graphics device
// made on it through the graphics layer, for tests and benchmarks.

#include "platform/gpu/ref/RefBackend.h"

#include <array>
#include <cstddef>
#include <memory>
#include <mutex>

class cGpuCountingBackend final : public cGpuBackend {
public:
    static constexpr std::size_t kCommandKinds = static_cast<std::size_t>(eGpuCommand::Shutdown) + 1;

    const char* Name() const override { return "counting"; }
    void Submit(const cGpuCommand& command) override;

    std::size_t Count(eGpuCommand kind) const;
    std::size_t RenderStateSets(DWORD state) const;
    std::size_t Total() const;
    void ClearCounts();
    cRefBackend& Reference() { return reference_; }

private:
    mutable std::mutex lock_;
    std::array<std::size_t, kCommandKinds> kinds_{};
    std::array<std::size_t, kGpuRenderStateCount> states_{};
    cRefBackend reference_;
};

// Makes the graphics layer's device on a counting backend (display 64 x 32)
// and releases it again.
class cCountedGraphicDevice {
public:
    cCountedGraphicDevice();
    ~cCountedGraphicDevice();
    cCountedGraphicDevice(const cCountedGraphicDevice&) = delete;
    cCountedGraphicDevice& operator=(const cCountedGraphicDevice&) = delete;

    bool Created() const { return created_; }
    cGpuCountingBackend& Backend() { return *backend_; }

private:
    std::shared_ptr<cGpuCountingBackend> backend_ = std::make_shared<cGpuCountingBackend>();
    bool created_ = false;
};
