/*
 * Holds the one registered ACF in gAcf and answers look-ups in its tables. A registration passes
 * MayRegister, takes a buffer, fills the image and lets RegisterImage load the tables and set up
 * voice limit groups and categories; if a step fails after the kind is set,
 * criAtomEx_UnregisterAcf clears up. The look-ups ask State or Ready first, so they get tables
 * only when these are loaded. The order against cue sheets is fixed: the ACF is registered before
 * the first sheet loads and unregistered after the last one is released.
 */
#include "cue/CriAtomExAcf.h"

#include "cue/CriAtom.h"
#include "cue/CriAtomEx.h"
#include "cue/CriAtomExCategory.h"
#include "cue/CriAtomExPlayer.h"
#include "cue/CriAtomMonitor.h"
#include "cue/CriAtomSound.h"
#include "cue/CueFileRead.h"
#include "file/archive/CriFsBinder.h"
#include "platform/kit/Kit.h"
#include "platform/os/Thread.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr std::uint64_t kReadAlignment = 2048;
constexpr std::uint64_t kSettingsWorkSize = 8;
constexpr int kMonitorPathSize = 256;
constexpr int kSettingsTypeAnnounced = 2;
// Bound of the wait for the tool's answer to announced settings.
constexpr int kAnswerPolls = 1000;

// The single registration. The kind says that one has begun, tablesLoaded that its tables can be
// read; between the two, State reports a transmission.
struct cAcfState {
    bool moduleUp = false;
    int kind = kAcfNotRegistered;
    // The start of the block as allocated or supplied; image is the aligned address inside it.
    // Only this pointer may go to criAtom_Free.
    std::uint8_t* buffer = nullptr;
    bool bufferOwned = false;
    std::uint8_t* image = nullptr;
    // Plays two parts: before RegisterImage it is the size the buffer was taken for, afterwards
    // the number of bytes really read.
    std::uint32_t imageSize = 0;
    AcfTables tables;
    bool tablesLoaded = false;
    // Loaded cue sheets, counted by the cue sheet code. Above zero it blocks registering and
    // unregistering alike.
    int cueSheets = 0;
    MonitorEntry* monitorEntry = nullptr;
    // The monitor's copy of the last registration.
    std::uint64_t time = 0;
    std::uint64_t thread = 0;
    CriFsBinderHn binder = nullptr;
    char path[kMonitorPathSize] = {};
    void* work = nullptr;
    std::int32_t workSize = 0;
};
cAcfState gAcf;

std::uint64_t RoundUp(std::uint64_t v, std::uint64_t a) { return (v + a - 1) / a * a; }

// The buffer a registration of n bytes needs: the data rounded up to the
// read unit, one unit of slack for aligning the start, the settings work.
std::uint64_t BufferSizeFor(std::uint64_t n) { return RoundUp(n, kReadAlignment) + kReadAlignment + kSettingsWorkSize; }

enum eState { kReady, kNoModule, kEmpty, kTransmitting };

// The order of the tests matters: without the module nothing else counts, and tablesLoaded has a
// meaning only once a kind is set.
eState State()
{
    if (!gAcf.moduleUp)
        return kNoModule;
    if (gAcf.kind == kAcfNotRegistered)
        return kEmpty;
    return gAcf.tablesLoaded ? kReady : kTransmitting;
}

// The tables when they can be read. Otherwise the message of the state:
// the transmission warning, or the pair of not-registered texts (the first
// without the module, the second with it but empty; null for none).
const AcfTables* Ready(const char* noModule, const char* empty)
{
    switch (State()) {
    case kReady: return &gAcf.tables;
    case kTransmitting:
        Kit::Report("W2013022800:Cannot access the content of the acf during data transmission by the authoring tool.");
        return nullptr;
    case kNoModule:
        if (noModule)
            Kit::Report("%s", noModule);
        return nullptr;
    case kEmpty:
        if (empty)
            Kit::Report("%s", empty);
        return nullptr;
    }
    return nullptr;
}

