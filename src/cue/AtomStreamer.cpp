/*
 * Reads file ranges ahead of their users into small rings of packets, all on one shared thread.
 * Starting or stopping a range only posts a request under the reader's lock and wakes that thread.
 * Each round of the thread first collects finished loads and then lets every streamer act on its
 * request or begin its next read. A streamer has at most one read in flight, so packets fill in
 * file order, and a generation number tells a late result from a wanted one. The thread and its
 * loaders live from the first streamer's creation to the last one's destruction.
 */
#include "cue/AtomStreamer.h"

#include "cue/CueWork.h"

#include "file/archive/CriFs.h"
#include "file/archive/CriFsDevice.h"
#include "file/archive/CriFsLoader.h"
#include "platform/kit/Kit.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

struct cAtomStreamer::cImpl {
    enum eKind { kPath, kContent };

    // The range asked for, taken by the reader thread.
    bool pending = false, stopRequest = false;
    eKind kind = kPath;
    CriFsBinderHn binder = nullptr;
    std::int32_t id = -1;
    char path[kMaxPath] = {};
    std::int64_t offset = 0, length = -1;

    // The range being read: absolute positions in the open file.
    CriFsFileHn file = nullptr;
    const CriFsIoInterface* io = nullptr;
    bool ownsFile = false;
    char filePath[kMaxPath] = {};
    // The next read starts at next. It moves on only when a load has completed, by the bytes
    // really delivered.
    std::int64_t next = 0, end = 0;

    // Ring of packets: count filled ones from head, the first of them
    // possibly taken by the player.
    std::uint8_t* buffers[kPackets] = {};
    std::size_t sizes[kPackets] = {};
    // A taken packet stays at head and still counts as filled until it is given back, so the
    // reader does not refill it while the range lasts.
    int head = 0, count = 0, taken = -1;
    // Index of the loader slot reading for this streamer, or -1. While it is set, the file must
    // stay open and the buffers must stay in place.
    int slot = -1;
    std::uint32_t generation = 0;
    int status = kStopped;
    std::int64_t rate = kDefaultReadRate;
};

