#pragma once
// Three area slots shared by the rooms of one area (room id with the low hex
// digit cleared): each counts its rooms and keeps four words for the area's
// users, -1 while the slot is new or free. The room tables of the light
// list and of the room data files hold one each; their owners lock.

#include <cstdint>

class cRoomAreaSlots {
public:
    static constexpr int kSlots = 3;
    static constexpr int kWords = 4;
    static constexpr int kNone = -1;

    struct cSlot {
        int key = kNone;
        int count = 0;
        std::int32_t words[kWords] = {kNone, kNone, kNone, kNone};
    };

    static int KeyOf(int room) { return room & ~0xF; }

    void Reset()
    {
        for (cSlot& s : slots_)
            s = cSlot{};
    }
    // The slot of the room's area with its count raised (a new slot starts
    // with its words at -1); -1 when three other areas hold the slots.
    int Acquire(int room)
    {
        const int key = KeyOf(room);
        for (int i = 0; i < kSlots; ++i)
            if (slots_[i].key == key) {
                ++slots_[i].count;
                return i;
            }
        for (int i = 0; i < kSlots; ++i)
            if (slots_[i].key == kNone) {
                slots_[i] = cSlot{};
                slots_[i].key = key;
                slots_[i].count = 1;
                return i;
            }
        return kNone;
    }
    // One count less for the room's area; at 0 the slot is free again.
    void Drop(int room)
    {
        const int key = KeyOf(room);
        for (cSlot& s : slots_)
            if (s.key == key) {
                if (--s.count <= 0)
                    s = cSlot{};
                return;
            }
    }
    cSlot Get(int slot) const { return slot >= 0 && slot < kSlots ? slots_[slot] : cSlot{}; }
    int CountOf(int room) const
    {
        for (const cSlot& s : slots_)
            if (s.key == KeyOf(room))
                return s.count;
        return 0;
    }

private:
    cSlot slots_[kSlots];
};