// One text for both not-registered states. Without an argument those states stay silent, but the
// transmission warning still appears.
const AcfTables* Ready(const char* notRegistered = nullptr) { return Ready(notRegistered, notRegistered); }

// Callback handed to criAtomSound_SetGroupInfo: reads the limit of one group from the second
// column of the table passed as user. The table must stay loaded while the callback is set.
std::uint8_t GroupLimit(void* user, std::int32_t index)
{
    return static_cast<const UtfView*>(user)->ReadU8(static_cast<std::uint32_t>(index), 1);
}

void ReleaseBuffer()
{
    // A supplied work area is only forgotten, never freed. Every field is reset, so a second call
    // does nothing.
    if (gAcf.bufferOwned)
        criAtom_Free(gAcf.buffer);
    gAcf.buffer = nullptr;
    gAcf.bufferOwned = false;
    gAcf.image = nullptr;
    gAcf.imageSize = 0;
}

// Takes the buffer for n bytes from the work area or the user allocator
// and zeroes it; false with a message.
bool TakeBuffer(std::uint64_t n, void* work, std::int32_t workSize)
{
    const std::uint64_t need = BufferSizeFor(n);
    if (work) {
        if (workSize < 0 || static_cast<std::uint64_t>(workSize) < need) {
            Kit::ReportReason("E2011122703", -2);
            return false;
        }
        gAcf.buffer = static_cast<std::uint8_t*>(work);
    } else {
        // The allocator takes 32 bits, so a larger need counts as a failed allocation instead of
        // being cut to a small size.
        gAcf.buffer = need <= 0xFFFFFFFFu ? static_cast<std::uint8_t*>(criAtom_Allocate(static_cast<std::uint32_t>(need)))
                                          : nullptr;
        if (!gAcf.buffer) {
            Kit::ReportReason("E2011122704", -3);
            Kit::ReportReason("E2010031630", -3);
            return false;
        }
        // Set only for allocated memory, which is how ReleaseBuffer tells it from the caller's
        // work area.
        gAcf.bufferOwned = true;
    }
    std::memset(gAcf.buffer, 0, need);
    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(gAcf.buffer);
    // Moves the start up to a multiple of 2048: a buffer at 0x1010 gives an image at 0x1800, 2032
    // bytes in. The skip is at most 2047, which the spare unit in BufferSizeFor covers.
    gAcf.image = gAcf.buffer + (RoundUp(address, kReadAlignment) - address);
    return true;
}

// The file whole into the image. The bytes read, or -1.
std::int64_t ReadFile(CriFsBinderHn binder, const char* path, std::int64_t size)
{
    return CueReadWholeFile(binder, path, gAcf.image, size, false);
}

// Tells an attached monitor of announced settings and waits for its answer,
// then loads the tables again.
void Announce()
{
    CriAtomMonitor* monitor = MonitorGet();
    // Only settings of the announced type go to the monitor; for others the tables stay as
    // RegisterImage loaded them.
    if (!monitor || gAcf.tables.Type() != kSettingsTypeAnnounced)
        return;
    gAcf.monitorEntry = MonitorAddEntry(gAcf.image, gAcf.imageSize, gAcf.image, kEntrySettings);
    if (monitor->connected && gAcf.monitorEntry) {
        // Read before the release, because the message below needs the target after the tables are
        // gone.
        const std::uint8_t target = gAcf.tables.Target();
        gAcf.tables.Release();
        // While this is false State reports a transmission, so look-ups made during the wait
        // return nothing and do not touch the released tables.
        gAcf.tablesLoaded = false;
        MonitorSendSettings(gAcf.imageSize, target, gAcf.monitorEntry->id);
        // Ends at the first answer other than 0, or after 1000 polls with a sleep between them.
        // The tables are loaded again in both cases, so a silent tool delays the registration but
        // does not fail it.
        for (int i = 0; i < kAnswerPolls && MonitorAnswer(gAcf.monitorEntry->id, gAcf.imageSize) == 0; ++i)
            Kit::Sleep1ms();
        gAcf.tablesLoaded = gAcf.tables.Load(gAcf.image, gAcf.imageSize, criAtomEx_GetConfig().categories_per_playback);
    }
    monitor->settingsSent = true;
}

