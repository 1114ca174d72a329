#pragma once
// The breakable stage object: a room object made of break parts
// (BreakObjData). PreUpdate takes each part's hits, Update runs the parts'
// state machines; the object turns their result bits into cues of its own
// sound bank, effects of its own bank, stage meshes, collision changes,
// drops, a shake of bone 0 and its total hit points. A part index of -1
// addresses every part. Each break is logged: "[bm0001] break stage 1
// effect 0 cue 0 drop" (the id text, the stage reached, the effect and cue
// numbers of the break, " drop" when a drop is due); an object of several
// parts adds the part: "[bm0034] part 3 stage 1".
//
// cBreakObjN<N> holds N parts (1, 2, 7, 13, 15, 20 or 40); cBreakObjSingle
// holds one and adds the all-parts forms of eight setters.

#include "obj/EspHandle.h"
#include "obj/cRoomObj.h"
#include "prop/break/BreakObjData.h"

#include <cstdint>

class cCloth;
class cDmgWk;
class cModelNode;

class cBreakObj : public cRoomObj {
public:
    static constexpr int kAllParts = -1;
    // Cues of the object's own sound bank.
    enum eCue : int {
        kCueBreak = 0,
        kCueHit = 2,
        kCueHitGroup1 = 3,
        kCueHitGroup4 = 4,
        kCueHitGroup5 = 5,
        kCueStageBase = 10
    };
    // Effects of the object's own bank.
    enum eEffect : int {
        kEffectBreak = 0,
        kEffectBrokenHit = 1,
        kEffectStageBase = 9,
        kEffectBrokenHitStage = 10,
        kEffectIdleBase = 20
    };
    static constexpr int kIdleEffectKey = 100;
    // The idle effect fades out over these frames when the part breaks or is hit.
    static constexpr float kIdleEndFrames = 20.0f;
    static constexpr int kBreakEffectKey = static_cast<int>(0x80000000u);
    static constexpr float kShakeIdle = -100.0f;
    static constexpr float kShakeStop = 0.005f;
    // Shake flags.
    static constexpr std::uint32_t kShakeConfigured = 0x1;
    static constexpr std::uint32_t kShakeRandom = 0x2;
    static constexpr std::uint32_t kShakeNoDuration = 0x4;
    // Drops.
    static constexpr std::uint32_t kItemEvery20 = 0x90014;
    static constexpr std::uint32_t kItemEvery200 = 0x90015;

