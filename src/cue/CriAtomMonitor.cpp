/*
 * Turns runtime events into text log lines and big-endian packets, and keeps a registry of
 * announced objects for the attached monitor. The reporting and registry calls fetch the monitor
 * through one atomic pointer and do nothing without it. Log lines go straight to the monitor's
 * callback. Packet writers work out the full size first and then go through Send, which reserves,
 * fills and commits under the send buffer's lock, so a concurrent Drain sees whole packets. The
 * registry moves a fixed set of entries between a free and an active list under a second lock, and
 * the code here does not nest the two locks.
 */
#include "cue/CriAtomMonitor.h"

#include "cue/CriAtomEx.h"
#include "cue/CriAtomExConfig.h"
#include "file/archive/ByteLoad.h"
#include "platform/kit/Kit.h"
#include "platform/os/Thread.h"

#include <atomic>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

std::atomic<CriAtomMonitor*> gMonitor{nullptr};
constexpr std::uint8_t kFiller = 0xCC;
constexpr std::uint8_t kApiPacketVersion = 4;
// The name starts at byte 76 and one zero byte ends it, so an announcement takes 77 bytes plus the
// name's length.
constexpr std::size_t kAnnounceFixed = 77;
// Ends right after the 16 hash bytes that start at byte 32.
constexpr std::size_t kReleaseSize = 48;
constexpr std::size_t kSettingsSize = 44;


// Narrowed to 32 bits to fit the packet header's four-byte field and the log's %u.
std::uint32_t ThreadId() { return static_cast<std::uint32_t>(Platform::GetCurrentOsThreadId()); }

// Writes the two-byte row number, then the value in the width the parameter table gives for that
// row, and returns the next free byte. The widths must agree with MonitorParamSize: the
// reservation is made from those sums, so a wider write here would run past it.
std::uint8_t* WriteParam(std::uint8_t* p, const MonitorParam& param)
{
    ByteLoad::StoreBE(p, param.row, 2);
    p += 2;
    switch (MonitorParameter(param.row).type) {
    case kMonitorU8: ByteLoad::StoreBE(p, param.value, 1); return p + 1;
    case kMonitorU16: ByteLoad::StoreBE(p, param.value, 2); return p + 2;
    case kMonitorU32: case kMonitorF32: case kMonitorPointer: ByteLoad::StoreBE(p, param.value, 4); return p + 4;
    case kMonitorU64: ByteLoad::StoreBE(p, param.value, 8); return p + 8;
    case kMonitorString: {
        // The stored length counts the terminator: "abc" gives 4, an empty string 1, and a null
        // pointer 0 with no bytes after it.
        const std::size_t n = param.text ? std::strlen(param.text) + 1 : 0;
        ByteLoad::StoreBE(p, n, 2);
        if (n)
            std::memcpy(p + 2, param.text, n);
        return p + 2 + n;
    }
    // The field has a fixed width, so a null pointer still has to fill it, with zeros.
    case kMonitorRaw16:
        if (param.raw)
            std::memcpy(p, param.raw, 16);
        else
            std::memset(p, 0, 16);
        return p + 16;
    default: return p;
    }
}

// Sends one packet of the given size that write fills; a packet that does
// not fit is dropped with a warning.
template <typename Fill>
void Send(CriAtomMonitor& m, std::size_t size, Fill&& fill)
{
    // A monitor without a send buffer can still take log lines, so this is no error and gives no
    // warning.
    if (!m.sendBuffer)
        return;
    // Held from Reserve to Commit: Reserve does not advance the fill mark, so a second sender in
    // between would get the same address.
    std::lock_guard<std::mutex> guard(m.sendBuffer->Lock());
    std::uint8_t* at = m.sendBuffer->Reserve(size);
    if (!at) {
        Kit::Report("W2010111005:Not able to get a buffer for sending data.");
        return;
    }
    fill(at);
    m.sendBuffer->Commit(at, size);
}

// Valid because link is the first member of MonitorEntry.
MonitorEntry* EntryOf(CriListNode* node) { return reinterpret_cast<MonitorEntry*>(node); }

