#pragma once
// The small development rooms below 0x0e0 that are not arenas: an effect
// bank test, a camera read-out, layout tests, a battle-camera tuning room,
// object and prop test set-ups and the rooms whose scripts do nothing. Their
// text goes to the debug print sink.

#include "scene/cRoom.h"
#include "obj/cObjRef.h"

#include <cstddef>
#include <cstdint>

namespace Hw {
class cHeap;
}

// A room whose slots do nothing (0x004, 0x008, 0x009, 0x00b, 0x00d, 0x00e,
// 0x00f, 0x021, 0x057, 0x092).
template <int kRoom>
class cEmptyDebugRoom : public cRoom {
public:
    const char* ClassName() const override;
    void Start() override {}
    void Update() override {}
    void Release() override {}
};

// Room 0x001: the debug effect bank named by the developer setting
// [DEV_DEBUG_EFFECT_BANK] is read into a buffer of the UI heap and
// registered as owner 12 "DBG"; without the setting nothing is allocated.
class cR001 : public cRoom {
public:
    static constexpr std::size_t kBankBytes = 0x2800000;
    static constexpr std::size_t kBankAlignment = 4096;
    static constexpr std::uint32_t kBankOwner = 12;
    static constexpr const char* kSettingKey = "DEV_DEBUG_EFFECT_BANK";

    const char* ClassName() const override { return "cR001"; }
    void Start() override;
    void Update() override {}
    void Release() override;

    // The heap the buffer comes from (null: the UI file heap "IDFi", the UI
    // heap large enough for the buffer); for tests.
    static void SetBankHeap(Hw::cHeap* heap);
    // The module's buffer, or null; whether the bank is registered.
    static const void* Buffer();
    static bool BankRegistered();
};

class cR002 : public cRoom {
public:
    const char* ClassName() const override { return "cR002"; }
    void Start() override {}
    void Update() override;
    void Release() override {}
};

// Room 0x005: the title layout test element.
class cR005 : public cRoom {
public:
    static constexpr int kLayoutKind = 9;
    static constexpr int kLayoutNumber = 0x500;
    const char* ClassName() const override { return "cR005"; }
    void BeginLoad() override;
    int IsReady() override;
    void Start() override {}
    void Update() override;
    void Release() override;
};

// Rooms 0x006, 0x00c, 0x027 and 0x035: effect 0 of the room's bank; room
// 0x00c steps through the area presets of key 12.
class cR006 : public cRoom {
public:
    static constexpr int kPresetKey = 12;
    static constexpr int kPresets = 5;
    const char* ClassName() const override { return "cR006"; }
    void Start() override;
    void Update() override;
    void Release() override {}

    // Room 0x00c's preset, kept across room instances.
    static int presetCounter;
};

class cR007 : public cRoom {
public:
    static constexpr int kLayoutKind = 13;
    static constexpr int kLayoutFiles = 4;
    const char* ClassName() const override { return "cR007"; }
    void BeginLoad() override;
    int IsReady() override;
    void Start() override {}
    void Update() override {}
    void Release() override;
};

class cR020 : public cRoom {
public:
    const char* ClassName() const override { return "cR020"; }
    void Start() override;
    void Update() override {}
    void Release() override {}
};

class cR026 : public cRoom {
public:
    const char* ClassName() const override { return "cR026"; }
    void Start() override;
    void Update() override {}
    void Release() override {}

    // The three test volumes: kinds 1, 0 and 2 (drawn only by debug drawing).
    std::int32_t volumeKinds[3];
};

class cR030 : public cRoom {
public:
    const char* ClassName() const override { return "cR030"; }
    void Start() override;
    void Update() override;
    void Release() override {}
};

// Room 0x052: the prop test.
class cR052 : public cRoom {
public:
    const char* ClassName() const override { return "cR052"; }
    void Start() override;
    void Update() override;
    void Release() override {}

    cObjRef prop;
};

// Room 0x070: the battle camera tuning menu.
class cR070 : public cRoom {
public:
    static constexpr int kItems = 4;
    static constexpr float kStep = 0.1f;
    const char* ClassName() const override { return "cR070"; }
    void Start() override;
    void Update() override;
    void Release() override {}

    std::int32_t menuOpen;
    std::int32_t menuItem;
    std::int32_t battleCamera;
};

class cR080 : public cRoom {
public:
    const char* ClassName() const override { return "cR080"; }
    void Start() override;
    void Update() override {}
    void Release() override;
};

class cR0a0 : public cRoom {
public:
    static constexpr int kBreakables = 100;
    const char* ClassName() const override { return "cR0a0"; }
    void Start() override;
    void Update() override {}
    void Release() override {}
};

namespace SmallDebugRooms {
// The class names of the empty rooms ("cR004", ...).
const char* EmptyRoomName(int room);
} // namespace SmallDebugRooms

template <int kRoom>
const char* cEmptyDebugRoom<kRoom>::ClassName() const
{
    return SmallDebugRooms::EmptyRoomName(kRoom);
}
