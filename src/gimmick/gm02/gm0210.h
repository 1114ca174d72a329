#pragma once
// gm0210 (also gm012f and gm023a): the swinging double door with the
// rules of a room door on top of the door base. It may be opened (by the
// player's door action or a strong hit) only from the half-space in front
// of it, or behind it once it last opened towards side 1; scripts close,
// open, lock and mute it; each swing step it enters may play a cue of its
// own bank: 3 (bursting open) cue 0, 8 or a closing begun at once cue 2,
// 10 (shut) cue 1, logged "[gm012f] cue N". The kick block is logged as
// it changes: "[gm012f] blocked" (attacks and the door action refused),
// "[gm012f] unblocked".
//
// The script entries are the same for gm0211 and gm0149, which build on it.

#include "gimmick/base/cSwingDoorObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class gm0210 : public cCatalogueObj<cSwingDoorObj> {
public:
    using cCatalogueObj<cSwingDoorObj>::cCatalogueObj;

    enum eOption : std::uint32_t {
        // The flag of the last OpenFromSide (or signal 0).
        kOptionOpenFlag = 0x1,
        kOptionMute = 0x4,
        // The kick block cleared as every Update starts.
        kOptionClearKickBlock = 0x8,
        // The hit test runs even while blocked or swinging.
        kOptionHitAlways = 0x10,
    };
    enum eSignal : int { kSignalOpen = 0, kSignalClose = 1 };
    static constexpr int kCueBurst = 0, kCueShut = 1, kCueClosing = 2;
    static constexpr float kSignalCloseStep = 0.05235988f; // 3 degrees

    // The model, collision file 0 and the wing volumes; 0 without a model.
    int Init() override;
    void CreateChildren() override { CreateMarker(); }
    // The hit test unless blocked or swinging (option bit 4: always).
    void PreUpdate() override;
    void Update() override;
    // The matrices unless the update phase holds every other object.
    void PostUpdate() override;
    // The one-word command (OnSignal): 0 opens away from the player, 1
    // closes and locks; other codes nothing.
    void SetSwitch(int code) override;

    // Close at `step` radians a frame (2.0 at once, 0.01 slowly); the
    // script lock and kick block take `flag`; an open door starts closing.
    void SetClosed(int flag, float step);
    // Held open at `degrees` (negated for side 0).
    void SetOpen(int side, float degrees);
    void SetLock(int flag);
    // Opens away from the player after the base's wait; held when `flag`.
    void OpenFromSide(int flag);
    void Mute() { options |= kOptionMute; }
    // 1 when the object's centre (the player's for null) lies at or behind
    // the door's local z = 0; 0 in front, and 0 with no object at all.
    int PlayerSide(const cObj* object);

    std::uint8_t currentStep = 0;
    std::uint8_t previousStep = 0;
    std::uint32_t options = 0;
    std::uint32_t previousSwinging = 0;
    std::uint32_t scriptLock = 0;
    // Cues played (tests and the run log).
    std::uint32_t cuesPlayed = 0;
    // The kick block last logged.
    std::uint32_t loggedKickBlock = 0;

protected:
    // The kick block from the player's side of the door (no player: none).
    void UpdateKickBlock();
    void PlayStepCues();
    void LogKickBlock();
    void MatricesUnlessHeld();
};

// Room 0x210's names for its switch doors: each does nothing unless `door`
// is a live gm0210 (or a class built on it).
// SetClosed: the rate, the lock words from `on`, and a close.
void GimmickSwitchSet(cObj* door, int on, float rate);
// SetLock: the three state words to `flag`, nothing started.
void GimmickSwitchSetState(cObj* door, int flag);
// SetOpen: held at `degrees` (negated for flag 0), both wings.
void GimmickSwitchTilt(cObj* door, int flag, float degrees);
// The switched-on word (the script lock): 1 while set, 0 for no door.
int GimmickSwitchIsOn(const cObj* door);
