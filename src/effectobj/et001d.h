#pragma once
// The timed blast et001d: the gimmick gm030b's blast, kept and triggered
// again and again. Idle until triggered, it warns while following the
// player, then strikes with one frame of a sphere at itself and goes back
// to idle. It registers gm030b's effect bank for its life and, unlike the
// other blasts, runs while objects are paused.

#include "effectobj/TimedBlasts.h"

class et001d : public cTimedBlast {
public:
    using cTimedBlast::cTimedBlast;

    static constexpr std::uint32_t kId = 0x6001d;
    static constexpr std::uint32_t kBank = 0x5030b;
    static constexpr int kWarningEffect = 8, kStrikeEffect = 6, kWarningCue = 3, kStrikeCue = 4;
    static constexpr int kAttackType = 376, kPower = 0;
    static constexpr float kExtra = 120.0f, kRadius = 0.5f;
    enum eAction : std::int32_t { kActIdle = 0, kActWarning = 1, kActStrike = 2 };

    int Init() override;
    void Update() override;
    void PostUpdate() override;
    void Release() override;

    // 1 in mode 0, action 0.
    int IsIdle() const;
    void Trigger();
    // Trigger from another object's worker: queued, taken as its Update
    // starts (nothing for another object).
    static constexpr std::int32_t kCommandTrigger = 0x1d01;
    static void QueueTrigger(cObj* blast);

    void Idle();
    void Warning();
    void Strike();

    float blastTimer = 0.0f;

private:
    // Toward the player's world position by the rate; its rotation copied.
    void FollowPlayer(float rate);
    float FollowRate() const;

    std::int32_t bankRegistered = 0;
};
