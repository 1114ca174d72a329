#pragma once
// The em0000 family's paired weapons: wp0106 (the main piece, which makes
// wp0108 and carries it on its bone 10) and wp0108 (the second piece; also
// the spike an em0000 plants on its own). When the holder lets the pair go,
// wp0106 retires and wp0108 sweeps with the attack windows of its sequence
// until its motion ends. The player can take the pair and hold both.
//
// Threads: categories 7 (wp0106) and 8 (wp0108, after its main piece) on
// the MoveJob workers; only their own words and their partner's.

#include "model/cSeqPlayer.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/catalogue/cEnemyWeapon.h"
#include "obj/cObjRef.h"

#include <cstdint>

class cAtHit;
struct cHeldMotionRow;

class wp0106 : public cCatalogueObj<cEnemyWeapon> {
public:
    using cCatalogueObj<cEnemyWeapon>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x30106, kSecondId = 0x30108;
    static constexpr std::uint32_t kBank = 0x30106;
    static constexpr std::uint32_t kDurability = 6;
    static constexpr int kHudIcon = 6;
    static constexpr int kPartnerBone = 10;
    static constexpr int kVolumes = 5;
    // The sweep's volumes by window kind: kind 1 strikes, others push.
    static constexpr int kStrikeType = 343, kPushType = 330;
    static constexpr float kStrikePower = 120.0f;
    static constexpr int kStrikeTable = 0x20000, kStrikeRow = 13;
    static constexpr float kRumbleRange2 = 225.0f;
    // The held switch's variant-10 pose and its sound.
    static constexpr int kSoundState = 28;
    static constexpr int kSoundCue = 15;
    static constexpr float kSoundStopFrames = 3.0f;

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void OnEventBegin(int kind) override;
    void OnEventEnd(int kind) override;

    void PlayMotion(int type);
    // The motion number of a holder type (000 for an unknown one); *seq
    // is set when the type binds its sequence.
    static const char* MotionNumber(int type, bool* seq);
    // wp0106 retires; wp0108 starts its sweep.
    void LetGo();
    // The planted spike's start (wp0108 on its own, no holder).
    void StartPlanted();

    int IsSecond() const { return objId == kSecondId ? 1 : 0; }
    cGameObj* Partner();
    cAtHit* Volume(int n) const;
    const cHeldMotionRow& HeldRow() const;

    // The holders' calls on a child that may be another class (the call
    // is recorded either way).
    static void SetState(cGameObj* weapon, int state);
    // The second piece of a wp0106, or null.
    static cGameObj* SecondPart(cGameObj* weapon);
    // The pair let go: the second piece sweeps, the main piece retires.
    static void LetGo(cGameObj* weapon);

    std::int32_t sweep = 0;
    SeqWindow windows[kVolumes] = {};
    std::int32_t windowCount = 0;
    cObjRef partnerPiece;
    std::uint32_t sweepSound = 0;
    std::int32_t keepSound = 0;
    cObjRef holderLink;
    std::int32_t hudIcon = -1;

private:
    void RunSweep();
    void BuildSweepVolumes();
    void SetPalettes(bool build);
};

// The object as a paired weapon (either piece), or null.
wp0106* AsWp0106(cObj* object);
