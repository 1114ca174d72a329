/*
 * Starts and ends the lower sound layer and runs its server pass. One work area holds the file
 * system's share, needed only when this layer has to start it, followed by a small server record.
 * The record gAtom notes what has been started, so criAtom_Finalize can undo a full or a
 * broken-off start alike. A pass is AtomServerBegin followed by AtomServerEnd, which share the
 * layer's lock and the callback sets. Memory comes through the user's own functions, kept under a
 * separate lock.
 */
#include "cue/CriAtom.h"

#include "cue/AtomPlayer.h"
#include "cue/CriAtomExAsr.h"
#include "cue/CueWork.h"
#include "cue/VoicePool.h"

#include "file/archive/CriFs.h"
#include "platform/kit/Kit.h"

#include <cstring>
#include <mutex>

namespace {


// Each function and its user pointer change together under the lock, so a reader never pairs a new
// function with an old pointer. The callers copy the pair and leave the lock before calling out,
// so a user function may itself replace the allocator without a deadlock.
struct cAllocator {
    std::mutex lock;
    CriAtomMallocFunc allocate = nullptr;
    void* allocateUser = nullptr;
    CriAtomFreeFunc free = nullptr;
    void* freeUser = nullptr;
};
cAllocator gAllocator;

struct cCallbacks {
    CriAtomServerCallback before = nullptr, after = nullptr;
    void* beforeUser = nullptr;
    void* afterUser = nullptr;
};

// What the Atom server modules keep in the work area.
struct cAtomServerWork {
    std::uint64_t passes;
};

// The Atom layer's lock: taken by the Atom server pass and by player
// creation and destruction.
using AtomLock = std::recursive_mutex;

struct cAtomLayer {
    bool initialized = false;
    // Set when this layer started the file system and must end it; the next flag is for one found
    // running, where only a reference is given back.
    bool ownsFileSystem = false;
    bool referencesFileSystem = false;
    bool registeredServer = false;
    // Set only for memory from criAtom_Allocate. A caller's own area leaves it null and is not
    // freed here.
    void* ownedWork = nullptr;
    cAtomServerWork* server = nullptr;
    AtomLock lock;
    // The pass reads active, while criAtom_SetServerCallbacks writes pending. AtomServerEnd copies
    // pending over active, so a new set has its after function called in that same pass and its
    // before function from the next one on.
    cCallbacks active, pending;
    bool (*movieProbe)() = nullptr;
};
cAtomLayer gAtom;


// The file system's share of the work: none when it is already running.
std::size_t FileSystemWork(const CriAtomConfig& c, CriFsConfiguration* out)
{
    // This path leaves out untouched, so the caller may use it only when it starts the file system
    // itself.
    if (criFs_IsInitialized())
        return 0;
    CriFsConfiguration fs = c.fs_config ? *c.fs_config : criFs_DefaultConfiguration();
    // Only the default configuration takes over the layer's thread model; one given by the caller
    // keeps its own.
    if (!c.fs_config)
        fs.thread_model = c.thread_model;
    if (out)
        *out = fs;
    std::int32_t size = 0;
    if (criFs_CalculateWorkSize(&fs, &size) != 0 || size < 0)
        return 0;
    return CueWorkRound(static_cast<std::size_t>(size));
}

// Without a probe the movie library counts as not running.
bool MovieLibraryUp() { return gAtom.movieProbe && gAtom.movieProbe(); }

} // namespace

void criAtom_SetUserAllocator(CriAtomMallocFunc function, void* user)
{
    std::lock_guard<std::mutex> guard(gAllocator.lock);
    gAllocator.allocate = function;
    gAllocator.allocateUser = user;
}

void criAtom_SetUserFree(CriAtomFreeFunc function, void* user)
{
    std::lock_guard<std::mutex> guard(gAllocator.lock);
    gAllocator.free = function;
    gAllocator.freeUser = user;
}

void* criAtom_Allocate(std::uint32_t size)
{
    CriAtomMallocFunc allocate;
    void* user;
    {
        std::lock_guard<std::mutex> guard(gAllocator.lock);
        allocate = gAllocator.allocate;
        user = gAllocator.allocateUser;
    }
    // A size of 0 or a missing function gives null without calling out.
    return allocate && size ? allocate(user, size) : nullptr;
}

