#pragma once
// gm0560, the approaching objects of room 0x5a0 (one class for the ids
// 0x50560-0x50569, gm0560 the lead): each starts on a ring at its own
// depth and comes down Z at a pace set by its distance to the player,
// following the player in X and Y, its body swinging out and growing as
// the player nears, with a rumble, a passing cue and an attack sphere
// (none of these for the lead, which moves 1.1 times as fast). The room
// marks one, reads its hit and nearness flags and plays its strike.
// Actions: 0 approach, 1 strike, 2 still (3 and above run 0).

#include "obj/cRoomObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cAtHit;
class cHitScr;

class gm0560 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50560, kLastId = 0x50569;
    enum eAction : int { kActionApproach = 0, kActionStrike = 1, kActionStill = 2, kActionCount = 3 };
    static constexpr int kAttackType = 387, kAttackPower = 100;
    static constexpr float kNearLead = 1000.0f, kLeadPace = 1.1f;
    static constexpr std::uint32_t kRoomBankOwner = 0xF5A0;
    static constexpr int kStrikeEffect = 5;
    // GameFlags word 2's bit that silences the passing cues.
    static constexpr std::uint32_t kCuesOff = 0x400000u;

    int Init() override;
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }
    // The event command (cGameObj::SetSwitch): 0 back to the start, frozen;
    // 1 back where it was; 2 and 3 the lead's effect 1 on and off.
    void SetSwitch(int command) override;
    void OnEventCommand(int command) { SetSwitch(command); }

    // The room's operations.
    void StartStrike();
    void Stop();
    void StartMarkEffect();
    void StopMarkEffect();
    int IsMarkEffectOn() const { return MarkOn != 0 ? 1 : 0; }
    int WasMarked() const { return MarkUsed != 0 ? 1 : 0; }
    int IsPassedByPlayer() const;
    // Back on the ring at its depth (nothing without a player).
    void Place();
    // The attack sphere armed with the power (the lead has none: 0); the
    // attack's hit count before it was armed again.
    int SetAttack(int power);

    bool IsLead() const { return objId == kId; }
    cAtHit* Attack() const;

    cHitScr* ColMesh = nullptr;
    float BodyOffsetX = 0.0f, BodyOffsetY = 0.0f;
    // Flags the room reads in its serial update; only this object writes
    // them, in its own update.
    std::uint32_t NearLead = 0, HitPlayer = 0, StrikeDone = 0;
    std::uint32_t Frozen = 0, MarkOn = 0, MarkUsed = 0, CuePlayed = 0;
    float RumbleStrength = 1.0f;
    D3DXVECTOR4 StartPos{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 SavedPos{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 velocity{0.0f, 0.0f, 0.0f, 0.0f};
    // Frames since the approach began; the lateral gain (a frame timer in
    // the strike).
    float Timer = 0.0f, Gain = 0.0f;

private:
    void ExecApproach();
    void ExecStrike();
    void ExecStill() {}
    void KillMark();

    cAtHit* attack_ = nullptr;
};

gm0560* AsGm0560(cObj* object);
