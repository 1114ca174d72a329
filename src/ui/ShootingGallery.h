#pragma once
// The first-person shooting gallery of room rc00: the camera fixed at the
// room's script view, the aim moving its look-at point, shots fired at the
// aim point, nine target slots, the points and the tally. The room script
// calls Init, then Step every frame while it returns 1, then Cleanup. The
// shots and targets are objects the host makes; without them (no host) the
// gallery runs on its rules alone: no target spawns and no shot flies.
// room/GalleryObjects.h gives the host over the game's objects.

#include "platform/math/D3DXMath.h"
#include "scene/GalleryScore.h"

struct cGalleryHost {
    // A shot from start with that velocity; null when it cannot be made.
    void* (*createShot)(const D3DXVECTOR4& start, const D3DXVECTOR4& velocity) = nullptr;
    bool (*shotRetired)(void* shot) = nullptr;
    bool (*shotHit)(void* shot) = nullptr;
    void (*retireShot)(void* shot) = nullptr;
    // Target slot s of type t: false when its objects cannot be made.
    bool (*spawnTarget)(int slot, int type) = nullptr;
    // 0 alive, 1 killed this frame (3: by a special kill), 2 gone
    // (missing, retired or ended).
    int (*pollTarget)(int slot) = nullptr;
    // Where the slot's target is: 1 living, 2 killed (where it fell), 0
    // none.
    int (*targetPosition)(int slot, D3DXVECTOR4* out) = nullptr;
    void (*retireTarget)(int slot) = nullptr;
    // The slot's carrier moved by the offset and restarted with the motion.
    void (*restartCarrier)(int slot, const D3DXVECTOR4& offset, int motion, float speed) = nullptr;
};

// One frame's input: the aim stick axes and the trigger bits.
struct cGalleryInput {
    int stickX = 0;
    int stickY = 0;
    bool pad = true;
    std::uint32_t trigger = 0; // 0x40 / 0x4000 fire, 0x10 confirm, 0x20 back
};

class ShootingGallery {
public:
    static constexpr int kShotSlots = 64;
    static constexpr int kTargets = 9;
    static constexpr int kResultFrames = 120;
    static constexpr int kIntroCueFrame = 58;
    static constexpr float kIntroCueLastFrame = 86.0f;
    static constexpr float kAimRadius = 30.0f;
    // The special target's loop cue of "rc00".
    static constexpr int kLoopCue = 964;

    // Null host: no objects.
    void Init(const cGalleryHost* host);
    int Step(const cGalleryInput& input);
    void Cleanup();
    int IsFinished() const { return score_.Finished() ? 1 : 0; }
    // When the room ends: the counter and the message window closed, the
    // loop cue stopped.
    static void CloseHud();

    const cGalleryScore& Score() const { return score_; }
    bool TallyMode() const { return tallyMode_; }
    int EndFrames() const { return endFrames_; }
    int TargetType(int slot) const;
    bool TargetActive(int slot) const { return slot >= 0 && slot < kTargets && targets_[slot].active; }
    const D3DXVECTOR4& LookAt() const { return lookAt_; }

private:
    struct cTarget {
        bool active = false;
        int type = 0;
        int respawn = 0;
        int wait = 0; // slot 0's low-shot wait
    };

    void ReadInput(const cGalleryInput& in);
    void Fire();
    void UpdateTargets();
    void Aim();
    int EndCheck();
    void ResetTarget(int slot);
    void ScoreKill(int slot, int type, bool special);
    void UpdateAimed();
    void StepHud();

    const cGalleryHost* host_ = nullptr;
    cGalleryScore score_;
    D3DXVECTOR4 eye_{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 savedLookAt_{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 lookAt_{0.0f, 0.0f, 0.0f, 1.0f};
    bool fire_ = false, confirm_ = false, back_ = false;
    bool tallyMode_ = false, tallyRunning_ = false;
    float rawAim_[2] = {}, aim_[2] = {}, look_[2] = {};
    bool pad_ = true;
    void* shots_[kShotSlots] = {};
    int serials_[kShotSlots] = {};
    cTarget targets_[kTargets];
    int endFrames_ = 0;
    int introFrames_ = 0;
    bool tutorialPending_ = false, tutorialOpened_ = false;
    bool bonus_ = false, special_ = false;
    bool aimed_ = false;
    D3DXVECTOR4 bonusAt_{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 specialAt_{0.0f, 0.0f, 0.0f, 1.0f};
};