// Registers the bytes now in the image; false with a message.
bool RegisterImage(std::uint64_t bytes)
{
    // The bytes from the image to the end of the buffer. For 5000 bytes at a skip of 2032 that is
    // 8200 - 2032 = 6168, and the check asks for 5000 + 8 = 5008. It must run before imageSize is
    // overwritten, since the buffer was sized from the old value.
    const std::uint64_t end = BufferSizeFor(gAcf.imageSize) - (gAcf.image - gAcf.buffer);
    if (RoundUp(bytes, kSettingsWorkSize) + kSettingsWorkSize > end) {
        Kit::ReportReason("E2010060102", -3);
        return false;
    }
    gAcf.imageSize = static_cast<std::uint32_t>(bytes);
    // Empty input gets this far because the sizing and the buffer accept 0 bytes; it is refused
    // here, before the tables see it.
    if (gAcf.imageSize == 0) {
        Kit::Report("E2013022705:The buffer size of ACF is zero.");
        return false;
    }
    const CriAtomExConfig& config = criAtomEx_GetConfig();
    if (!gAcf.tables.Load(gAcf.image, gAcf.imageSize, criAtomEx_IsInitialized() ? config.categories_per_playback : 0)) {
        Kit::Report("E2010012613:Failed to initialize CriAtomTblAcf. Maybe, This ACF file was made by newer format. "
                    "Please update ADX2 library.");
        gAcf.tables.Release();
        return false;
    }
    gAcf.tablesLoaded = true;
    Announce();
    // Announce may have dropped the tables and failed to load them again. The caller then
    // unregisters, which also removes the monitor's entry.
    if (!gAcf.tablesLoaded)
        return false;

    // Groups and categories are changed under the cue layer's lock, so code that takes the same
    // lock does not see one without the other.
    criAtomEx_Lock();
    const UtfView& groups = gAcf.tables.Table(kAcfVoiceLimitGroups);
    bool ok = groups.IsOpen();
    if (!ok) {
        Kit::Report("E2010030613:Invalid ACF data.");
    } else {
        // Hands over the address of a table inside gAcf, not a copy. criAtomEx_UnregisterAcf has
        // to clear it before the tables are released.
        criAtomSound_SetGroupInfo(static_cast<std::int32_t>(groups.Rows()), GroupLimit, const_cast<UtfView*>(&groups));
        const UtfView& categories = gAcf.tables.Table(kAcfCategories);
        std::uint32_t groupsUsed = 0;
        for (std::uint32_t r = 0; r < categories.DistinctRows(); ++r) {
            // Finds the highest group number plus one: values 0, 2 and 1 give 3 groups. The sum is
            // 32 bits wide, so 0xFFFF counts as 65536 and does not wrap to 0.
            const std::uint32_t g = categories.ReadU16(r, 1) + 1u;
            groupsUsed = g > groupsUsed ? g : groupsUsed;
        }
        // Categories and category groups are each held against the same configured maximum; the
        // categories are built only when both fit.
        if (categories.Rows() > static_cast<std::uint32_t>(config.max_categories)) {
            Kit::Report("E2010051300:Too many categories. (Increase max_categories of CriAtomExConfig.)");
            ok = false;
        } else if (groupsUsed > static_cast<std::uint32_t>(config.max_categories)) {
            Kit::Report("E2010051302:Too many category groups. (Increase max_categories of CriAtomExConfig.)");
            ok = false;
        } else {
            ok = criAtomExCategory_BuildFromAcf();
        }
    }
    criAtomEx_Unlock();
    return ok;
}

// The shared start of both registrations: the refusals in order.
bool MayRegister()
{
    if (!criAtomEx_IsInitialized()) {
        Kit::Report("E2010021505:Need to initialize the library before registering ACF.");
        return false;
    }
    if (gAcf.kind != kAcfNotRegistered) {
        Kit::Report("E2010030612:ACF is already registered.");
        return false;
    }
    if (gAcf.cueSheets > 0) {
        Kit::Report("E2010110403:ACB is already loaded. Register ACF before loading ACB.");
        return false;
    }
    return true;
}