// Walks the active list only, so an entry on the free list is not found by its old id. The caller
// must hold registryLock.
MonitorEntry* FindById(CriAtomMonitor& m, std::int32_t id)
{
    for (CriListNode* n = m.active.head; n; n = n->next)
        if (EntryOf(n)->id == id)
            return EntryOf(n);
    return nullptr;
}

} // namespace

// Keeps the bit pattern instead of converting the number: 1.0f travels as 0x3F800000.
MonitorParam MonitorParam::Float(int row, float f)
{
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof(bits));
    return Int(row, bits);
}

// Counts the two row bytes plus the value: a 16-bit value takes 4 bytes, and the string "abc"
// takes 2 + 2 + 4 = 8. Any type added here needs the same width in WriteParam.
std::size_t MonitorParamSize(const MonitorParam& param)
{
    switch (MonitorParameter(param.row).type) {
    case kMonitorU8: return 3;
    case kMonitorU16: return 4;
    case kMonitorU32: case kMonitorF32: case kMonitorPointer: return 6;
    case kMonitorU64: return 10;
    case kMonitorString: return 4 + (param.text ? std::strlen(param.text) + 1 : 0);
    case kMonitorRaw16: return 18;
    default: return 2;
    }
}

// Takes no lock itself; the caller holds Lock() until it has committed. The subtraction cannot
// wrap, because Commit never lets used_ pass the buffer's size.
std::uint8_t* MonitorSendBuffer::Reserve(std::size_t size)
{
    if (!readyFirst_ || !readySecond_ || size > bytes_.size() - used_)
        return nullptr;
    return bytes_.data() + used_;
}

// Accepts just the address the last Reserve returned, which is the current end of the used bytes;
// any other address is ignored. Committing fewer bytes than were reserved leaves the rest for the
// next packet.
void MonitorSendBuffer::Commit(std::uint8_t* at, std::size_t written)
{
    if (at == bytes_.data() + used_ && written <= bytes_.size() - used_)
        used_ += written;
}

// Takes the lock itself, so it must not be called by a thread that already holds Lock(). The
// storage keeps its size; only the fill mark goes back to zero.
std::vector<std::uint8_t> MonitorSendBuffer::Drain()
{
    std::lock_guard<std::mutex> guard(lock_);
    std::vector<std::uint8_t> out(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(used_));
    used_ = 0;
    return out;
}

// With either flag clear Reserve fails and new packets are dropped, while bytes committed earlier
// can still be drained.
void MonitorSendBuffer::SetReady(bool first, bool second)
{
    std::lock_guard<std::mutex> guard(lock_);
    readyFirst_ = first;
    readySecond_ = second;
}

// Rebuilds the registry before publishing the pointer, so a thread that sees the monitor also sees
// its finished lists. Attaching the same monitor again forgets its entries and restarts the ids;
// passing null changes the pointer alone.
void MonitorAttach(CriAtomMonitor* monitor)
{
    if (monitor) {
        std::lock_guard<std::mutex> guard(monitor->registryLock);
        monitor->active = CriList{};
        monitor->free = CriList{};
        for (MonitorEntry& e : monitor->entries) {
            e = MonitorEntry{};
            CriList_PushBack(&monitor->free, &e.link);
        }
        monitor->nextId = 0;
    }
    gMonitor.store(monitor, std::memory_order_release);
}

// The acquire load pairs with the release store in MonitorAttach.
CriAtomMonitor* MonitorGet() { return gMonitor.load(std::memory_order_acquire); }

// Tests logMask but not enabled, which gates packets only. Text beyond 511 characters is cut, and
// the line is always terminated.
void MonitorLog(std::uint32_t category, const char* format, ...)
{
    CriAtomMonitor* m = MonitorGet();
    if (!m || !m->logCallback || !(m->logMask & category))
        return;
    // A buffer per call: lines come from the server thread and game threads.
    char line[kMonitorLogSize] = {};
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof(line), format, args);
    va_end(args);
    m->logCallback(m->logUser, line);
}

