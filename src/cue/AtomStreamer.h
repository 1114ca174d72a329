#pragma once
// The players' streamer: reads a range of a file (a path, or a content of a
// binder) ahead of the player into a ring of packets. One read-ahead thread
// serves every streamer over a few loaders of the file library; the player
// takes filled packets in file order and gives each back when it has used
// it. Starting a new range drops what the previous one had read.

#include "file/archive/CriFsBinder.h"

#include <cstddef>
#include <cstdint>

class cAtomStreamer {
public:
    // Reader statuses.
    enum eStatus : int { kStopped = 0, kReading = 1, kFinished = 4, kError = 5 };
    enum eTake : int { kTakeData, kTakeWait, kTakeEnd, kTakeError };

    static constexpr std::size_t kPacketBytes = 16384;
    static constexpr int kPackets = 4;
    static constexpr std::size_t kMaxPath = 512;
    // Rate set at every player start.
    static constexpr std::int64_t kDefaultReadRate = 432000;

    static std::size_t WorkSize();
    // In work of WorkSize() bytes; null (with a message) when the file
    // library cannot give the reader its loaders.
    static cAtomStreamer* Create(void* work, std::size_t size);
    // Stops the streamer and waits for its read in flight.
    static void Destroy(cAtomStreamer* streamer);

    // Reads [offset, offset + length) of the file at path (through binder
    // when it holds the path); a negative length reads to the end.
    bool StartFile(CriFsBinderHn binder, const char* path, std::int64_t offset, std::int64_t length);
    // The same within the content id of binder.
    bool StartContent(CriFsBinderHn binder, std::int32_t id, std::int64_t offset, std::int64_t length);
    // Asynchronous: the status reaches kStopped once no read is in flight.
    void Stop();
    int Status() const;

    // The next filled packet (kTakeData), none yet (kTakeWait), the range is
    // read and taken (kTakeEnd), or the read failed (kTakeError).
    eTake Take(const std::uint8_t** data, std::size_t* size);
    // Gives the taken packet back; the reader refills the ring when it is
    // next woken.
    void Return();
    // Wakes the reader once for the packets given back (the players do at
    // the end of their server step, so that it reads between passes).
    static void WakeReader();

    void SetReadRate(std::int64_t rate);
    std::int64_t ReadRate() const;
    // The file the streamer reads (null when none is open).
    CriFsFileHn ContentHandle() const;
    // True while no read is wanted or in flight: the ring is full, or the
    // range is read, stopped or failed.
    bool Settled() const;

    struct cImpl;

private:
    cAtomStreamer() = default;
    cImpl* impl_ = nullptr;
};
