#pragma once
// The cue runtime's monitor connection: text log lines and encoded packets
// about what the runtime does, and the registry of cue sheets and settings
// announced to the authoring tool. Nothing is formatted or sent unless a
// monitor object is attached; the program attaches none.

#include "cue/CriList.h"

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

struct CriAtomExConfig;
struct CriAtomExAsrConfig;
struct CriAtomExHcaMxConfig;

// Report categories (a report is produced when its bit is in the mask).
enum eMonitorCategory : std::uint32_t {
    kMonitorPlayer = 1,
    kMonitorAlways = 2,
    kMonitorPlayback = 4,
    kMonitorLibrary = 8,
    kMonitorHandle = 16,
    kMonitorCancel = 32,
    kMonitorCategoryCount = 128,
};

// Packet kinds (byte 7 of an API or event packet).
enum eMonitorPacketKind : std::uint8_t {
    kPacketPlayerOperation = 1,
    kPacketPlaybackEvent = 3,
    kPacketConfiguration = 4,
    kPacketHandle = 5,
    kPacketCancellation = 6,
    kPacketCategory = 8,
};

constexpr std::uint16_t kPacketTypeApi = 0x001F;
constexpr std::uint16_t kPacketTypeAnnounce = 0x0049;
constexpr std::uint16_t kPacketTypeRelease = 0x004F;
constexpr std::uint16_t kPacketTypeSettings = 0x0057;
constexpr std::size_t kPacketHeaderSize = 32;
constexpr std::uint16_t kPacketApiBase = 2000;
constexpr std::size_t kMonitorLogSize = 512;

// Value types of the parameter table.
enum eMonitorValueType : std::uint8_t {
    kMonitorU8 = 0, kMonitorU16 = 1, kMonitorU32 = 2, kMonitorU64 = 3, kMonitorF32 = 4,
    kMonitorString = 5, kMonitorPointer = 6, kMonitorRaw16 = 7, kMonitorNoValue = 8,
};

struct MonitorParameterRow {
    const char* name;
    std::uint8_t type;
};
constexpr int kMonitorParameterCount = 126;
const MonitorParameterRow& MonitorParameter(int row);
// Row of a parameter by name; -1 when absent.
int MonitorParameterRowOf(const char* name);

// API numbers 0-122 and their names; null beyond.
constexpr int kMonitorApiCount = 123;
const char* MonitorApiName(int api);
enum eMonitorApi : int {
    kApiExInitialize = 0, kApiExFinalize = 1, kApiExAsrInitialize = 2, kApiExAsrFinalize = 3,
    kApiExHcaMxInitialize = 4, kApiExHcaMxFinalize = 5, kApiExRegisterAcfFile = 38, kApiExUnregisterAcf = 40,
    kApiExPlayerStart = 47, kApiError = 59, kApiExConfig = 86, kApiExAsrConfig = 87, kApiExHcaMxConfig = 88,
    kApiEx3dSourceDestroy = 31, kApiEx3dListenerDestroy = 33, kApiExPlayerAttachFader = 34,
    kApiExPlayerDetachFader = 35, kApiExCategoryCancelCuePlayback = 116, kApiCancelPlaybackByProbability = 119,
    kApiExCategoryIncrementNumPlaybackCues = 122, kApiExAcbLoadAcbData = 41, kApiExAcbLoadAcbFile = 43,
    kApiExAcbRelease = 45, kApiExAcbReleaseAll = 46, kApiSoundPlayerStart = 62, kApiPlayerPoolPlayerInfo = 113,
    kApiPlayerPoolReleasePlayer = 114,
    kApiSoundPlayerAllocateElement = 115, kApiExPlayerCreate = 24, kApiExPlayerDestroy = 25,
    kApiExPlayerPrepare = 48, kApiExPlayerStop = 49, kApiExPlayerStopWithoutReleaseTime = 50,
    kApiExPlaybackStop = 51, kApiExPlaybackStopWithoutReleaseTime = 52, kApiExPlayerPause = 53,
    kApiExPlayerResume = 54, kApiExPlaybackInfoAllocateInfo = 57, kApiExPlaybackInfoFreeInfo = 58,
    kApiExPlaybackInfoAddSound = 60, kApiExPlaybackSoundFreeSound = 61, kApiSoundPlayerSetWaveId = 66,
    kApiExPlayerSetCueId = 70, kApiExPlayerHn = 80, kApiExPlaybackId = 85, kApiExPlayerConfig = 98,
    kApiExCueStopByLimit = 117, kApiExCueCancelCuePlayback = 118, kApiCancelPlaybackByCueTypeRandom = 120,
    kApiCancelPlaybackByCueTypeSwitch = 121,
};
const char* MonitorThreadModelName(int model);
const char* MonitorCoordinateSystemName(int system);
const char* MonitorRendererName(int type);
const char* MonitorAllocationMethodName(int method);
const char* MonitorParameterTypeName(int type);
const char* MonitorResumeModeName(int mode);

// One parameter of a packet: its row and value (by the row's type).
struct MonitorParam {
    std::uint16_t row = 0;
    std::uint64_t value = 0;
    const char* text = nullptr;
    const std::uint8_t* raw = nullptr;