// The caller's arguments are formatted into a buffer of their own first, since a variadic list
// cannot be spliced into another format call. MonitorLog then adds the prefix and applies the
// length limit again to the joined line.
void MonitorLogApi(std::uint32_t category, int api, const char* restFormat, ...)
{
    CriAtomMonitor* m = MonitorGet();
    // The same test as in MonitorLog, made early to save the formatting when nobody listens.
    if (!m || !m->logCallback || !(m->logMask & category))
        return;
    char rest[kMonitorLogSize] = {};
    va_list args;
    va_start(args, restFormat);
    std::vsnprintf(rest, sizeof(rest), restFormat, args);
    va_end(args);
    const char* name = MonitorApiName(api);
    // An empty rest also drops its separator, so the line ends at the API name; an API number
    // without a name prints as "?".
    MonitorLog(category, "%s, %" PRIu64 ", %u, %s%s%s", MonitorParameter(1).name, criAtomEx_GetTimeMicro(),
               ThreadId(), name ? name : "?", rest[0] ? ", " : "", rest);
}

// Inputs: the category and kind, the API number, the parameters. Output:
// one packet in the send buffer: a 32-byte header, then each parameter as
// its row number and value; unused bytes stay 0xCC. Nothing without a
// monitor; category 2 goes out even when the masks would stop it.
void MonitorPacket(std::uint32_t category, std::uint8_t kind, int api, const MonitorParam* params, int count)
{
    CriAtomMonitor* m = MonitorGet();
    if (!m)
        return;
    if (category != kMonitorAlways && (!m->enabled || !(m->packetMask & category)))
        return;
    // The size goes into the packet's first four bytes and covers the header as well.
    std::size_t size = kPacketHeaderSize;
    for (int i = 0; i < count; ++i)
        size += MonitorParamSize(params[i]);
    // Taken before Send waits for the lock, so the stamp tells when the event was reported.
    // Packets from different threads may therefore lie in the buffer slightly out of time order.
    const std::uint64_t time = criAtomEx_GetTimeMicro();
    const std::uint32_t thread = ThreadId();
    Send(*m, size, [&](std::uint8_t* p) {
        // Bytes 18 to 23 and 28 to 31 of the header are not written below and keep this filler.
        std::memset(p, kFiller, size);
        ByteLoad::StoreBE(p, size, 4);
        ByteLoad::StoreBE(p + 4, kPacketTypeApi, 2);
        p[6] = kApiPacketVersion;
        p[7] = kind;
        ByteLoad::StoreBE(p + 8, time, 8);
        // API numbers are shifted by 2000 in the packet: kApiExConfig, 86, is sent as 2086.
        ByteLoad::StoreBE(p + 16, static_cast<std::uint16_t>(api + kPacketApiBase), 2);
        ByteLoad::StoreBE(p + 24, thread, 4);
        std::uint8_t* at = p + kPacketHeaderSize;
        for (int i = 0; i < count; ++i)
            at = WriteParam(at, params[i]);
    });
}

// The arguments must keep the order of the names in the format string. The two interface pointers
// and the context are reported only as set or not set; MonitorPacketConfig sends their values.
void MonitorLogConfig(const CriAtomExConfig& c)
{
    if (!MonitorGet())
        return;
    MonitorLogApi(kMonitorLibrary, kApiExConfig,
                  "thread_model, %s, server_frequency, %f, parameter_update_interval, %d, max_virtual_voices, %d, "
                  "max_voice_limit_groups, %d, max_categories, %d, categories_per_playback, %d, max_sequences, %d, "
                  "max_tracks, %d, max_track_items, %d, max_aisac_auto_modulations, %d, max_pitch, %f, "
                  "coordinate_system, %s, rng_if, %s, fs_config, %s, context, %s",
                  MonitorThreadModelName(c.thread_model), static_cast<double>(c.server_frequency),
                  c.parameter_update_interval, c.max_virtual_voices, c.max_voice_limit_groups, c.max_categories,
                  c.categories_per_playback, c.max_sequences, c.max_tracks, c.max_track_items,
                  c.max_aisac_auto_modulations, static_cast<double>(c.max_pitch),
                  MonitorCoordinateSystemName(c.coordinate_system), c.rng_if ? "USER" : "SYSTEM",
                  c.fs_config ? "With FS config" : "Without FS config", c.context ? "Context" : "Non");
}