void criAtom_Free(void* memory)
{
    CriAtomFreeFunc free;
    void* user;
    {
        std::lock_guard<std::mutex> guard(gAllocator.lock);
        free = gAllocator.free;
        user = gAllocator.freeUser;
    }
    if (free && memory)
        free(user, memory);
}

// The answer depends on whether the file system runs at the time of the call. If that changes
// before criAtom_Initialize, the size needed changes too.
std::int32_t criAtom_CalculateWorkSize(const CriAtomConfig* config)
{
    const CriAtomConfig c = config ? *config : criAtom_DefaultConfig();
    if (c.version != kCriAtomVersion || c.server_frequency < 0.0f) {
        Kit::ReportReason("E2009052001", -2);
        return -1;
    }
    return static_cast<std::int32_t>(FileSystemWork(c, nullptr) + CueWorkRound(sizeof(cAtomServerWork)));
}

bool criAtom_Initialize(const CriAtomConfig* config, bool registerServer, void* work, std::int32_t workSize)
{
    if (MovieLibraryUp()) {
        Kit::Report("E2012051831:Atom library needs to be initialized befor Mana library.");
        return false;
    }
    const CriAtomConfig c = config ? *config : criAtom_DefaultConfig();
    if (c.version != kCriAtomVersion) {
        Kit::Report("E2013031301:Mismatch between CRI Atom header version and linked library version. (Library "
                    "version is 0x%08X, but the specified version is 0x%08X.)",
                    kCriAtomVersion, c.version);
        return false;
    }
    // Only a layer that runs its own server sets the server's pace.
    if (registerServer && c.server_frequency < kCriAtomMinServerFrequency) {
        Kit::Report("E2009051941:Server frequency needs to be more than %d.",
                    static_cast<int>(kCriAtomMinServerFrequency));
        return false;
    }
    // A second start is refused without a message and leaves the running layer as it is.
    if (gAtom.initialized)
        return false;
    CriFsConfiguration fs{};
    const bool startFs = !criFs_IsInitialized();
    const std::size_t fsWork = FileSystemWork(c, &fs);
    const std::size_t total = fsWork + CueWorkRound(sizeof(cAtomServerWork));
    // Null work asks for the allocator only together with a size of 0; null with another size is
    // refused by the check below.
    if (!work && workSize == 0) {
        work = criAtom_Allocate(static_cast<std::uint32_t>(total));
        if (!work) {
            Kit::ReportReason("E2009032302", -3);
            return false;
        }
        gAtom.ownedWork = work;
        workSize = static_cast<std::int32_t>(total);
    }
    auto* at = static_cast<std::uint8_t*>(work);
    if (!work || workSize < 0 || static_cast<std::size_t>(workSize) < total) {
        Kit::Report("E2009011903:Insufficient buffer size.");
        // Serves as the undo for the failures from here on: it goes by the flags set so far and
        // ends only what was reached.
        criAtom_Finalize();
        return false;
    }
    if (!startFs) {
        if (c.fs_config)
            Kit::Report("W2009072701:Initialization param of CriFs is ignored.");
        // The reference is noted only if it was really taken, so that criAtom_Finalize does not
        // give back one too many.
        gAtom.referencesFileSystem = criFs_AddReference() == 0;
    } else {
        if (criFs_Initialize(&fs, at, static_cast<std::int32_t>(fsWork)) != 0) {
            Kit::ReportReason("E2009072702", -3);
            criAtom_Finalize();
            return false;
        }
        gAtom.ownsFileSystem = true;
    }
    // The server record follows the rounded file system share. With a file system already running
    // that share is 0 and the record lies at the start of the work.
    gAtom.server = reinterpret_cast<cAtomServerWork*>(at + fsWork);
    std::memset(gAtom.server, 0, sizeof(cAtomServerWork));
    gAtom.active = gAtom.pending = cCallbacks{};
    if (registerServer) {
        if (!Kit::StartServerManager(c.thread_model)) {
            criAtom_Finalize();
            return false;
        }
        // A frequency already set in the kit stays; this configuration's value is used only when
        // there is none.
        if (!Kit::ServerFrequencySet())
            Kit::SetServerFrequency(c.server_frequency);
        // The pass may run from here on, so the server record and the callback sets it reads are
        // set up before this.
        Kit::RegisterServer(kCriAtomServerSlot, [](void*) { AtomServerPass(); }, nullptr, Kit::kDriveManager);
        gAtom.registeredServer = true;
    }
    gAtom.initialized = true;
    return true;
}

