#pragma once
// The player's words the paired props read and write: the player fills the
// record and names it here; the props (content beside the player, which
// cannot include it) find it through PairedPropWords(). Null while no
// player has named one.
//
// Threads: the props run on the object workers and read the plain words
// without a lock (this frame's value or the last one). The hit words are
// the props' only writes: atomic, the player takes and clears them.

#include <atomic>
#include <cstdint>

struct cPairedPropWords {
    // A paired action of the player runs (0: a prop's hold ends).
    std::int32_t PairedActionActive = 0;
    // 1 ends a prop's hold; 2 keeps it.
    std::int32_t PairedActionEnd = 0;
    // The hold motions' speed factor (times the player's time scale).
    float MotionSpeedFactor = 1.0f;
    // Frames a link hold may last (set at a hold's start, 0 at its release).
    std::int32_t LinkHoldTimer = 0;
    // Non-zero: the player aborts a link.
    std::int32_t LinkAbortWord = 0;
    // The power-lock word (1: no special power boost) and the state word of
    // accessory 11.
    std::int32_t powerLock = 0;
    std::int32_t accessory11State = 0;
    // The global mode selector (1: the special props' power boost applies).
    std::int32_t GlobalModeSelector = 0;
    // The player's time scale as its frame left it.
    float timeScale = 1.0f;
    // The player's prompt variant (non-zero: the link holds show prompt 94).
    std::int32_t promptVariant = 0;
    // Set by the player: a driven double prop (et007a) stops.
    std::int32_t DoubleStopWord = 0;
    // The double's prop (et007b) hit in the last frame (set through the
    // player's queue, kPlayerDoublePropHit).
    std::atomic<std::int32_t> DoublePropHit{0};
    // The weight of et0067's hold layer in the player's em0500 move.
    float PropLayerWeight = 0.0f;
    // A special prop's volume landed (et0062 and et0063 in turn).
    std::atomic<std::int32_t> SpecialHitWord{0};
    std::atomic<std::int32_t> SpecialHitWord2{0};
    // The paired moves' mash layer weight (0-1) and damage, and the updates
    // left since the player was last warped or reset (above 0: recently).
    float mashLayerWeight = 0.0f;
    std::int32_t pairedMoveDamage = 0;
    std::int32_t resetCountdown = 0;
    // Non-zero while the player's carry move holds its prop overhead.
    std::int32_t carryHold = 0;
    // Non-zero while another object holds the player in its carried action
    // (402 with a holder).
    std::int32_t heldFlag = 0;

    // The names the props read the words above by.
    std::int32_t pairedMoveFlag() const { return PairedActionActive; }
    std::int32_t pairedMoveRunning() const { return PairedActionActive; }
    std::int32_t pairedMovePhase() const { return PairedActionEnd; }

    // The player was warped or reset within its last 10 updates.
    bool IsRecentlyReset() const { return resetCountdown > 0; }

    void MarkSpecialHit() { SpecialHitWord.store(1, std::memory_order_relaxed); }
    void MarkSpecialHit2() { SpecialHitWord2.store(1, std::memory_order_relaxed); }
    // The hit word's value, cleared.
    std::int32_t TakeSpecialHit() { return SpecialHitWord.exchange(0, std::memory_order_relaxed); }
    std::int32_t TakeSpecialHit2() { return SpecialHitWord2.exchange(0, std::memory_order_relaxed); }
};

// The record of the player that named one last (null: none). A player
// names its own as it is set up and null as it goes.
cPairedPropWords* PairedPropWords();
void SetPairedPropWords(cPairedPropWords* words);