void MonitorPacketConfig(const CriAtomExConfig& c)
{
    if (!MonitorGet())
        return;
    // Follows the order of the log line, which is why row 118 stands between 9 and 10. The casts
    // to 32 bits keep a negative setting from being sign-extended to 64: -1 is held as 0xFFFFFFFF.
    const MonitorParam params[] = {
        MonitorParam::Int(4, static_cast<std::uint32_t>(c.thread_model)), MonitorParam::Float(5, c.server_frequency),
        MonitorParam::Int(6, static_cast<std::uint32_t>(c.parameter_update_interval)),
        MonitorParam::Int(7, static_cast<std::uint32_t>(c.max_virtual_voices)),
        MonitorParam::Int(8, static_cast<std::uint32_t>(c.max_voice_limit_groups)),
        MonitorParam::Int(9, static_cast<std::uint32_t>(c.max_categories)),
        MonitorParam::Int(118, static_cast<std::uint32_t>(c.categories_per_playback)),
        MonitorParam::Int(10, static_cast<std::uint32_t>(c.max_sequences)),
        MonitorParam::Int(11, static_cast<std::uint32_t>(c.max_tracks)),
        MonitorParam::Int(12, static_cast<std::uint32_t>(c.max_track_items)),
        MonitorParam::Int(13, static_cast<std::uint32_t>(c.max_aisac_auto_modulations)),
        MonitorParam::Float(14, c.max_pitch), MonitorParam::Int(15, static_cast<std::uint32_t>(c.coordinate_system)),
        MonitorParam::Pointer(16, c.rng_if), MonitorParam::Pointer(17, c.fs_config), MonitorParam::Pointer(18, c.context),
    };
    MonitorPacket(kMonitorLibrary, kPacketConfiguration, kApiExConfig, params, sizeof(params) / sizeof(params[0]));
}

void MonitorLogConfig(const CriAtomExAsrConfig& c)
{
    if (!MonitorGet())
        return;
    MonitorLogApi(kMonitorLibrary, kApiExAsrConfig,
                  "server_frequency, %f, output_channels, %d, output_sampling_rate, %d, sound_renderer_type, %s",
                  static_cast<double>(c.server_frequency), c.output_channels, c.output_sampling_rate,
                  MonitorRendererName(c.sound_renderer_type));
}

void MonitorPacketConfig(const CriAtomExAsrConfig& c)
{
    if (!MonitorGet())
        return;
    // Row 5 is the same server frequency row the cue layer uses; rows 19 to 21 are shared with the
    // HCA-MX report.
    const MonitorParam params[] = {
        MonitorParam::Float(5, c.server_frequency),
        MonitorParam::Int(19, static_cast<std::uint32_t>(c.output_channels)),
        MonitorParam::Int(20, static_cast<std::uint32_t>(c.output_sampling_rate)),
        MonitorParam::Int(21, static_cast<std::uint32_t>(c.sound_renderer_type)),
    };
    MonitorPacket(kMonitorLibrary, kPacketConfiguration, kApiExAsrConfig, params, sizeof(params) / sizeof(params[0]));
}

void MonitorLogConfig(const CriAtomExHcaMxConfig& c)
{
    if (!MonitorGet())
        return;
    MonitorLogApi(kMonitorLibrary, kApiExHcaMxConfig,
                  "server_frequency, %f, num_mixers, %d, max_voices, %d, max_input_channels, %d, max_sampling_rate, "
                  "%d, output_channels, %d, output_sampling_rate, %d, sound_renderer_type, %s",
                  static_cast<double>(c.server_frequency), c.num_mixers, c.max_voices, c.max_input_channels,
                  c.max_sampling_rate, c.output_channels, c.output_sampling_rate,
                  MonitorRendererName(c.sound_renderer_type));
}

