#pragma once
// A few objects that keep appearing at the ends of a room's routes: one
// group of a static definition {room, object ids, route triples}, whose
// files it requests while wanted, and whose objects it spawns a slot per
// triple after a random wait once every file is loaded. The room script
// steps it once per frame.

#include "obj/cObjRef.h"

#include <cstdint>

class RouteSpawnGroup {
public:
    static constexpr int kSlots = 16;
    static constexpr int kDefinitions = 8;
    static constexpr std::uint32_t kWanted = 0x1;
    static constexpr std::uint32_t kRequested = 0x2;
    static constexpr std::uint32_t kMayBeReady = 0x4;
    static constexpr std::uint32_t kReady = 0x8;
    static constexpr std::uint32_t kSuspended = 0x10;
    static constexpr std::uint32_t kSetUp = 0x80000000;
    static constexpr int kWaitBase = 60;
    static constexpr int kWaitSpread = 300;

    // Up to three route numbers of the room (0 = none); {-1, ...} ends a
    // list.
    struct cTriple {
        std::int32_t route[3];
    };
    struct cDefinition {
        std::int32_t room;
        const std::int32_t* ids; // ended by -1
        const cTriple* triples;
    };
    // Tests: other definitions (null: the built-in eight).
    static void SetDefinitions(const cDefinition* definitions);

    RouteSpawnGroup() = default;
    RouteSpawnGroup(const RouteSpawnGroup&) = delete;
    RouteSpawnGroup& operator=(const RouteSpawnGroup&) = delete;
    ~RouteSpawnGroup() { Release(); }

    // Takes definition `group` (0-7); a group outside them holds nothing.
    void Init(int group);
    void SetFlag(std::uint32_t bits) { flags_ |= bits; }
    void ClearFlag(std::uint32_t bits) { flags_ &= ~bits; }
    bool TestFlag(std::uint32_t bits) const { return (flags_ & bits) != 0; }
    void SetWanted(int on) { on != 0 ? SetFlag(kWanted) : ClearFlag(kWanted); }
    void SetMayBeReady(int on) { on != 0 ? SetFlag(kMayBeReady) : ClearFlag(kMayBeReady); }
    // The ambient spawner's names of the two switches.
    void SetLoad(int on) { SetWanted(on); }
    void SetActive(int on) { SetMayBeReady(on); }
    void RequestFiles();
    void ReleaseFiles();
    void SyncFiles();
    void UpdateReady();
    void DropFinished();
    void RetireAll();
    void Suspend(int on);
    void Release();
    void Update();

    int Room() const { return room_; }
    int SpawnedCount() const;
    cObj* Spawned(int slot) const { return slot >= 0 && slot < kSlots ? slots_[slot].object.Get() : nullptr; }
    int Timer(int slot) const { return slot >= 0 && slot < kSlots ? slots_[slot].timer : 0; }

private:
    void SpawnStep();
    void Spawn(int slot, const cTriple& triple);

    int room_ = -1;
    const std::int32_t* ids_ = nullptr;
    int idCount_ = 0;
    int group_ = -1;
    const cTriple* triples_ = nullptr;
    int tripleCount_ = 0;
    std::uint32_t flags_ = 0;
    struct cSlot {
        cObjRef object;
        int timer = 0;
    } slots_[kSlots];
};

// The rooms' ambient spawner is this group.
using AmbientSpawner = RouteSpawnGroup;