// The order matters: the server entry goes first, then the voice pools, then the file system. The
// work is freed after all of them, because the file system and the server record lie in it.
void criAtom_Finalize()
{
    // Only a report; the layer is ended all the same.
    if (MovieLibraryUp())
        Kit::Report("E2012051832:Atom library needs to be finalized after Mana library.");
    if (gAtom.registeredServer) {
        Kit::UnregisterServer(kCriAtomServerSlot);
        Kit::StopServerManager();
        gAtom.registeredServer = false;
    }
    if (gAtom.initialized)
        VoicePool::FinalizeAll();
    if (gAtom.ownsFileSystem)
        criFs_FinalizeLibrary();
    if (gAtom.referencesFileSystem)
        criFs_ReleaseReference();
    gAtom.ownsFileSystem = gAtom.referencesFileSystem = false;
    gAtom.server = nullptr;
    if (gAtom.ownedWork)
        criAtom_Free(gAtom.ownedWork);
    gAtom.ownedWork = nullptr;
    gAtom.initialized = false;
}

bool criAtom_IsInitialized() { return gAtom.initialized; }

std::int32_t criAtom_CalculateAdxBitrate(std::int32_t channels, std::int32_t samplingRate)
{
    if (channels <= 0 || samplingRate <= 0) {
        Kit::ReportReason("E2010092922", -2);
        return -1;
    }
    // Two channels at 48000 give 2 x 48000 x 288 = 27648000, and shifted right by 6 that is
    // 432000. The 64-bit product holds values that 32 bits would not, and a quotient above
    // 0x7FFFFFFF is cut to that limit.
    const std::uint64_t product = std::uint64_t(channels) * std::uint64_t(samplingRate) * 288u;
    return static_cast<std::int32_t>(product >> 6 > 0x7FFFFFFFu ? 0x7FFFFFFFu : product >> 6);
}

// The lock is recursive: its holder may take it again, but each call needs its own criAtom_Unlock
// on the same thread.
void criAtom_Lock() { gAtom.lock.lock(); }
void criAtom_Unlock() { gAtom.lock.unlock(); }

void criAtom_SetServerCallbacks(CriAtomServerCallback before, void* beforeUser, CriAtomServerCallback after,
                                void* afterUser)
{
    std::lock_guard<AtomLock> guard(gAtom.lock);
    gAtom.pending = {before, after, beforeUser, afterUser};
}

void criAtom_SetMovieLibraryProbe(bool (*isInitialized)()) { gAtom.movieProbe = isInitialized; }

void AtomServerBegin()
{
    cCallbacks callbacks;
    {
        std::lock_guard<AtomLock> guard(gAtom.lock);
        // Copied so that the user's function runs outside the lock and may wait for a thread that
        // needs it.
        callbacks = gAtom.active;
    }
    if (callbacks.before)
        callbacks.before(callbacks.beforeUser);
    std::lock_guard<AtomLock> guard(gAtom.lock);
    AtomPlayer::ServerStep();
    AsrServerPreStep();
    // The record is null while the layer is down; the pass then runs uncounted.
    if (gAtom.server)
        ++gAtom.server->passes;
}

void AtomServerEnd()
{
    cCallbacks callbacks;
    {
        std::lock_guard<AtomLock> guard(gAtom.lock);
        // Voice post-processing joins here with the voices; the mix follows.
        AsrServerRender();
        gAtom.active = gAtom.pending;
        callbacks = gAtom.active;
    }
    if (callbacks.after)
        callbacks.after(callbacks.afterUser);
}

// New steps belong in one of the halves, since the cue layer's full pass calls those directly and
// does not come through here.
void AtomServerPass()
{
    AtomServerBegin();
    AtomServerEnd();
}
