/*
 * Tallies commands by kind and by render state under one lock, then forwards each to the reference
 * backend. The device wrapper installs its tally through the default backend maker before the
 * device is created, and clears the maker after the device is released.
 */
#include "gpucount/GpuCountingBackend.h"

#include "hw/graphic/HwDeviceResource.h"
#include "hw/graphic/HwGraphicDevice.h"

#include <numeric>

namespace {

constexpr int kFixtureWidth = 64;
constexpr int kFixtureHeight = 32;

} // namespace

void cGpuCountingBackend::Submit(const cGpuCommand& command)
{
    {
        std::lock_guard<std::mutex> guard(lock_);
        const auto kind = static_cast<std::size_t>(command.type);
        if (kind < kCommandKinds)
            ++kinds_[kind];
        if (command.type == eGpuCommand::SetRenderState && command.index < kGpuRenderStateCount)
            ++states_[command.index];
    }
    // Outside the locked block, so readers of the counts need not wait for the reference's work. A
    // command of an out-of-range kind is forwarded too, just not counted.
    reference_.Submit(command);
}

std::size_t cGpuCountingBackend::Count(eGpuCommand kind) const
{
    std::lock_guard<std::mutex> guard(lock_);
    const auto i = static_cast<std::size_t>(kind);
    return i < kCommandKinds ? kinds_[i] : 0;
}

std::size_t cGpuCountingBackend::RenderStateSets(DWORD state) const
{
    std::lock_guard<std::mutex> guard(lock_);
    return state < kGpuRenderStateCount ? states_[state] : 0;
}

std::size_t cGpuCountingBackend::Total() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return std::accumulate(kinds_.begin(), kinds_.end(), std::size_t{0});
}

void cGpuCountingBackend::ClearCounts()
{
    std::lock_guard<std::mutex> guard(lock_);
    kinds_.fill(0);
    states_.fill(0);
    reference_.ClearLog();
}

cCountedGraphicDevice::cCountedGraphicDevice()
{
    // The lambda captures its own shared_ptr rather than `this`, so the maker shares ownership of
    // the backend.
    auto backend = backend_;
    GpuSetDefaultBackendMaker([backend] { return backend; });
    Hw::SetDisplaySize(kFixtureWidth, kFixtureHeight);
    created_ = Hw::CreateGraphicDevice() == 1;
}

cCountedGraphicDevice::~cCountedGraphicDevice()
{
    Hw::ShutdownDeviceResources();
    Hw::ReleaseGraphicDevice();
    GpuSetDefaultBackendMaker(nullptr);
}