// Called only after a registration succeeded. A longer path is cut to 255 characters, and a null
// one is stored as an empty text.
void Record(CriFsBinderHn binder, const char* path, void* work, std::int32_t workSize)
{
    gAcf.time = criAtomEx_GetTimeMicro();
    gAcf.thread = Platform::GetCurrentOsThreadId();
    gAcf.binder = binder;
    std::snprintf(gAcf.path, sizeof(gAcf.path), "%s", path ? path : "");
    gAcf.work = work;
    gAcf.workSize = workSize;
}

} // namespace

bool AcfModule_Initialize()
{
    gAcf.moduleUp = true;
    return true;
}

void AcfModule_Finalize()
{
    // Unregisters while the module still counts as up; after the flag drops, State hides the
    // tables whatever the kind says.
    if (gAcf.kind != kAcfNotRegistered)
        criAtomEx_UnregisterAcf();
    gAcf.moduleUp = false;
}

bool AcfModule_IsInitialized() { return gAcf.moduleUp; }

// Returns -1 for a null path or a file that cannot be sized, otherwise the work area
// criAtomEx_RegisterAcfFile will ask for.
std::int64_t criAtomEx_CalculateWorkSizeForRegisterAcfFile(CriFsBinderHn binder, const char* path)
{
    std::int64_t size = -1;
    if (!path || criFsBinder_GetFileSize(binder, path, &size) != 0 || size < 0)
        return -1;
    return static_cast<std::int64_t>(BufferSizeFor(static_cast<std::uint64_t>(size)));
}

std::int64_t criAtomEx_CalculateWorkSizeForRegisterAcfData(std::int32_t size)
{
    return size < 0 ? -1 : static_cast<std::int64_t>(BufferSizeFor(static_cast<std::uint64_t>(size)));
}

bool criAtomEx_RegisterAcfFile(CriFsBinderHn binder, const char* path, void* work, std::int32_t workSize)
{
    MonitorLogApi(kMonitorHandle, kApiExRegisterAcfFile, "%p, %s, %p, %d", static_cast<void*>(binder),
                  path ? path : "", work, workSize);
    if (!MayRegister())
        return false;
    // Set before the first step that can fail, because criAtomEx_UnregisterAcf does nothing but
    // report while no kind is set, and the failure paths rely on it for clean-up.
    gAcf.kind = kAcfFromFile;
    std::int64_t size = -1;
    if (!path || criFsBinder_GetFileSize(binder, path, &size) != 0 || size < 0 || size > 0x7FFFFFFF) {
        Kit::Report("E2010052671:Can not open ACF file. (path = %s)", path ? path : "");
        criAtomEx_UnregisterAcf();
        return false;
    }
    bool ok = TakeBuffer(static_cast<std::uint64_t>(size), work, workSize);
    if (ok) {
        // RegisterImage works out the room in the buffer from this value, so it must be the size
        // given to TakeBuffer.
        gAcf.imageSize = static_cast<std::uint32_t>(size);
        const std::int64_t read = ReadFile(binder, path, size);
        if (read < 0) {
            Kit::Report("E2010052671:Can not open ACF file. (path = %s)", path);
            ok = false;
        } else {
            ok = RegisterImage(static_cast<std::uint64_t>(read));
        }
    }
    if (!ok) {
        criAtomEx_UnregisterAcf();
        return false;
    }
    Record(binder, path, work, workSize);
    return true;
}

