#pragma once
// The debug arenas: rooms whose enemies respawn round the player on demand
// (ArenaPool) and which put a fallen player back (FallRescue). Rooms 0x003,
// 0x013, 0x014, 0x015, 0x039 and 0x095 share cR003; 0x012 and 0x017 share
// cR012.

#include "room/ArenaPool.h"
#include "scene/cRoom.h"

#include <cstdint>

class cR003 : public cRoom {
public:
    const char* ClassName() const override { return "cR003"; }
    void Start() override;
    void Update() override;
    void Release() override;

    cArenaPool pool;
    float fallFrames;
    // Room 0x014's pieces not made yet (bit n: point n): a piece whose pack
    // was still loading is made again by the updates that follow.
    std::uint32_t piecesPending = 0;
};

class cR00a : public cRoom {
public:
    const char* ClassName() const override { return "cR00a"; }
    void Start() override;
    void Update() override;
    void Release() override {}

    cArenaPool pool;
};

class cR010 : public cRoom {
public:
    const char* ClassName() const override { return "cR010"; }
    void Start() override;
    void Update() override;
    void Release() override {}

    // Outlives the room: kept from one instance to the next.
    static float fallFrames;
};

class cR011 : public cRoom {
public:
    const char* ClassName() const override { return "cR011"; }
    void Start() override;
    void Update() override;
    void Release() override {}

    static float fallFrames;
};

class cR012 : public cRoom {
public:
    const char* ClassName() const override { return "cR012"; }
    void Start() override;
    void Update() override;
    void Release() override {}

    cArenaPool pool;
};

class cR028 : public cRoom {
public:
    const char* ClassName() const override { return "cR028"; }
    void Start() override;
    void Update() override;
    void Release() override {}

    cArenaPool pool;
};

namespace DebugArenas {
constexpr int kRoomWord = 14;
constexpr std::uint32_t kArenaBit = 0x20000000;
constexpr std::uint32_t kRoom00aBit = 0x8000000;
// Pad 0's held and pressed words.
std::uint32_t HeldWord();
std::uint32_t PressedWord();
// Creates the object at the point (turned by angles about x, y, z); null
// when refused.
cObj* CreateAt(std::uint32_t id, float x, float y, float z, std::int32_t variant = 0,
               const D3DXVECTOR3& angles = D3DXVECTOR3(0.0f, 0.0f, 0.0f));
// Effect n of the room's effect bank (0xF000 + room) at the origin.
void PlayRoomEffect(int room, int effect);
} // namespace DebugArenas