void MonitorPacketConfig(const CriAtomExHcaMxConfig& c)
{
    if (!MonitorGet())
        return;
    const MonitorParam params[] = {
        MonitorParam::Float(5, c.server_frequency), MonitorParam::Int(22, static_cast<std::uint32_t>(c.num_mixers)),
        MonitorParam::Int(23, static_cast<std::uint32_t>(c.max_voices)),
        MonitorParam::Int(24, static_cast<std::uint32_t>(c.max_input_channels)),
        MonitorParam::Int(25, static_cast<std::uint32_t>(c.max_sampling_rate)),
        MonitorParam::Int(19, static_cast<std::uint32_t>(c.output_channels)),
        MonitorParam::Int(20, static_cast<std::uint32_t>(c.output_sampling_rate)),
        MonitorParam::Int(21, static_cast<std::uint32_t>(c.sound_renderer_type)),
    };
    MonitorPacket(kMonitorLibrary, kPacketConfiguration, kApiExHcaMxConfig, params,
                  sizeof(params) / sizeof(params[0]));
}

// Takes the entry at the head of the free list and returns null when all 32 are in use. Duplicates
// are not looked for: adding the same data twice makes two entries, and MonitorRemoveEntry takes
// the older one first.
MonitorEntry* MonitorAddEntry(const void* object, std::uint32_t value, const void* data, int kind)
{
    CriAtomMonitor* m = MonitorGet();
    if (!m)
        return nullptr;
    std::lock_guard<std::mutex> guard(m->registryLock);
    CriListNode* node = m->free.head;
    if (!node)
        return nullptr;
    CriList_Remove(&m->free, node);
    MonitorEntry* e = EntryOf(node);
    // Clearing the entry would overwrite the link too, so it is set aside and put back.
    const CriListNode link = e->link;
    *e = MonitorEntry{};
    e->link = link;
    e->kind = kind;
    // Incremented before use, so the first id after an attach is 1, and a reused entry gets a new
    // id.
    e->id = ++m->nextId;
    e->object = object;
    e->data = data;
    e->value = value;
    CriList_PushBack(&m->active, &e->link);
    return e;
}

// Goes out whatever enabled, packetMask and connected say. Null hashes, blocks and names leave
// zeros in their place; a name "abc" makes 80 bytes, with the terminator at byte 79.
void MonitorAnnounce(const MonitorEntry* entry, std::uint32_t size, std::uint8_t target, const std::uint8_t* hash16,
                     const std::uint8_t* block16, const char* name)
{
    CriAtomMonitor* m = MonitorGet();
    if (!m)
        return;
    const std::size_t nameLength = name ? std::strlen(name) : 0;
    const std::size_t total = kAnnounceFixed + nameLength;
    Send(*m, total, [&](std::uint8_t* p) {
        std::memset(p, 0, total);
        ByteLoad::StoreBE(p, total, 4);
        ByteLoad::StoreBE(p + 4, kPacketTypeAnnounce, 2);
        // An announcement without an entry carries the id 0xFFFFFFFF.
        ByteLoad::StoreBE(p + 32, entry ? static_cast<std::uint32_t>(entry->id) : 0xFFFFFFFFu, 4);
        ByteLoad::StoreBE(p + 36, size, 4);
        p[40] = target;
        if (hash16)
            std::memcpy(p + 44, hash16, 16);
        if (block16)
            std::memcpy(p + 60, block16, 16);
        if (nameLength)
            std::memcpy(p + 76, name, nameLength);
    });
}