// Copies the bytes into its own buffer, so the caller's data may go after the call. A supplied
// work area must stay until the ACF is unregistered.
bool criAtomEx_RegisterAcfData(const void* data, std::int32_t size, void* work, std::int32_t workSize)
{
    if (!MayRegister())
        return false;
    // Checked before the kind is set, so this refusal can return without unregistering.
    if (!data || size < 0) {
        Kit::ReportReason("E2010031631", -2);
        return false;
    }
    gAcf.kind = kAcfFromData;
    bool ok = TakeBuffer(static_cast<std::uint64_t>(size), work, workSize);
    if (ok) {
        gAcf.imageSize = static_cast<std::uint32_t>(size);
        std::memcpy(gAcf.image, data, static_cast<std::size_t>(size));
        ok = RegisterImage(static_cast<std::uint64_t>(size));
    }
    if (!ok) {
        criAtomEx_UnregisterAcf();
        return false;
    }
    Record(nullptr, nullptr, work, workSize);
    return true;
}

// Serves as the public call and as the clean-up of a failed registration, so such a failure shows
// up in the monitor log as an unregister too. It copes with a half-built state: no buffer, no
// tables or no monitor entry.
void criAtomEx_UnregisterAcf()
{
    MonitorLogApi(kMonitorHandle, kApiExUnregisterAcf, "%s", "");
    // Refused while sheets are loaded. During a failed registration this cannot stand in the way,
    // since MayRegister let it start only with a count of 0.
    if (gAcf.cueSheets > 0) {
        Kit::Report("E2010110404:ACB was loaded. Unload all ACB before unregistering ACF.");
        return;
    }
    if (gAcf.kind == kAcfNotRegistered) {
        Kit::Report("E2010030102:ACF is not registered.");
        return;
    }
    criAtomEx_Lock();
    ExPlayer_UpdateAll();
    if (criAtomExCategory_IsInitialized())
        criAtomExCategory_RemoveAll(true);
    // Drops the callback that points into the tables. It has to come before gAcf.tables.Release()
    // below.
    criAtomSound_SetGroupInfo(0, nullptr, nullptr);
    criAtomEx_Unlock();
    if (CriAtomMonitor* monitor = MonitorGet()) {
        if (gAcf.monitorEntry) {
            monitor->settingsSent = false;
            // The entry is named by the image address, so it goes before ReleaseBuffer clears that
            // pointer.
            MonitorRemoveEntry(gAcf.image);
        }
    }
    gAcf.monitorEntry = nullptr;
    gAcf.tables.Release();
    gAcf.tablesLoaded = false;
    ReleaseBuffer();
    // Last, so that a new registration is refused until everything of the old one is gone.
    gAcf.kind = kAcfNotRegistered;
}

bool IsAcfRegistered(bool report)
{
    if (gAcf.kind != kAcfNotRegistered)
        return true;
    if (report)
        Kit::Report("E2010091600:ACF is not registered.");
    return false;
}

int AcfRegistrationKind() { return gAcf.kind; }
// Null without a message in every state but ready, for callers that can do without an ACF.
const AcfTables* AcfGetTables() { return State() == kReady ? &gAcf.tables : nullptr; }
AcfTables* AcfGetWritableTables() { return State() == kReady ? &gAcf.tables : nullptr; }
const std::uint8_t* GetAcfConsistencyBlock() { return State() == kReady ? gAcf.tables.Hash() : nullptr; }

void AcfNoteCueSheetLoaded() { ++gAcf.cueSheets; }
void AcfNoteCueSheetReleased()
{
    // Stops at zero, so an extra call cannot push the count below it and let a later sheet go
    // uncounted.
    if (gAcf.cueSheets > 0)
        --gAcf.cueSheets;
}

bool AcfVoiceLimitGroupExists(const char* name)
{
    const AcfTables* t = Ready();
    if (!t)
        return false;
    if (t->FindVoiceLimitGroup(name) != kAcfNone)
        return true;
    Kit::Report("E2013080822:Specified voice limit group name '%s' is not found.", name ? name : "");
    return false;
}

// Unlike AcfVoiceLimitGroupExists this one also reports a missing registration. The result is the
// row, or kAcfNone.
std::uint16_t AcfGetVoiceLimitGroupIndex(const char* name)
{
    const AcfTables* t = Ready("W2010110101:ACF file is not registered.");
    if (!t)
        return kAcfNone;
    const std::uint16_t row = t->FindVoiceLimitGroup(name);
    if (row == kAcfNone)
        Kit::Report("E2013013002:Specified voice limit group name '%s' is not found.", name ? name : "");
    return row;
}

