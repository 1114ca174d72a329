#pragma once
// The room message-area files ("msa" members) of the loaded rooms: four
// entries of room id, data, a flag and a work buffer (freed with the
// entry). The room message areas keep their rooms here.

#include "hw/thread/HwCriticalSection.h"

#include <cstddef>

struct cRoomContext;

class MsaTable {
public:
    static constexpr int kEntries = 4;
    static constexpr int kNone = -1;

    struct cEntry {
        int room = kNone;
        const void* data = nullptr;
        std::size_t size = 0;
        int flag = 0;
        void* buffer = nullptr;
    };

    MsaTable() { lock_.Init(); }

    // The room pack's first member of the extension into the first free
    // entry; nothing without one or with every entry in use.
    void StartRoom(const cRoomContext& room, const char* extension);
    // Clears the room's entry and frees its buffer; -1: the current area room.
    void ReleaseRoom(int room);
    void Reset();
    cEntry Find(int room) const;
    // Entry i (0-3) in slot order.
    cEntry Get(int i) const;
    // The room's work buffer (the old one is freed); 0 without an entry.
    int SetBuffer(int room, void* buffer);

private:
    mutable HwCriticalSection lock_;
    cEntry entries_[kEntries];
};

MsaTable& RoomMsaTable();