// Sends the packet only while connected, but in either case returns the id the next added entry
// would get, or 0 without a monitor. Another thread may take that id before the caller uses it.
std::int32_t MonitorSendRelease(std::int32_t id, const std::uint8_t* hash16)
{
    CriAtomMonitor* m = MonitorGet();
    if (!m)
        return 0;
    if (m->connected) {
        Send(*m, kReleaseSize, [&](std::uint8_t* p) {
            std::memset(p, 0, kReleaseSize);
            ByteLoad::StoreBE(p, kReleaseSize, 4);
            ByteLoad::StoreBE(p + 4, kPacketTypeRelease, 2);
            ByteLoad::StoreBE(p + 20, static_cast<std::uint32_t>(id), 4);
            if (hash16)
                std::memcpy(p + 32, hash16, 16);
        });
    }
    // Taken only after Send has let go of the buffer's lock.
    std::lock_guard<std::mutex> guard(m->registryLock);
    return m->nextId + 1;
}

void MonitorSendSettings(std::uint32_t size, std::uint8_t target, std::int32_t id)
{
    CriAtomMonitor* m = MonitorGet();
    if (!m)
        return;
    Send(*m, kSettingsSize, [&](std::uint8_t* p) {
        std::memset(p, 0, kSettingsSize);
        ByteLoad::StoreBE(p, kSettingsSize, 4);
        ByteLoad::StoreBE(p + 4, kPacketTypeSettings, 2);
        ByteLoad::StoreBE(p + 32, static_cast<std::uint32_t>(id), 4);
        ByteLoad::StoreBE(p + 36, size, 4);
        p[40] = target;
    });
}

// For an entry holding 7, a call with 9 returns 0 and changes no value. After MonitorAcknowledge
// the value is 0 and pending is set, so the next call stores 9 and returns 1; the one after that
// finds 9, clears pending and returns 0. An entry whose value is 0 without pending also gives 2.
int MonitorAnswer(std::int32_t id, std::uint32_t value)
{
    CriAtomMonitor* m = MonitorGet();
    if (!m)
        return 2;
    std::lock_guard<std::mutex> guard(m->registryLock);
    MonitorEntry* e = FindById(*m, id);
    if (!e)
        return 2;
    if (e->value != 0) {
        e->pending = false;
        return 0;
    }
    if (e->pending) {
        e->value = value;
        return 1;
    }
    return 2;
}

// Sets up the state in which MonitorAnswer returns 1; an unknown id is ignored.
void MonitorAcknowledge(std::int32_t id)
{
    CriAtomMonitor* m = MonitorGet();
    if (!m)
        return;
    std::lock_guard<std::mutex> guard(m->registryLock);
    if (MonitorEntry* e = FindById(*m, id)) {
        e->value = 0;
        e->pending = true;
    }
}

void MonitorSetFlag(std::int32_t id, bool value)
{
    CriAtomMonitor* m = MonitorGet();
    if (!m)
        return;
    std::lock_guard<std::mutex> guard(m->registryLock);
    if (MonitorEntry* e = FindById(*m, id))
        e->flag = value;
}

// Looks the entry up by its data pointer, not by its id, and does nothing when none matches.
void MonitorRemoveEntry(const void* data)
{
    CriAtomMonitor* m = MonitorGet();
    if (!m)
        return;
    MonitorEntry* found = nullptr;
    {
        std::lock_guard<std::mutex> guard(m->registryLock);
        for (CriListNode* n = m->active.head; n; n = n->next)
            if (EntryOf(n)->data == data) {
                found = EntryOf(n);
                break;
            }
        if (!found)
            return;
        // From here until the push below the entry is on neither list, so no lookup finds it and
        // MonitorAddEntry cannot hand it out. That lets its kind and id be read without the lock.
        CriList_Remove(&m->active, &found->link);
    }
    // The lock has to be released by now, because MonitorSendRelease takes it as well and
    // std::mutex is not recursive. Entries of the other kinds leave without a release packet.
    if (found->kind == kEntryCueSheetTyped)
        MonitorSendRelease(found->id, nullptr);
    std::lock_guard<std::mutex> guard(m->registryLock);
    // Added at the tail while new entries come from the head, so a freed entry is reused as late
    // as possible.
    CriList_PushBack(&m->free, &found->link);
}
