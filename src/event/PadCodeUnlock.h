#pragma once
// Hidden pad-button sequences: each, entered in full where a room accepts
// them, buys one unlock (a progress flag, a weapon or an accessory) for its
// price in currency, plays the confirmation cue and saves the game. One
// static service, stepped by the room (PadCodeDriver) once a frame.

#include <cstdint>

struct PadCodeRow {
    static constexpr int kMasks = 15;
    std::int32_t kind;                // 0-7
    std::int32_t price;               // currency
    std::uint32_t masks[kMasks];      // pad bits of each press; 0 ends the sequence
};

constexpr int kPadCodeRows = 8;
// The built-in table: row n has kind n.
extern const PadCodeRow (&PadCodeTable)[kPadCodeRows];

class PadCodeUnlock {
public:
    // Reward groups (bits of the enabled-groups mask).
    static constexpr std::int32_t kGroupFlags = 1;       // kinds 0, 1
    static constexpr std::int32_t kGroupWeapons = 2;     // kinds 2-4
    static constexpr std::int32_t kGroupAccessories = 4; // kinds 5-7
    static constexpr int kConfirmCue = 333;

    struct cState {
        std::int32_t failed[kPadCodeRows];
        std::int32_t position;
        std::int32_t groups;
        std::int32_t saveState; // 0 matching, 1 saving
        std::int32_t saveStep;
    };

    // What the save steps ask of the save layer (the save folder, the
    // signed-in user, the checkpoint request and the idle test); tests put
    // their own in place, null restores the save layer's.
    struct cSaveServices {
        int (*isSaveFolderSet)();
        int (*isUserSignedIn)(int user);
        int (*requestSaveCheckpoint)();
        int (*isSaveIdle)();
    };
    static void SetSaveServices(const cSaveServices* services);

    // Everything to 0, every group enabled.
    static void Reset();
    static void ClearGroups();
    static void EnableGroups(std::int32_t mask);
    // One frame: the press of pad 0 matched while not saving, else the save.
    static void Step();
    // Pays for and grants row `row` of the table: nothing when the player
    // cannot pay or already owns the reward.
    static void Grant(int row);

    static const cState& State();
    // The group of a reward kind (0 for none).
    static std::int32_t GroupOf(std::int32_t kind);
    // The table the matching walks (null: the built-in one; tests).
    static void SetTable(const PadCodeRow* rows);

private:
    static void Match(std::uint32_t press);
    static void StepSave();
};
