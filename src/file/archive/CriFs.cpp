/*
 * Brings the archive library up and down and drives its devices from a server callback. One work
 * area, from the caller or allocated here, is cut into consecutive parts for file I/O, loaders and
 * binder, with sizes worked out by the same function that answers the work size query.
 * Initialization runs from the devices up to the binder, and finalization goes the other way.
 * Allocator hooks have to be set before initialization to be used for the work area, and
 * finalizing clears them.
 */
#include "file/archive/CriFs.h"

#include "file/archive/CriFsBinder.h"
#include "file/archive/CriFsDevice.h"
#include "file/archive/CriFsLoader.h"
#include "file/archive/CriFsReport.h"
#include "hw/debug/HwDebug.h"
#include "platform/kit/Kit.h"

#include <atomic>
#include <cstring>

namespace {

// The binder raises short path limits to the same value, so both sides agree on the size of a
// node.
constexpr int kMinMaxPath = 28;
constexpr std::size_t kSlack = 8;
constexpr std::uint8_t kDevicePeriod = 64;
constexpr std::uint8_t kDecodePhase = 32;

bool gStarted = false;
bool gThreaded = true;
int gReferences = 0;
// Set only when criFs_Initialize allocated the work area itself; a caller's area is not freed
// here.
void* gOwnedWork = nullptr;
CriFsAllocateFunc gAllocate = nullptr;
CriFsFreeFunc gFree = nullptr;
void* gAllocateContext = nullptr;
void* gFreeContext = nullptr;
// Wraps from 255 to 0. As 256 is a multiple of kDevicePeriod, the rhythm of the server calls
// carries on evenly across the wrap.
std::uint8_t gServerCalls = 0;
std::atomic<int> gServerBusy{0};

struct cLayout {
    int maxPath, internalLoaders, binderNodes;
    std::size_t io, loaders, binder, total;
};

// Turns a configuration into part sizes. With the defaults, internalLoaders is 16 + 16 + 16 + 8 *
// 2 + 1 = 65 and binderNodes is 16 + 16 = 32, since handles and binds take their nodes from one
// pool.
cLayout Layout(const CriFsConfiguration& c)
{
    cLayout l{};
    l.maxPath = c.max_path < kMinMaxPath ? kMinMaxPath : c.max_path;
    l.internalLoaders = c.num_binders + c.max_binds + c.stdio_handle_count + 8 * c.group_loader_count + 1;
    l.binderNodes = c.num_binders + c.max_binds;
    l.io = criFsIo_GetWorkSize(c.max_files);
    l.loaders = criFsLoader_GetWorkSize(c.num_loaders, l.internalLoaders, l.maxPath);
    l.binder = criFsBinder_GetWorkSize(l.binderNodes, l.maxPath);
    l.total = l.io + l.loaders + l.binder + kSlack;
    return l;
}

int Check(const CriFsConfiguration& c)
{
    if (c.library_version != kCriFsLibraryVersion) {
        CriFsReport("E2013031201F:Mismatch between header version and linked library version. (Library version is "
                    "0x%08X, but the specified version is 0x%08X.)",
                    kCriFsLibraryVersion, c.library_version);
        return -1;
    }
    if (c.thread_model < 0 || c.num_binders < 0 || c.num_loaders < 0 || c.group_loader_count < 0 ||
        c.stdio_handle_count < 0 || c.installer_count < 0 || c.max_binds < 0 || c.max_files < 0 || c.max_path < 0) {
        CriFsReport("E2008072811");
        return -2;
    }
    // Zero is only warned about, because Layout raises it to kMinMaxPath.
    if (c.max_path == 0)
        CriFsReport("W2008091620:max_path of CriFsConfig should be more than 0.");
    return 0;
}

void* AllocateBind(void*, std::uint32_t size) { return Kit::HeapAlloc(0, size, 32); }
void FreeBind(void*, void* memory) { Kit::HeapFree(0, memory); }

} // namespace

CriFsConfiguration criFs_DefaultConfiguration()
{
    return {0, 16, 16, 2, 16, 0, 16, 16, 256, kCriFsLibraryVersion};
}

int criFs_CalculateWorkSize(const CriFsConfiguration* config, std::int32_t* out)
{
    const CriFsConfiguration c = config ? *config : criFs_DefaultConfiguration();
    if (!out) {
        CriFsReport("E2008072811");
        return -2;
    }
    const int r = Check(c);
    if (r != 0)
        return r;
    *out = static_cast<std::int32_t>(Layout(c).total);
    return 0;
}

