#pragma once
// What the timed blasts at the player (et001a-et001d) share: the attack
// volume and its one-frame strike flag, the pause test, the shared
// channel-2 scale their linger counts on, and the player's words they read.

#include "hit/cAtHit.h"
#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cTimedBlast : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr float kLingerFrames = 121.0f;
    static constexpr float kWarningFrames = 60.0f;
    static constexpr float kEarlyLeft = 30.0f;
    static constexpr std::uint32_t kUnkeyed = 0x80000000u;

    cAtHit* BlastHit() const { return blastHit; }

    std::int32_t strikeNow = 0;
    float actionTimer = 0.0f;

protected:
    // The placeholder model hidden, the volume found and cleared, the
    // flag cleared; 0 without the model or the volume.
    int InitBlast(int channel);
    // The object pause bit (word 6, 0x10000000).
    static bool Paused();
    // The opening of a paused-aware blast's Update: the strike flag
    // cleared, then (unless paused) the frame's time scale; false while
    // paused.
    bool BeginFrame();
    // The shared scale of channel 2, on which the linger counts.
    static float LingerScale();
    // The player in its action 17 or 18 (a warning ends at 30 left).
    static bool PlayerInAction17or18();
    // The player's word of that name: its action 17 or 18 runs.
    static bool inAction17or18() { return PlayerInAction17or18(); }
    // A warning countdown: true once it ran out, or at 30 left while the
    // player is in action 17 or 18.
    static bool WarningOver(float& left, float scale);
    void ClearHits();

    cAtHit* blastHit = nullptr;
};