std::uint16_t AcfGetCategoryIndexById(std::uint32_t id)
{
    const eState state = State();
    // With no ACF the ids 0 and 1 are their own indexes. With one registered they go through the
    // table like any other id.
    if (state == kNoModule || state == kEmpty) {
        // The two built-in categories.
        if (id == 0 || id == 1)
            return static_cast<std::uint16_t>(id);
        Kit::Report("W2010110104:ACF file is not registered.");
        return kAcfNone;
    }
    const AcfTables* t = Ready();
    if (!t)
        return kAcfNone;
    const std::uint16_t row = t->FindCategoryById(id);
    if (row == kAcfNone)
        Kit::Report("E2013013001:Specified category id '%d' is not found.", static_cast<int>(id));
    return row;
}

bool AcfCategoryMatches(std::uint32_t id, const char* name)
{
    const AcfTables* t = Ready();
    if (!t)
        return false;
    const std::uint16_t index = t->FindCategoryByName(name);
    AcfCategoryInfo info;
    // The name has to exist and its row has to carry the given id; a known name with a different
    // id counts as a mismatch and is reported.
    if (index != kAcfNone && t->CategoryInfo(index, &info) && info.id == id)
        return true;
    Kit::Report("W2013080811:Specified category('%s') informarion is different from ACF.", name ? name : "");
    return false;
}

bool AcfGetCategoryInfo(std::uint16_t index, AcfCategoryInfo* out)
{
    const AcfTables* t = Ready();
    if (!t)
        return false;
    criAtomEx_Lock();
    const bool ok = t->CategoryInfo(index, out);
    if (ok) {
        // The table gives the stored values; volume and cue limit are then replaced by those the
        // category's blocks evaluate to. The lock keeps the two reads together.
        const CategoryBlockValues values = criAtomExCategory_EvaluateAcfBlocks(*t, index);
        out->volume = values.volume;
        out->cueLimit = values.cueLimit;
    }
    criAtomEx_Unlock();
    return ok;
}

bool AcfAisacControlExists(const char* name)
{
    const AcfTables* t = Ready();
    if (!t)
        return false;
    if (t->FindAisacControl(name) != kAcfNone)
        return true;
    Kit::Report("W2013080813:Specified aisac control '%s' is not found.", name ? name : "");
    return false;
}

std::uint16_t AcfGetAisacControlId(const char* name)
{
    const AcfTables* t = Ready();
    return t ? t->FindAisacControl(name) : kAcfNone;
}

bool AcfGlobalAisacExists(const char* name)
{
    const AcfTables* t = Ready();
    if (!t)
        return false;
    if (t->FindGlobalAisac(name) != kAcfNone)
        return true;
    Kit::Report("W2013080812:Specified global aisac '%s' is not found.", name ? name : "");
    return false;
}

std::uint16_t AcfGetGlobalAisacIndex(const char* name)
{
    const AcfTables* t = Ready("W2010110103:ACF file is not registered.");
    if (!t)
        return kAcfNone;
    const std::uint16_t row = t->FindGlobalAisac(name);
    if (row == kAcfNone)
        Kit::Report("W2013080812:Specified global aisac '%s' is not found.", name ? name : "");
    return row;
}

AcfAisacRow AcfGetAisacByReference(std::uint16_t reference)
{
    const AcfTables* t = Ready();
    // Without readable tables the caller gets a default row, not an error.
    return t ? t->AisacByReference(reference) : AcfAisacRow{};
}

bool AcfGameVariableExistsById(std::uint32_t id)
{
    // The two states without an ACF carry different message numbers. A missing variable is no
    // error here and gives false silently.
    const AcfTables* t = Ready("E2013080813:ACF file is not registered.", "E2013080814:ACF file is not registered.");
    return t && t->FindGameVariableById(id) != kAcfNone;
}

