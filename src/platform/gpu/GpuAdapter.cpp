/*
 * Hands out the list of display adapters, either from an installed query or from one built-in
 * adapter, with a single mutex guarding the installed query against calls from several threads.
 */
#include "platform/gpu/GpuAdapter.h"

#include <mutex>

namespace {

std::mutex gQueryLock;
GpuAdapterQuery gQuery;

std::vector<cGpuAdapterInfo> StandInAdapters()
{
    cGpuAdapterInfo adapter;
    adapter.description = "Reference display adapter";
    adapter.current = {1920, 1080, 60, D3DFMT_X8R8G8B8};
    const UINT sizes[][2] = {{640, 480}, {800, 600}, {1280, 720}, {1600, 900}, {1920, 1080}};
    for (const auto& size : sizes) {
        adapter.modes.push_back({size[0], size[1], 60, D3DFMT_X8R8G8B8});
    }
    adapter.multisampleTypes = {D3DMULTISAMPLE_2_SAMPLES, D3DMULTISAMPLE_4_SAMPLES, D3DMULTISAMPLE_8_SAMPLES};
    return {adapter};
}

} // namespace

GpuAdapterQuery GpuSetAdapterQuery(GpuAdapterQuery query)
{
    std::lock_guard<std::mutex> guard(gQueryLock);
    GpuAdapterQuery previous = std::move(gQuery);
    gQuery = std::move(query);
    return previous;
}

std::vector<cGpuAdapterInfo> GpuQueryAdapters()
{
    GpuAdapterQuery query;
    {
        std::lock_guard<std::mutex> guard(gQueryLock);
        query = gQuery;
    }
    // Runs on the copy after the lock is released, so a query may itself install another query
    // without deadlocking.
    return query ? query() : StandInAdapters();
}