// Needs a stopped library. Each part is started only if those before it succeeded, and a failure
// is cleaned up through criFs_FinalizeLibrary before its code is returned.
int criFs_Initialize(const CriFsConfiguration* config, void* work, std::int32_t workSize)
{
    const CriFsConfiguration c = config ? *config : criFs_DefaultConfiguration();
    int r = Check(c);
    if (r != 0)
        return r;
    if (gStarted) {
        CriFsReport("E2008072813:criFs_Initialize function has been called twice.");
        return -1;
    }
    HwDebugPrint("\nCRI File System/PCx86 Ver.2.61.09 Build:Jan 27 2017 19:10:26\n");
    const cLayout l = Layout(c);
    if (work && static_cast<std::size_t>(workSize) < l.total) {
        CriFsReport("E2009071603:Insufficient buffer size.");
        return -3;
    }
    if (!work) {
        work = gAllocate ? gAllocate(gAllocateContext, static_cast<std::uint32_t>(l.total))
                         : Kit::HeapAlloc(0, l.total, 8);
        if (!work) {
            CriFsReport("E2009071602");
            return -3;
        }
        gOwnedWork = work;
    }
    std::memset(work, 0, l.total);
    gThreaded = c.thread_model == 0 || c.thread_model == 3;
    auto* at = static_cast<std::uint8_t*>(work);
    r = criFsDevice_Initialize(gThreaded);
    if (r == 0)
        r = criFsIo_Initialize(c.max_files, at, l.io);
    if (r == 0 && criFsLoader_Initialize(c.num_loaders, l.internalLoaders, l.maxPath, at + l.io, l.loaders) != 0) {
        CriFsReport("E2008072814");
        r = -3;
    }
    // The binder returns its node count, so 0 means failure here. A configuration without nodes
    // would also give 0 and is therefore not passed on.
    if (r == 0 && l.binderNodes > 0 &&
        criFsBinder_Initialize(l.binderNodes, l.maxPath, at + l.io + l.loaders, l.binder) == 0) {
        CriFsReport("E2008072815");
        r = -3;
    }
    gStarted = r == 0;
    if (r != 0) {
        criFs_FinalizeLibrary();
        return r;
    }
    // criFsBinder_Initialize allows as many handles or binds as there are nodes, 32 with the
    // defaults. This narrows it to 16 of each, so it has to come afterwards.
    criFsBinder_SetLimits(c.num_binders, c.max_binds);
    criFsBinder_SetUserHeap(AllocateBind, FreeBind, nullptr);
    Kit::RegisterServer(kCriFsServerSlot, [](void*) { criFs_ExecuteServer(); }, nullptr);
    return 0;
}

int criFs_FinalizeLibrary()
{
    // After a failed start gStarted is false, but initialized loaders or an owned work area still
    // let the teardown run.
    const bool partial = !gStarted && (criFsLoader_IsInitialized() || gOwnedWork);
    if (!gStarted && !partial) {
        CriFsReport("E2008072816:criFs_FinalizeLibrary function has been called before criFs_InitializeLibrary "
                    "function.");
        return -1;
    }
    // Users that called criFs_AddReference must release it first; until then nothing is torn down.
    if (gReferences > 0) {
        CriFsReport("E2011102801:CRI File System Library still used from other libraries.");
        return -1;
    }
    Kit::UnregisterServer(kCriFsServerSlot);
    // Binds hold internal loaders, and loaders hold files: end them in that order.
    criFsBinder_Finalize();
    if (criFsLoader_IsInitialized())
        criFsLoader_Finalize();
    criFsIo_Finalize();
    criFsDevice_Finalize();
    // The block goes back through gFree if one is set, so the allocator and deallocator hooks must
    // belong together.
    if (gOwnedWork) {
        if (gFree)
            gFree(gFreeContext, gOwnedWork);
        else
            Kit::HeapFree(0, gOwnedWork);
    }
    gOwnedWork = nullptr;
    gAllocate = nullptr;
    gFree = nullptr;
    gStarted = false;
    return 0;
}

bool criFs_IsInitialized() { return gStarted; }

void criFs_SetAllocator(CriFsAllocateFunc allocate, void* context)
{
    gAllocate = allocate;
    gAllocateContext = context;
}

void criFs_SetDeallocator(CriFsFreeFunc free, void* context)
{
    gFree = free;
    gFreeContext = context;
}

int criFs_AddReference()
{
    ++gReferences;
    return 0;
}

int criFs_ReleaseReference()
{
    if (gReferences == 0) {
        CriFsReport("E2011102800:Reference counter has been already 0.");
        return -1;
    }
    --gReferences;
    return 0;
}

int criFs_GetMaxPath(std::int32_t* out)
{
    if (!out)
        return -2;
    const int maxPath = criFsLoader_GetMaxPath();
    if (maxPath < 0)
        return maxPath;
    *out = maxPath;
    return 0;
}

// Does nothing before initialization has finished or while another call is inside.
void criFs_ExecuteServer()
{
    if (!gStarted || Kit::Exchange(gServerBusy, 1) != 0)
        return;
    ++gServerCalls;
    // Unthreaded devices move only when stepped, so every call steps both sorts. In the threaded
    // models, calls 64, 128 and so on pass true for the first argument, and calls 32, 96 and so on
    // for the second.
    if (!gThreaded)
        criFsDevice_StepAll(true, true);
    else
        criFsDevice_StepAll(gServerCalls % kDevicePeriod == 0, gServerCalls % kDevicePeriod == kDecodePhase);
    gServerBusy.store(0, std::memory_order_release);
}

void criFs_RunServer() { Kit::RunServer(); }
