#pragma once
// Face group sets: which of the 256 collision groups of a mesh are present.
// Every collision mesh instance embeds one; ColGroupSets is the registry of
// those sets, keyed by owner object or by room, through which game code and
// room scripts switch groups and queries look them up.
//
// Groups 100-131 are the switch groups (switch n is group (n + 100) mod 256)
// and start off; every other group starts on; group 255 is always present.
// Group numbers are taken modulo 256. The bit words are atomic: game code
// switches groups while queries read them.

#include <atomic>
#include <cstdint>

struct ColGroupSet {
    static constexpr int kWords = 8;
    static constexpr int kFirstSwitch = 100;
    static constexpr int kSwitchCount = 32;

    const void* key;          // owner object; null for room meshes
    int room;                 // 0 for object meshes
    const ColGroupSet* parent; // the head part's set for later parts
    std::atomic<std::uint32_t> enabled[kWords];
    std::uint32_t debugSet[kWords]; // read only by the debug view

    // Key null, room 0, no parent, every group on but the switch groups.
    void Init();
    // The group's bit in this set alone.
    bool OwnEnabled(int group) const;
    // The group's bit in this set or any set along its parents.
    bool IsEnabled(int group) const;
    void Set(int group, bool on);
    void SetAll(bool on);
};

inline int SwitchGroup(int n) { return (n + ColGroupSet::kFirstSwitch) & 0xFF; }

class ColGroupSets {
public:
    static constexpr int kCapacity = 512;

    static void Startup();
    static void Shutdown();
    // A keyed set is added once per key, a room set once per effective room;
    // a full registry adds nothing.
    static void Add(ColGroupSet* set);
    // Takes a set out (its instance is being destroyed); clears the current
    // set when it is that one.
    static void Remove(const ColGroupSet* set);
    static int GetCount();

    static void SelectCurrent(int room);
    static const ColGroupSet* GetCurrent();
    static ColGroupSet* FindByKey(const void* object);
    static ColGroupSet* FindByRoom(int room);

    static void SetGroupBit(const void* object, int group);
    static void ClearGroupBit(const void* object, int group);
    static int IsGroupEnabled(const void* object, int group);
    static void EnableAllGroups(const void* object);
    static void DisableAllGroups(const void* object);

    static void SetRoomGroupBit(int room, int group);
    static void ClearRoomGroupBit(int room, int group);
    static int IsRoomGroupEnabled(int room, int group);
    static void EnableAllRoomGroups();
    static void DisableAllRoomGroups();

    static void SetGroupBitAll(int n);
    static void ClearGroupBitAll(int n);
    static void SetRoomSwitch(int room, int n);
    static void ClearRoomSwitch(int room, int n);
    static int IsSwitchOn(int n);
    static int IsRoomSwitchOn(int room, int n);
    static int IsCurrentGroupEnabled(int group);

    // The scene's current area room when there is one, else room.
    static int EffectiveRoom(int room);

    // The collision query mask word that room scripts set (0 at start-up);
    // ClearMaskBit clears bit n (1 << n).
    static void SetQueryMask(std::uint32_t mask);
    static void ClearMaskBit(int bit);
    static std::uint32_t QueryMask();
    // The room scripts' name of the query mask word.
    static void SetMaskWord(std::uint32_t value) { SetQueryMask(value); }
};
