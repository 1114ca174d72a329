#pragma once
// The tower boss em00e0: the many-legged body drawn at 0.6 from its own
// pack, fighting from one spot (it moves only by its motions' root
// deltas), four held weapons on bones 90-93 and the face piece em0403 on
// bone 139. Damage never kills it: at 0 it keeps 1 hit point, raises its
// defeated word and staggers, and room 0x520's script ends the fight. Its
// damage phases (2/3, 1/3, 1 hit point) change its shown meshes and body
// effect; one attack (action 4) can be countered. Its nine actions run
// through ObjActionTable; the frame is in src/enemy/em00e0/em00e0Frame.cpp,
// the actions in em00e0Actions.cpp.
//
// Threads: its phases run on the object workers; it writes only itself and
// its children through their own interface (the forwarded calls, on its
// worker) or em0403's command queue (its phase switch, each frame); what
// moves the player (the push back into the arena) is queued for the player.

#include "model/cSeqPlayer.h"
#include "obj/MotionNames.h"
#include "obj/ObjActionTable.h"
#include "obj/SeqAttackVolumes.h"
#include "obj/EspHandle.h"
#include "obj/cEnemyObj.h"
#include "obj/cLinkedPartnerOps.h"
#include "obj/cObjRef.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "platform/math/D3DXMath.h"

#include <cstdint>

class cAddMotion;
class cAtHit;
class cDmgWk;
class cMotion;
class cMeshCtrl;
class cObjHit;
class cLookAtCtrl;
struct HitInfo;

class em00e0 : public cCatalogueObj<cEnemyObj>, public cLinkedPartnerOps {
public:
    using Handler = void (em00e0::*)();

    static constexpr std::uint32_t kId = 0x200e0, kObjectId = 0x200e0;
    static constexpr std::uint32_t kOwner = 0x200e0;
    // The bone its head look-at turns.
    static constexpr int kHeadBone = 17;
    static constexpr std::uint32_t kWeapon = 0x30203, kEm0403 = 0x20403;
    static constexpr int kActionCount = 9;
    static constexpr int kBodyVolumes = 47, kAttackVolumes = 12, kWeapons = 4;
    static constexpr float kScale = 0.6f;
    static constexpr std::int32_t kHp = 10000, kCurrency = 1400;
    static constexpr std::int32_t kStaggerDamage = 1500;
    static constexpr std::uint32_t kPhaseTwoThirds = 0x80000000u, kPhaseOneThird = 0x40000000u,
                                   kPhaseLast = 0x20000000u;
    static constexpr ObjSeqRumble kSeqRumble[] = {{25, 0.6f}, {26, 0.2f}};

    enum eAction : std::int32_t {
        kActOpening = 0, kActIdle = 1, kActCloseA = 2, kActCloseB = 3, kActCounterable = 4, kActRecoil = 5,
        kActLong = 6, kActStagger = 7, kActDefeat = 8,
    };

    em00e0(const ObjClass& cls, std::byte* storage);
    ~em00e0() override = default;

    static const MotionNames& Motions();

    // ---- the virtual table, in slot order
    void SetMeshFloatPair(float a, float b) override;
    void SetSortKeyForced(std::uint32_t v) override;
    // Loads and sets it up; 0 when its model or motion layers do not load.
    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void Disable() override { SetDisabled(1); }
    void Enable() override { SetDisabled(0); }
    void UpdateFade() override;
    int MapSoundIndex(const ObjectSoundTable* table, int index) override
    {
        static_cast<void>(table);
        return index;
    }
    void SetFreeze(float frames) override;
    int IsDefeated() override { return defeated; }

    // ---- room 0x520's calls
    // The battle ends: the final phase forced, the gauge off (a boss of
    // another class only has the call noted).
    static void EndFight(cGameObj* boss);
    void ForceFinalPhase();

