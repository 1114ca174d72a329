#pragma once
// The archive library: one start with a configuration sets up the devices,
// the decode device, the loader pools and the binder in one work area.

#include <cstddef>
#include <cstdint>

struct CriFsConfiguration {
    std::int32_t thread_model;
    std::int32_t num_binders;
    std::int32_t num_loaders;
    std::int32_t group_loader_count;
    std::int32_t stdio_handle_count;
    std::int32_t installer_count;
    std::int32_t max_binds;
    std::int32_t max_files;
    std::int32_t max_path;
    std::uint32_t library_version;
};

constexpr std::uint32_t kCriFsLibraryVersion = 0x02610900;
constexpr int kCriFsServerSlot = 5;

CriFsConfiguration criFs_DefaultConfiguration();

using CriFsAllocateFunc = void* (*)(void* context, std::uint32_t size);
using CriFsFreeFunc = void (*)(void* context, void* memory);

int criFs_CalculateWorkSize(const CriFsConfiguration* config, std::int32_t* out);
int criFs_Initialize(const CriFsConfiguration* config, void* work, std::int32_t workSize);
int criFs_FinalizeLibrary();
bool criFs_IsInitialized();
void criFs_SetAllocator(CriFsAllocateFunc allocate, void* context);
void criFs_SetDeallocator(CriFsFreeFunc free, void* context);
int criFs_AddReference();
int criFs_ReleaseReference();
int criFs_GetMaxPath(std::int32_t* out);
void criFs_ExecuteServer();
void criFs_RunServer();