    int Init() override;
    void CreateChildren() override {}
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }
    // Kills the effects except persistent ones, then the room object's release.
    void Release() override;
    void UpdateCloth() override;

    // ---- the breakable operations, in slot order
    virtual void RequestBreak(int part);
    virtual void InjectHit(int type, int power, const D3DXVECTOR4& direction, const D3DXVECTOR4& position, int part);
    virtual void SetBreakStage(int stage, int part);
    virtual void ResetPart(int part);
    virtual void ShowIntactMeshes();
    virtual void ShowStageMeshes();
    virtual int CanTakeDamage(BreakObjData* part)
    {
        static_cast<void>(part);
        return 1;
    }
    virtual void OnPartBroken(BreakObjData* part) { static_cast<void>(part); }
    virtual void OnPartHit(BreakObjData* part) { static_cast<void>(part); }
    virtual void OnPartPushed(BreakObjData* part) { static_cast<void>(part); }
    virtual int PlayHitSeDefault(BreakObjData* part) { return PlayPartSe(kCueHit, part); }
    virtual int PlayHitSeGroup1(BreakObjData* part) { return PlayPartSe(kCueHitGroup1, part); }
    virtual int PlayHitSeGroup4(BreakObjData* part) { return PlayPartSe(kCueHitGroup4, part); }
    virtual int PlayHitSeGroup5(BreakObjData* part) { return PlayPartSe(kCueHitGroup5, part); }
    virtual int PlayBreakSe(BreakObjData* part);
    virtual int PlayHitSe(int attackType, BreakObjData* part);
    virtual int PlayPartEffectUp(int effect, int key, BreakObjData* part);
    virtual int PlayPartEffectDir(int effect, BreakObjData* part, int key);
    virtual void PlayBreakEffect(BreakObjData* part);
    virtual void StartIdleEffect(BreakObjData* part);
    virtual void PlayBrokenHitEffect(BreakObjData* part);
    virtual void SpawnHitEffect(BreakObjData* part);
    virtual void DropOnBreak(BreakObjData* part);
    virtual void EnableCollision(BreakObjData* part);
    virtual void DisablePartCollision(BreakObjData* part);
    virtual void SetDamageVolumes(cDmgWk* volumes, int count, int part);
    virtual cModelNode* SetPartNode(int boneId, int part);
    virtual void SetPartHitInterval(float frames, int part);
    virtual void SetPartMinPower(std::int32_t power, int part);
    virtual void AttachPartCloth(cCloth* c, int part, std::uint32_t modeWord, int keepReacting);
    virtual void SetPartClothPush(int part, int boneId, float radius, float strength);
    virtual void ClearPartClothPush(int part);
    virtual void UpdateShake(int start);
    virtual void SetPartColor(std::uint8_t r, std::uint8_t g, std::uint8_t b, int part);
    virtual void SetPartColorF(float r, float g, float b, int part);
    using cRoomObj::EnableCollision;
    // The piece operations under their other names.
    int CanBreak(BreakObjData* part) { return CanTakeDamage(part); }
    void SetPieceHitList(cDmgWk* volumes, int count, int part) { SetDamageVolumes(volumes, count, part); }
    cModelNode* SetPieceBone(int boneId, int part) { return SetPartNode(boneId, part); }
    void SetPieceSize(float frames, int part) { SetPartHitInterval(frames, part); }
    void SetPieceSource(cCloth* c, int part, std::uint32_t modeWord, int keepReacting)
    {
        AttachPartCloth(c, part, modeWord, keepReacting);
    }
    void SetPieceSpin(int part, int boneId, float radius, float strength)
    {
        SetPartClothPush(part, boneId, radius, strength);
    }
    void StopPieceSpin(int part) { ClearPartClothPush(part); }
    void SetPieceColor(std::uint8_t r, std::uint8_t g, std::uint8_t b, int part) { SetPartColor(r, g, b, part); }
    void SetPieceVector(float r, float g, float b, int part) { SetPartColorF(r, g, b, part); }

    // ---- non-virtual members
    // The cue of a part's break: 0 for one stage, else 10 + max(stage - 1, 10).
    static int BreakCue(const BreakObjData& part);
    // The effect of a part's break: 0 for one stage, else stage + 9.
    static int BreakEffect(const BreakObjData& part);
    void SetPartArray(BreakObjData* array, int count)
    {
        parts = array;
        partCount = count;
    }
    void NumberParts();
    // The record, or null for an index outside 0 .. partCount - 1.
    BreakObjData* GetPart(int index) const;
    // The cue of the bank named by the id text at the part's bone, when the
    // bank has it: the sound id, else 0.
    int PlayPartSe(int cue, const BreakObjData* part);
    int PlayPartSeAll(int cue, int part);
    void SetPartNearRange(float distance, int part);
    void SetPartFlags(std::uint32_t mask, int part);
    void ClearPartFlags(std::uint32_t mask, int part);
    int TestPartFlags(std::uint32_t mask, int part) const;
    void SetPartStageCount(int n, int part);
    void MutePart(int part) { SetPartFlags(BreakObjData::kMuted, part); }
    void UnmutePart(int part) { ClearPartFlags(BreakObjData::kMuted, part); }
    int IsPartAudible(int part) const { return TestPartFlags(BreakObjData::kMuted, part) != 0 ? 0 : 1; }
    void SetPartInvulnerable(int part) { SetPartFlags(BreakObjData::kInvulnerable, part); }
    void ClearPartInvulnerable(int part) { ClearPartFlags(BreakObjData::kInvulnerable, part); }
    int IsPartVulnerable(int part) const { return TestPartFlags(BreakObjData::kInvulnerable, part) != 0 ? 0 : 1; }
    void MarkPartHit(int part) { SetPartFlags(BreakObjData::kHit, part); }
    int WasPartHit(int part) const { return TestPartFlags(BreakObjData::kHit, part); }
    void SetPartNearOnly(int part) { SetPartFlags(BreakObjData::kNearOnly, part); }
    int IsPartNearOnly(int part) const { return TestPartFlags(BreakObjData::kNearOnly, part); }
    void DisablePartDrop(int part) { SetPartFlags(BreakObjData::kNoDrop, part); }
    void EnablePartDrop(int part) { ClearPartFlags(BreakObjData::kNoDrop, part); }
    // For -1: 1 only when no part has flag 8.
    int CanPartDrop(int part) const;
    void SetPartOneHitKinds(int part) { SetPartFlags(BreakObjData::kOneHitKinds, part); }
    void ClearPartOneHitKinds(int part) { ClearPartFlags(BreakObjData::kOneHitKinds, part); }
    // For -1: 1 only when every part has flag 0x20000.
    int HasPartOneHitKinds(int part) const;
    // For -1: 1 only when every part has reached stage 1 (no parts: 1).
    int IsBroken(int part) const;
    void SetPartHp(int hp, int part);
    void SetPartHitCount(int n, int part);
    void SetPartHp1(int part) { SetPartHp(1, part); }
    void SetPartHp1b(int part) { SetPartHp(1, part); }
    void SetPartHp150(int part) { SetPartHp(150, part); }
    void SetPartHp250(int part) { SetPartHp(250, part); }
    void SetPartHp800(int part) { SetPartHp(800, part); }
    void SetPartHp2400(int part);
    void RecountHp();
    void RecountHpAndMax();
    void SetTargetable(int on);
    void SetHitShake(const D3DXVECTOR4& amplitude, float duration, float decay, int random);
    void SetHitShakeUniform(float a, float duration, float decay, int random)
    {
        SetHitShake(D3DXVECTOR4(a, a, a, 0.0f), duration, decay, random);
    }
    void SpawnDropObject(const BreakObjData* part, std::uint32_t id);
    // The item of the break counter's value: 0x90015 every 200th, 0x90014
    // every 20th, else 0.
    static std::uint32_t CountedDropItem(int counter);
    // Rooms 0x1A0, 0x1B0, 0x1C0 and 0x1D0 give only currency.
    static int IsNoItemRoom(int room);

    // Calls f on the addressed parts (-1: all, else that one when it exists).
    template <typename F>
    void ForParts(int part, F&& f)
    {
        if (part == kAllParts) {
            for (int i = 0; i < partCount; ++i)
                f(parts[i]);
        } else if (BreakObjData* p = GetPart(part)) {
            f(*p);
        }
    }

    BreakObjData* parts = nullptr;
    std::int32_t partCount = 0;
    D3DXVECTOR4 homeColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::uint32_t shakeFlags = 0;
    D3DXVECTOR4 shakeAmplitude{0.0f, 0.0f, 0.0f, 0.0f};
    float shakeDecay = 0.0f;
    D3DXVECTOR4 shakeRest{0.0f, 0.0f, 0.0f, 0.0f};
    float shakeTimer = kShakeIdle;
    D3DXVECTOR4 shakeWork{0.0f, 0.0f, 0.0f, 0.0f};
    float shakeDuration = 0.0f;
    EspHandle effects;
    std::int32_t inTargetList = 0;
    // The bone index a part's currency drops from: the drop keeps a
    // pointer to it, so it lives as long as the object.
    std::int32_t dropBone = 0;

