#pragma once
// The largest boss em0600: least form of what the player's holds ask of
// it. Its attack parts and arena come with the family.

#include <cstdint>

class cGameObj;

class em0600 {
public:
    static constexpr std::uint32_t kId = 0x20600, kEm0612 = 0x20612, kEm060f = 0x2060f;
    static constexpr float kSpawnReach = 60.0f;

    // em0612 (em060f in game mode 1) made 60 units out toward the player
    // from the arena's point (until the arena exists: the boss's own
    // position) and kept, the last one replacing the one before; the
    // partner's own operation where it has one. Null when none was made.
    static cGameObj* SpawnEm0612(cGameObj* boss, int gameMode);
    // The one made last (null once it is gone).
    static cGameObj* Spawned();
};
