#pragma once
// One break part of a breakable: its damage volumes, hit points, break
// stages, bone, cloth, colour and flags. The owner's PreUpdate runs the hit
// intake (CheckHit), its Update the small state machine (Update); both
// answer result bits the owner turns into cues, effects, meshes, collision
// and drops.
//
// Break meshes are chosen by name: "_NOTBREAK_" always shown; with one part
// "_BREAK%02d_" of its stage, with several "_BREAK%02d_T%02d_" of each
// part's stage and number; "_COLOR_" meshes take the part colour.

#include "platform/math/D3DXMath.h"

#include <cstddef>
#include <cstdint>

class cBreakObj;
class cCloth;
class cDmgWk;
class cModelNode;

struct BreakObjData {
    // Flags.
    static constexpr std::uint32_t kHit = 0x1;
    static constexpr std::uint32_t kBroken = 0x2;
    static constexpr std::uint32_t kInvulnerable = 0x4;
    static constexpr std::uint32_t kNoDrop = 0x8;
    static constexpr std::uint32_t kKeepReacting = 0x10;
    static constexpr std::uint32_t kClothPush = 0x20;
    static constexpr std::uint32_t kInvulnerableEffect = 0x40;
    static constexpr std::uint32_t kNearOnly = 0x100;
    static constexpr std::uint32_t kIdleEffectStarted = 0x400;
    static constexpr std::uint32_t kColourSet = 0x1000;
    static constexpr std::uint32_t kForcedBreak = 0x2000;
    static constexpr std::uint32_t kHitCountMode = 0x4000;
    static constexpr std::uint32_t kShakes = 0x8000;
    static constexpr std::uint32_t kMuted = 0x10000;
    static constexpr std::uint32_t kOneHitKinds = 0x20000;
    // States.
    enum eState : std::int8_t {
        kEnterIdle = 0,
        kIdle = 1,
        kStartHitReaction = 2,
        kHitReaction = 3,
        kBreak = 4,
        kLastStageWait = 5,
        kFinished = 6
    };
    // CheckHit's result bits.
    static constexpr int kResultHit = 0x1;
    static constexpr int kResultInvulnerableHit = 0x2;
    static constexpr int kResultBrokenHit = 0x4;
    // Update's result bits.
    static constexpr int kResultIdle = 0x08;
    static constexpr int kResultNextStage = 0x10;
    static constexpr int kResultDrop = 0x20;
    static constexpr int kResultPushed = 0x40;

    static constexpr float kHitReactionFrames = 30.0f;
    static constexpr float kStageWaitFrames = 60.0f;
    static constexpr int kForcedHitType = 11;
    static constexpr int kForcedHitPower = 0xFFFFF;

    // Stores both; every volume is marked bound (flags bit 1).
    void SetDamageVolumes(cDmgWk* array, int count);
    // With volumes and stages left: a forced break at the next intake.
    void RequestBreak();
    // With volumes and stages left: the hit written into the first volume.
    void InjectHit(int type, int power, const D3DXVECTOR4& direction, const D3DXVECTOR4& position);
    // 0 for a reset (n = 0), 1 for a stage (negative or too large: the last).
    int SetStage(int n);
    void Reset();
    int CheckHit(cBreakObj* owner);
    int Update(cBreakObj* owner);
    int FindHit();
    void ApplyDamage(int damage);
    int IsPlayerNear(const cBreakObj* owner) const;
    void ApplyPlayerHitStop(cBreakObj* owner) const;
    void KickCloth() const;
    // The player near pushNode pushes the cloth away.
    int PushClothByPlayer() const;
    // The push radius, 0.3 wider while the player is in a special form.
    float PushReach() const;
    // The cloth bound to the owner's bones from the .clp data, its mode word
    // (the axis its scale is measured along) set; flag 0x10 with
    // keepReacting.
    void AttachCloth(cCloth* c, std::uint32_t modeWord, int keepReacting, const void* clp, std::size_t clpSize,
                     cBreakObj* owner);
    void SetClothPush(int boneId, float radius, float strength, cBreakObj* owner);
    void SetColor(std::uint8_t r, std::uint8_t g, std::uint8_t b, cBreakObj* owner);
    void SetColorF(float r, float g, float b, cBreakObj* owner);
    void MarkShaking() { flags |= kShakes; }
    void ClearShaking() { flags &= ~kShakes; }
    void UpdateCloth() const;
    // A drop of the part's class: 1 with an item (amount -1) or a currency
    // amount; 0 when nothing drops or the item is refused.
    int SelectDrop(std::uint32_t* id, std::int32_t* amount) const;
    int IsSkipped(const cBreakObj* owner) const
    {
        static_cast<void>(owner);
        return 0;
    }
    // The position of the first volume's bone, else the owner's.
    D3DXVECTOR4 VolumePosition(const cBreakObj& owner) const;

    std::uint32_t flags = 0;
    float nearRangeSq = 400.0f;
    std::int8_t stage = 0;
    std::int8_t stageCount = 1;
    std::int16_t number = -1;
    float pushRadius = 1.0f;
    cDmgWk* volumes = nullptr;
    cDmgWk* lastHit = nullptr;
    cCloth* cloth = nullptr;
    std::int32_t volumeCount = 0;
    float pushStrength = 0.5f;
    cModelNode* pushNode = nullptr;
    cModelNode* node = nullptr;
    float hitInterval = 3.0f;
    std::int32_t hp = 1;
    std::int32_t maxHp = 1;
    float hitWait = 3.0f;
    float timer = 0.0f;
    std::int8_t state = kEnterIdle;
    std::uint8_t hitCounter = 0;
    std::uint8_t dropClass = 0;
    std::int32_t minPower = 0;
};

// A breakable's piece record.
using BreakObjPiece = BreakObjData;