namespace {

using cImpl = cAtomStreamer::cImpl;
constexpr int kLoaders = 4;

// One loader and the read it is doing. A null owner marks it free; the generation is the owner's
// at the start of the read, compared again on completion.
struct cLoaderSlot {
    CriFsLoaderHn loader = nullptr;
    cImpl* owner = nullptr;
    int packet = 0;
    std::uint32_t generation = 0;
    std::int64_t asked = 0;
};

// The reader: every streamer's state is guarded by lock; users and the
// thread's life by life.
struct cReader {
    // Serve takes lock but never life, so RemoveUser can stop the thread while holding life. Do
    // not hold lock when calling RemoveUser.
    std::mutex lock;
    std::vector<cImpl*> streamers;
    cLoaderSlot slots[kLoaders];
    std::size_t turn = 0;
    std::mutex life;
    int users = 0;
    Kit::cThread thread;
};

cReader& Reader()
{
    static cReader reader;
    return reader;
}

// Closes only a file opened here; a handle that came from a binder is just forgotten. Repeated
// calls do nothing, as the first clears the handle.
void CloseFile(cImpl& s)
{
    if (s.file && s.ownsFile && s.io)
        s.io->close(s.file);
    s.file = nullptr;
    s.io = nullptr;
    s.ownsFile = false;
}

// Leaves head where it is, since ring positions are relative to it. Clearing taken turns a late
// Return for the old range into a no-op, which keeps count from going below zero.
void Drop(cImpl& s)
{
    s.count = 0;
    s.taken = -1;
}

// Finds the range's file: a binder's entry, else a file of the devices.
void Open(cImpl& s)
{
    Drop(s);
    // Set first, so that each early return below leaves the streamer failed; only the end of the
    // function changes it to reading.
    s.status = cAtomStreamer::kError;
    CriFsBinderFileInfo info{};
    int found = 0;
    if (s.binder) {
        if (s.kind == cImpl::kContent)
            criFsBinder_FindById(s.binder, s.id, &info, &found);
        else
            criFsBinder_Find(s.binder, s.path, &info, &found);
    }
    std::int64_t base = 0, limit = 0;
    if (found) {
        // Compressed entries cannot be read in parts.
        if (!info.fileHandle || !info.path || info.readSize != info.extractSize || info.readSize < 0 ||
            std::strlen(info.path) >= sizeof s.filePath)
            return;
        std::strcpy(s.filePath, info.path);
        // ownsFile stays false here, because the handle belongs to the binder's side and CloseFile
        // must not close it.
        s.file = info.fileHandle;
        base = info.offset;
        limit = info.readSize;
    } else {
        if (s.kind == cImpl::kContent)
            return;
        cCriFsDevice* device = criFsDevice_Select(s.path);
        const CriFsIoInterface* io = device ? device->Io() : nullptr;
        CriFsFileHn file = nullptr;
        if (!io || io->open(s.path, kOpenExisting, kAccessRead, &file) != 0 || !file)
            return;
        s.file = file;
        s.io = io;
        s.ownsFile = true;
        if (io->getFileSize(file, &limit) != 0 || limit < 0) {
            CloseFile(s);
            return;
        }
        std::strcpy(s.filePath, s.path);
    }
    // The request is clamped to the entry. With base 2048, limit 1000, offset 100 and length 5000,
    // from is 100, rest is 900, and the range becomes 2148 to 3048. An offset past the end gives
    // an empty range, which finishes without a packet.
    const std::int64_t from = std::clamp<std::int64_t>(s.offset, 0, limit);
    const std::int64_t rest = limit - from;
    s.next = base + from;
    s.end = s.next + (s.length < 0 ? rest : std::min(s.length, rest));
    s.status = cAtomStreamer::kReading;
}

// Takes the streamer's requests and starts its next read. True while it
// needs the thread again.
bool Service(cReader& r, cImpl& s)
{
    if (s.stopRequest || s.pending) {
        // The old read still writes into a ring buffer, so the request stays posted and is carried
        // out in a later round, once Poll has released the slot.
        if (s.slot >= 0) {
            criFsLoader_Stop(r.slots[s.slot].loader);
            return true;
        }
        CloseFile(s);
        Drop(s);
        if (s.stopRequest) {
            s.stopRequest = false;
            s.status = cAtomStreamer::kStopped;
        }
        if (s.pending) {
            s.pending = false;
            Open(s);
        }
    }
    if (s.slot >= 0)
        return true;
    if (s.status != cAtomStreamer::kReading)
        return false;
    // Finished means read, not consumed: filled packets remain in the ring and Take hands them out
    // before it reports the end. A range of 40000 bytes gives packets of 16384, 16384 and 7232
    // bytes, then arrives here.
    if (s.next >= s.end) {
        s.status = cAtomStreamer::kFinished;
        CloseFile(s);
        return false;
    }
    // A full ring does not keep the thread running; after Return, a wake is needed to resume
    // reading.
    if (s.count >= cAtomStreamer::kPackets)
        return false;
    int free = -1;
    for (int i = 0; i < kLoaders && free < 0; ++i)
        if (r.slots[i].loader && !r.slots[i].owner)
            free = i;
    // All loaders are busy with other streamers, so ask for another round to try again.
    if (free < 0)
        return true;
    cLoaderSlot& slot = r.slots[free];
    // First free packet after the filled ones: head 3 and count 2 give 5 % 4 = 1. A Return during
    // the read raises head and lowers count by one, so the sum still points at the same packet.
    const int packet = (s.head + s.count) % cAtomStreamer::kPackets;
    const std::int64_t n = std::min<std::int64_t>(std::int64_t(cAtomStreamer::kPacketBytes), s.end - s.next);
    if (criFsLoader_LoadWithHandle(slot.loader, s.file, s.filePath, s.next, n, s.buffers[packet],
                                   std::int64_t(cAtomStreamer::kPacketBytes)) != 0) {
        s.status = cAtomStreamer::kError;
        CloseFile(s);
        return false;
    }
    slot.owner = &s;
    slot.packet = packet;
    slot.generation = s.generation;
    slot.asked = n;
    s.slot = free;
    return true;
}

// Posts the packets of finished reads; a read of a range given up is dropped.
void Poll(cReader& r)
{
    for (cLoaderSlot& slot : r.slots) {
        if (!slot.owner)
            continue;
        int status = kLoaderLoading;
        criFsLoader_GetStatus(slot.loader, &status);
        if (status == kLoaderLoading)
            continue;
        cImpl& s = *slot.owner;
        // A new request or a stop raises the generation, so a load begun before it fails this
        // test. Its bytes are then not counted, but its slot is still released below.
        const bool current = slot.generation == s.generation && !s.pending && !s.stopRequest;
        if (current && status == kLoaderComplete) {
            std::int64_t n = 0;
            criFsLoader_GetLoadSize(slot.loader, &n);
            // A load of zero bytes posts no packet; being shorter than asked, it ends the range.
            n = std::clamp<std::int64_t>(n, 0, slot.asked);
            if (n > 0) {
                s.sizes[slot.packet] = static_cast<std::size_t>(n);
                ++s.count;
                s.next += n;
            }
            // A short read is the end of the file.
            if (n < slot.asked)
                s.end = s.next;
        } else if (current) {
            s.status = cAtomStreamer::kError;
            CloseFile(s);
        }
        s.slot = -1;
        slot.owner = nullptr;
    }
}

// The read-ahead thread: runs while any read is wanted or in flight. On
// unthreaded devices it steps the file system itself.
void Serve(void*)
{
    cReader& r = Reader();
    for (;;) {
        bool again = false;
        {
            std::lock_guard<std::mutex> guard(r.lock);
            Poll(r);
            const std::size_t n = r.streamers.size();
            // Service stands left of the || so that it runs for every streamer, even when again is
            // already true. The starting streamer shifts each round, so the same one does not
            // always get first pick of the loaders: with n = 3 and turn = 4 the order is 1, 2, 0.
            for (std::size_t k = 0; k < n; ++k)
                again = Service(r, *r.streamers[(r.turn + k) % n]) || again;
            ++r.turn;
        }
        if (!again)
            return;
        if (!criFsDevice_Threaded())
            criFs_ExecuteServer();
        Kit::Sleep1ms();
    }
}

// The first user creates the loaders and starts the thread. One loader is enough to go on; slots
// without one are skipped when a read is started.
bool AddUser()
{
    cReader& r = Reader();
    std::lock_guard<std::mutex> guard(r.life);
    if (r.users == 0) {
        int made = 0;
        for (cLoaderSlot& slot : r.slots) {
            slot = cLoaderSlot{};
            if (criFsLoader_CreateInternal(&slot.loader) == 0)
                ++made;
            else
                slot.loader = nullptr;
        }
        if (made == 0 || !r.thread.Start("AtomStreamer", Serve, nullptr)) {
            for (cLoaderSlot& slot : r.slots)
                if (slot.loader)
                    criFsLoader_Destroy(slot.loader);
            return false;
        }
    }
    ++r.users;
    return true;
}

void RemoveUser()
{
    cReader& r = Reader();
    std::lock_guard<std::mutex> guard(r.life);
    if (--r.users > 0)
        return;
    // The thread goes first, because its rounds use the loaders destroyed below.
    r.thread.Stop();
    // A file system already finished has destroyed its loaders itself.
    const bool loaders = criFsLoader_IsInitialized();
    for (cLoaderSlot& slot : r.slots) {
        if (slot.loader && loaders)
            criFsLoader_Destroy(slot.loader);
        slot = cLoaderSlot{};
    }
}

std::size_t ImplOffset() { return CueWorkRound(sizeof(cAtomStreamer)); }
std::size_t BufferOffset() { return ImplOffset() + CueWorkRound(sizeof(cImpl)); }

} // namespace

