#pragma once
// The player's summoned blades (its actions 42 and 43, least form): a group
// of one kind made at once, or one blade every 2 frames while the summon is
// held; the release sets bladeLaunch and clears bladeHover; once no blade
// lives (hit points left: not yet launched) the words and the count go back
// to 0. A summon is refused while blades of an earlier group live.

#include <cstdint>

class cGameObj;

class cPlayerBladeSummon {
public:
    static constexpr std::uint32_t kBladeId = 0x60040;
    static constexpr int kCircleCount = 9, kWideCount = 13;
    static constexpr float kStepFrames = 2.0f;

    // Action 43: 9 blades of kind 1 or 13 of kind 3 (any other kind: 1).
    // The blades made.
    int SummonGroup(cGameObj& player, int kind);
    // Action 42, one frame of it (dt the player's time scale): every 2
    // frames one blade, of kind 2 while the player has a lock-on target,
    // else 0. 1 when one was made.
    int SummonStep(cGameObj& player, float dt);
    // The player lets the group go.
    void Release();
    // Once a player frame: no live blade, no summon words.
    void Update();

    // Blades of the running summon (their index).
    std::int32_t count = 0;
    float stepTimer = 0.0f;

private:
    int Allowed() const;
    int Make(cGameObj& player, int kind);
};