    // ---- frame (em00e0Frame.cpp)
    // What the player's counter asks before it marks countered.
    int AcceptsCounter() const { return CanBeCountered(); }
    int CanBeCountered() const { return hp > 0 && counterWindow != 0 ? 1 : 0; }
    void SetDisabled(int on);
    void ReleaseChildren();
    void TickTimers();
    void UpdateRanges();
    // 1 (the hit taken); the hit points never fall under 1 here.
    int OnHit(const HitInfo& hit);
    static int HitSoundEntry(int type, bool slowMotion);
    void CheckDamagePhases();
    void ApplyDamagePhase();
    void PlayFlinch();
    // The flinch layer and the second motion stepped; the head look-at
    // taken and its request cleared.
    void StepFlinchMotion();
    void StepSubMotion();
    void StepHeadLookAt();
    // The frame's steps under the names the figure's frame calls them (the
    // flinch layer is its additive motion; the timed state, ended when dead
    // or held by an event, the linked part's step).
    void ResetFrameState() { TickTimers(); }
    void UpdateFadeRamp() { StepFlinchMotion(); }
    void StepPartMotion() { StepSubMotion(); }
    void UpdateLookAt() { StepHeadLookAt(); }
    void UpdateHitTrails() { UpdateAttackVolumes(); }
    void UpdateLinkedPart() { UpdateTimedState(); }
    void SelectMeshGroups() { ApplyDamagePhase(); }
    void UpdateAttackVolumes();
    void UpdateTimedState();
    int KeepPlayerInArena();
    void SetLookAtPoint(const D3DXVECTOR4& point);
    void LookAtPlayer();
    void ReturnToIdle() { SetAction(kModeNormal, kActIdle, 0, 0); }
    int HasActiveAttack() const;
    // The mesh group the damage phases select (0-3).
    static int PhaseGroup(std::uint32_t phases);
    // The battle switch: its own word or room 0x520's fight-start word.
    bool BattleOn() const;

    // ---- actions (em00e0Actions.cpp)
    static const Handler ActionCheckTable[kActionCount];
    static const Handler ActionExecTable[kActionCount];
    void RunActions();
    // The idle's decision by the front distance squared and a draw in
    // [0, 1] (-1: none).
    static int DecisionFor(float frontDistance2, float draw);
    void Decide();
    void CheckNone() {}
    void CheckCounter();
    void ActOpening();
    void ActIdle();
    void ActAttack();
    void ActRecoil();
    void ActStagger();
    void ActDefeat();
    // Plays the motion with sequence k (k < 0 none) and starts the effect.
    void StartMotion(int number, int seq, float blend, std::uint32_t playFlags, int effect);
    void StepAndReturn();

    cDmgWk* damageVolume(int i) const { return static_cast<unsigned>(i) < 5u ? damage_[i] : nullptr; }
    cAtHit* attackVolume(int i) const { return static_cast<unsigned>(i) < 12u ? attacks_[i] : nullptr; }
    cObjHit* bodyVolume(int i) const { return static_cast<unsigned>(i) < 47u ? body_[i] : nullptr; }
    cLookAtCtrl* HeadLook() const { return headLook_; }
    cAddMotion* Flinch() const { return flinch_; }

    // ---- state
    float lastHitAngle = 0.0f, lastHitRelative = 0.0f, lastHitAbs = 0.0f;
    std::int32_t lastHitType = 11;
    D3DXVECTOR4 lastHitPosition{0.0f, 0.0f, 1.0f, 1.0f};
    std::int32_t staggerDamage = 0, damageTotal = 0;
    float bossDistance2 = 25.0f, frontDistance2 = 25.0f;
    std::int32_t lookAtRequest = 0;
    D3DXVECTOR4 lookAtPoint{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t channelRequest = 0, phaseEffect = 0, counterWindow = 0, battle = 0;
    std::int32_t flinchPlaying = 0, flinches = 0;
    std::uint32_t damagePhases = 0;
    std::int32_t meshGroup = 0;
    std::int32_t strong = 0, defeated = 0, countered = 0, offerWord = 0;
    float deathTimer = 0.0f;
    float contactTime = 0.0f, noContactTime = 0.0f;
    // The last effect started (tests read it; -1 none).
    std::int32_t lastEffect = -1;
    std::int32_t pushOutsQueued = 0;
    // The actions' effects (the defeat kills them).
    EspHandle actionEffects;
    cObjRef weapons[kWeapons];
    cObjRef face;
    std::uint32_t enteredActions[1] = {};
    SeqWindow seqWindows[kAttackVolumes] = {};

private:
    cDmgWk* damage_[5] = {};
    cObjHit* body_[kBodyVolumes] = {};
    cAtHit* attacks_[kAttackVolumes] = {};
    cMeshCtrl* meshes_ = nullptr;
    cAddMotion* flinch_ = nullptr;
    cMotion* second_ = nullptr;
    cLookAtCtrl* headLook_ = nullptr;
};

em00e0* AsEm00e0(cObj* object);