// The extra alignment covers moving an unaligned work address up. If the alignment were 32,
// address 100 would become 131 / 32 * 32 = 128.
std::size_t cAtomStreamer::WorkSize() { return BufferOffset() + kPackets * kPacketBytes + kCueWorkAlignment; }

cAtomStreamer* cAtomStreamer::Create(void* work, std::size_t size)
{
    // AddUser comes last in the chain, so a call refused by the earlier tests has not raised the
    // user count and has nothing to undo.
    if (!work || size < WorkSize() || !criFs_IsInitialized() || !AddUser()) {
        Kit::Report("E2009011933:Failed to create streamer.");
        return nullptr;
    }
    auto* base = reinterpret_cast<std::uint8_t*>(
        (reinterpret_cast<std::uintptr_t>(work) + kCueWorkAlignment - 1) / kCueWorkAlignment * kCueWorkAlignment);
    auto* streamer = new (base) cAtomStreamer;
    streamer->impl_ = new (base + ImplOffset()) cImpl;
    for (int i = 0; i < kPackets; ++i)
        streamer->impl_->buffers[i] = base + BufferOffset() + std::size_t(i) * kPacketBytes;
    cReader& r = Reader();
    std::lock_guard<std::mutex> guard(r.lock);
    // Listed only after its buffers are set, since the thread may service it as soon as the lock
    // is released.
    r.streamers.push_back(streamer->impl_);
    return streamer;
}

// Blocks until no load writes into the work memory. The record leaves the list under the lock, so
// the thread cannot reach it afterwards, and only then is it destroyed.
void cAtomStreamer::Destroy(cAtomStreamer* streamer)
{
    if (!streamer)
        return;
    cReader& r = Reader();
    cImpl* s = streamer->impl_;
    for (;;) {
        {
            std::lock_guard<std::mutex> guard(r.lock);
            s->pending = false;
            if (s->slot < 0) {
                CloseFile(*s);
                r.streamers.erase(std::remove(r.streamers.begin(), r.streamers.end(), s), r.streamers.end());
                break;
            }
            s->stopRequest = true;
        }
        r.thread.Wake();
        Kit::Sleep1ms();
    }
    s->~cImpl();
    streamer->~cAtomStreamer();
    RemoveUser();
}