    static MonitorParam Int(int row, std::uint64_t v) { return {static_cast<std::uint16_t>(row), v, nullptr, nullptr}; }
    static MonitorParam Float(int row, float f);
    static MonitorParam Pointer(int row, const void* p)
    {
        return {static_cast<std::uint16_t>(row), reinterpret_cast<std::uintptr_t>(p), nullptr, nullptr};
    }
    static MonitorParam Text(int row, const char* s) { return {static_cast<std::uint16_t>(row), 0, s, nullptr}; }
    static MonitorParam Raw(int row, const std::uint8_t* bytes16)
    {
        return {static_cast<std::uint16_t>(row), 0, nullptr, bytes16};
    }
};
// Bytes a parameter takes in a packet.
std::size_t MonitorParamSize(const MonitorParam& param);

// The transport's send buffer: packets are reserved in one piece, written
// and committed; the transport drains what was committed.
class MonitorSendBuffer {
public:
    explicit MonitorSendBuffer(std::size_t capacity) : bytes_(capacity) {}
    // Null when the bytes do not fit in one piece or a ready flag is clear.
    std::uint8_t* Reserve(std::size_t size);
    // Keeps written bytes of the reservation and gives the rest back.
    void Commit(std::uint8_t* at, std::size_t written);
    // Hands over everything committed and empties the buffer.
    std::vector<std::uint8_t> Drain();
    void SetReady(bool first, bool second);
    std::mutex& Lock() { return lock_; }

private:
    std::mutex lock_;
    std::vector<std::uint8_t> bytes_;
    std::size_t used_ = 0;
    bool readyFirst_ = true, readySecond_ = true;
};

// An entry of the registry of announced cue sheets and settings.
enum eMonitorEntryKind : int { kEntryCueSheetTyped = 14, kEntrySettings = 15, kEntryCueSheet = 20 };
struct MonitorEntry {
    CriListNode link;  // first: the entry is found from its node
    int kind = 0;
    std::int32_t id = 0;
    const void* object = nullptr;
    const void* data = nullptr;
    std::uint32_t value = 0;
    bool pending = false;
    bool flag = false;
};

using MonitorLogCallback = void (*)(void* user, const char* line);

struct CriAtomMonitor {
    static constexpr int kEntries = 32;

    bool enabled = true;
    std::uint32_t packetMask = 0xFFFFFFFFu;
    std::uint32_t logMask = 0xFFFFFFFFu;
    MonitorLogCallback logCallback = nullptr;
    void* logUser = nullptr;
    bool connected = false;
    MonitorSendBuffer* sendBuffer = nullptr;
    bool settingsSent = false;

    // The registry, under its own lock.
    std::mutex registryLock;
    CriList active, free;
    MonitorEntry entries[kEntries];
    std::int32_t nextId = 0;
};

// Attaches a monitor (null detaches); the registry is set up on attach.
void MonitorAttach(CriAtomMonitor* monitor);
CriAtomMonitor* MonitorGet();

// The log line: formatted into kMonitorLogSize characters and handed to
// the log callback when the category is in the log mask.
void MonitorLog(std::uint32_t category, const char* format, ...) __attribute__((format(printf, 2, 3)));
// "#CRIATOM, time, thread, API" followed by the rest.
void MonitorLogApi(std::uint32_t category, int api, const char* restFormat, ...)
    __attribute__((format(printf, 3, 4)));
// An API or event packet (type 0x001F) with its parameters.
void MonitorPacket(std::uint32_t category, std::uint8_t kind, int api, const MonitorParam* params, int count);

// Configuration reports of the cue layer (86), ASR (87) and HCA-MX (88).
// The log line and the packet of each report, apart: a monitor may take
// either.
void MonitorLogConfig(const CriAtomExConfig& config);
void MonitorLogConfig(const CriAtomExAsrConfig& config);
void MonitorLogConfig(const CriAtomExHcaMxConfig& config);
void MonitorPacketConfig(const CriAtomExConfig& config);
void MonitorPacketConfig(const CriAtomExAsrConfig& config);
void MonitorPacketConfig(const CriAtomExHcaMxConfig& config);

// Registry.
MonitorEntry* MonitorAddEntry(const void* object, std::uint32_t value, const void* data, int kind);
void MonitorAnnounce(const MonitorEntry* entry, std::uint32_t size, std::uint8_t target, const std::uint8_t* hash16,
                     const std::uint8_t* block16, const char* name);
std::int32_t MonitorSendRelease(std::int32_t id, const std::uint8_t* hash16);
void MonitorSendSettings(std::uint32_t size, std::uint8_t target, std::int32_t id);
// 0 while the entry holds its value, 1 once the transport cleared it (the
// value is stored back), 2 for no such entry.
int MonitorAnswer(std::int32_t id, std::uint32_t value);
void MonitorSetFlag(std::int32_t id, bool value);
// The transport's side of an answer: clears the value, raises pending.
void MonitorAcknowledge(std::int32_t id);
void MonitorRemoveEntry(const void* data);