bool AcfGameVariableExists(const char* name)
{
    const AcfTables* t = Ready("E2013080815:ACF file is not registered.", "E2013080816:ACF file is not registered.");
    return t && t->FindGameVariable(name) != kAcfNone;
}

float AcfGetGameVariableById(std::uint32_t id)
{
    const AcfTables* t = Ready("E2012092707:ACF file is not registered.", "E2012092708:ACF file is not registered.");
    if (!t)
        return -1.0f;
    const std::uint16_t row = t->FindGameVariableById(id);
    // -1 stands for failure, and the report tells a missing variable from a missing ACF.
    if (row == kAcfNone) {
        Kit::Report("E2012091300:Not exist game-varialbe 'ID:%d'", static_cast<int>(id));
        return -1.0f;
    }
    return t->GameVariableValue(row);
}

float AcfGetGameVariable(const char* name)
{
    const AcfTables* t = Ready("E2012092701:ACF file is not registered.", "E2012092702:ACF file is not registered.");
    if (!t)
        return -1.0f;
    const std::uint16_t row = t->FindGameVariable(name);
    if (row == kAcfNone) {
        Kit::Report("E2012091301:Not exist game-varialbe 'Name:%s'", name ? name : "");
        return -1.0f;
    }
    return t->GameVariableValue(row);
}

bool AcfSelectorExists(const char* name)
{
    const AcfTables* t = Ready();
    if (!t)
        return false;
    if (t->FindSelector(name) != kAcfNone)
        return true;
    Kit::Report("E2013080922:Specified selector '%s' is not found.", name ? name : "");
    return false;
}

bool AcfSelectorLabelExists(const char* selector, const char* label)
{
    const AcfTables* t = Ready();
    if (!t)
        return false;
    // Labels belong to a selector, so its row is found first; the same label under another
    // selector does not count.
    const std::uint16_t s = t->FindSelector(selector);
    if (s == kAcfNone) {
        Kit::Report("E2013080932:Specified selector '%s' is not found.", selector ? selector : "");
        return false;
    }
    if (t->FindSelectorLabel(s, label) == kAcfNone) {
        Kit::Report("E2013080933:Specified selector label '%s' is not found.", label ? label : "");
        return false;
    }
    return true;
}

void AcfGetSelectorLabelIndexes(const char* selector, const char* label, std::uint16_t* outSelector,
                                std::uint16_t* outLabel)
{
    std::uint16_t s = kAcfNone, l = kAcfNone;
    if (const AcfTables* t = Ready()) {
        s = t->FindSelector(selector);
        if (s == kAcfNone) {
            Kit::Report("E2013080942:Specified selector '%s' is not found.", selector ? selector : "");
        } else {
            l = t->FindSelectorLabel(s, label);
            if (l == kAcfNone) {
                Kit::Report("E2013080943:Specified selector label '%s' is not found.", label ? label : "");
                // An unknown label takes the selector back as well, so the caller gets either two
                // valid indexes or kAcfNone twice.
                s = kAcfNone;
            }
        }
    }
    // Either output may be null. One that is given is written in every case, also without an ACF,
    // when it receives kAcfNone.
    if (outSelector)
        *outSelector = s;
    if (outLabel)
        *outLabel = l;
}

std::uint16_t AcfGetSelectorRow(const char* name)
{
    const AcfTables* t = Ready();
    if (!t)
        return kAcfNone;
    const std::uint16_t row = t->FindSelector(name);
    if (row == kAcfNone)
        Kit::Report("E2013081350:Specified selector '%s' is not found.", name ? name : "");
    return row;
}

std::uint16_t AcfGetDspSettingIndex(const char* name)
{
    const AcfTables* t = Ready();
    return t ? t->FindDspSetting(name) : kAcfNone;
}

// Snapshots are looked up inside one setting, so the index from AcfGetDspSettingIndex comes first.
// A missing name is not reported here.
std::uint16_t AcfGetDspSnapshotIndex(std::uint16_t setting, const char* name)
{
    const AcfTables* t = Ready();
    return t ? t->FindDspSnapshot(setting, name) : kAcfNone;
}