namespace {

// The path is copied, so the caller's string may go away after the call; with its terminator it
// must fit kMaxPath, which allows 511 characters.
bool Request(cImpl& s, cImpl::eKind kind, CriFsBinderHn binder, const char* path, std::int32_t id,
             std::int64_t offset, std::int64_t length)
{
    if (kind == cImpl::kPath && (!path || std::strlen(path) >= sizeof s.path))
        return false;
    cReader& r = Reader();
    {
        std::lock_guard<std::mutex> guard(r.lock);
        s.kind = kind;
        s.binder = binder;
        s.id = id;
        if (path)
            std::strcpy(s.path, path);
        s.offset = offset;
        s.length = length;
        s.pending = true;
        // A new range replaces a stop still waiting. The pending flag alone makes Service end the
        // old read first.
        s.stopRequest = false;
        ++s.generation;
        Drop(s);
        // Set at once, so that Status does not show the previous range's end or error before the
        // thread has opened the new file.
        s.status = cAtomStreamer::kReading;
    }
    r.thread.Wake();
    return true;
}

} // namespace

bool cAtomStreamer::StartFile(CriFsBinderHn binder, const char* path, std::int64_t offset, std::int64_t length)
{
    return Request(*impl_, cImpl::kPath, binder, path, -1, offset, length);
}

bool cAtomStreamer::StartContent(CriFsBinderHn binder, std::int32_t id, std::int64_t offset, std::int64_t length)
{
    if (!binder || id < 0)
        return false;
    return Request(*impl_, cImpl::kContent, binder, nullptr, id, offset, length);
}

// With no read in flight the stop is complete on return. Otherwise the thread finishes it, and
// until then Take answers kTakeWait.
void cAtomStreamer::Stop()
{
    cReader& r = Reader();
    {
        std::lock_guard<std::mutex> guard(r.lock);
        cImpl& s = *impl_;
        s.pending = false;
        ++s.generation;
        Drop(s);
        if (s.slot >= 0) {
            s.stopRequest = true;
        } else {
            CloseFile(s);
            s.stopRequest = false;
            s.status = kStopped;
            return;
        }
    }
    r.thread.Wake();
}

int cAtomStreamer::Status() const
{
    std::lock_guard<std::mutex> guard(Reader().lock);
    return impl_->status;
}

cAtomStreamer::eTake cAtomStreamer::Take(const std::uint8_t** data, std::size_t* size)
{
    std::lock_guard<std::mutex> guard(Reader().lock);
    cImpl& s = *impl_;
    if (s.pending || s.stopRequest)
        return kTakeWait;
    // Tested before the ring, so packets filled before a failed read are no longer handed out.
    if (s.status == kError)
        return kTakeError;
    if (s.count > 0) {
        // Nothing is removed here: a second Take without a Return gives the same packet again.
        s.taken = s.head;
        *data = s.buffers[s.head];
        *size = s.sizes[s.head];
        return kTakeData;
    }
    return s.status == kReading ? kTakeWait : kTakeEnd;
}

void cAtomStreamer::Return()
{
    std::lock_guard<std::mutex> guard(Reader().lock);
    cImpl& s = *impl_;
    if (s.taken < 0)
        return;
    s.head = (s.head + 1) % kPackets;
    --s.count;
    s.taken = -1;
}

void cAtomStreamer::WakeReader() { Reader().thread.Wake(); }

void cAtomStreamer::SetReadRate(std::int64_t rate)
{
    std::lock_guard<std::mutex> guard(Reader().lock);
    impl_->rate = rate;
}

std::int64_t cAtomStreamer::ReadRate() const
{
    std::lock_guard<std::mutex> guard(Reader().lock);
    return impl_->rate;
}

// The handle is null again once the range has been read to its end, even if packets still wait in
// the ring.
CriFsFileHn cAtomStreamer::ContentHandle() const
{
    std::lock_guard<std::mutex> guard(Reader().lock);
    return impl_->file;
}

bool cAtomStreamer::Settled() const
{
    std::lock_guard<std::mutex> guard(Reader().lock);
    const cImpl& s = *impl_;
    if (s.pending || s.stopRequest || s.slot >= 0)
        return false;
    // The last test covers the moment when the final packet has arrived but Service has not yet
    // marked the range finished.
    return s.status != kReading || s.count >= kPackets || s.next >= s.end;
}