protected:
    // A mesh of the model has "_BREAK" in its name.
    bool HasBreakMeshes() const;
    // The effect overrides (direction, colour of the part), then the start
    // on the matrix (the object's root when null); 0 without an effect bank.
    int PlayPartEffectAlong(int effect, int key, const BreakObjData* part, const D3DXVECTOR4& direction,
                            const D3DXMATRIX* at = nullptr);
    // The effect handle's direction override and its colour (the part's, or
    // mesh 0's with w 1).
    void SetEffectOverrides(const D3DXVECTOR4& direction, const BreakObjData* part);

private:
    void EndIdleEffect(BreakObjData* part);
    void StopShake(cModelNode* bone);
    // The lock-on set-up of Init.
    void SetUpLockOn();
};

template <int N>
class cBreakObjN : public cBreakObj {
public:
    cBreakObjN() { SetPartArray(partStorage, N); }

    BreakObjData partStorage[N];
};

// One part; the eight all-parts setters.
class cBreakObjSingle : public cBreakObjN<1> {
public:
    virtual void SetDamageVolumesAll(cDmgWk* volumes, int count) { SetDamageVolumes(volumes, count, kAllParts); }
    virtual cModelNode* SetPartNodeAll(int boneId) { return SetPartNode(boneId, kAllParts); }
    virtual void SetPartHitIntervalAll(float frames) { SetPartHitInterval(frames, kAllParts); }
    virtual void AttachPartClothAll(cCloth* c, std::uint32_t modeWord, int keepReacting)
    {
        AttachPartCloth(c, kAllParts, modeWord, keepReacting);
    }
    virtual void SetPartClothPushAll(int boneId, float radius, float strength)
    {
        SetPartClothPush(kAllParts, boneId, radius, strength);
    }
    virtual void ClearPartClothPushAll() { ClearPartClothPush(kAllParts); }
    virtual void SetPartColorAll(std::uint8_t r, std::uint8_t g, std::uint8_t b)
    {
        SetPartColor(r, g, b, kAllParts);
    }
    virtual void SetPartColorFAll(float r, float g, float b) { SetPartColorF(r, g, b, kAllParts); }
};

using cSinglePieceBreakObj = cBreakObjSingle;

// The placements' break-pieces operation: a breakable's parts broken to
// their last stage (part -1: every part); other objects are left alone.
void ObjBreakPieces(cObj* object, int part);
// Their release-pieces operation: the parts back whole (ResetPart).
void ObjReleasePieces(cObj* object, int part);
// A breakable with parts, every one broken; false for any other object.
bool ObjAllPiecesBroken(const cObj* object);
