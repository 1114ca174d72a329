#pragma once
// The great serpent em0022: a very large body (scale 20) that stays where it
// was placed and moves only by its motions' root movement. It fires volleys
// of aimed shots (et0002) at the player, takes damage only on its weak
// point (damage volumes 0 and 1) and sends shots of attack type 10 that hit
// the other fourteen back. Its motions, sequences and cloths are the em0020
// family's, stored in its own pack under em0020 names
// ("em0022.dat\em0020_NNN.mot"); it registers that pack's effect bank under
// its own id and plays the em0020 family's cues. Three actions on one
// ObjActionTable: the main one (0) for its whole life, a collapse (1,
// entered from outside) and the death (2). Sources in src/enemy/em0022/.
//
// Threads: its phases run on the object workers; it writes only itself, its
// held weapon and the shots it makes, and reads the player.

#include "model/cSeqPlayer.h"
#include "obj/ObjActionTable.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cEnemyObj.h"
#include "obj/cObjRef.h"

#include <cstdint>

class cAddMotion;
class cAtHit;
class cCloth;
class cDmgWk;
class cMeshCtrl;
class cMotion;
class MotionNames;

class em0022 : public cCatalogueObj<cEnemyObj> {
public:
    using Handler = void (em0022::*)();

    static constexpr std::uint32_t kId = 0x20022;
    // Its own effect bank; its cues are the family's table.
    static constexpr std::uint32_t kOwner = 0x20022;
    static constexpr std::uint32_t kCueTable = 0x20020;
    static constexpr std::uint32_t kCommonCueTable = 7;
    static constexpr int kActionCount = 3;
    static constexpr int kDamageVolumes = 16;
    // Volumes 0 and 1 take damage; the others turn hits aside.
    static constexpr int kWeakVolumes = 2;
    static constexpr int kAttackVolumes = 5;
    static constexpr int kStartHp = 90000;
    static constexpr float kScale = 20.0f;
    static constexpr float kDeathFrames = 242.0f;
    static constexpr float kCollapseFrames = 45.0f;
    // A volley: the first shot after kVolleyDelay, the others kShotGap apart,
    // fanned kFanStep apart; never more than kMaxAim off forward.
    static constexpr float kVolleyDelay = 25.0f, kShotGap = 10.0f;
    static constexpr float kFanStep = 0.0349066f;
    static constexpr float kMaxAim = 0.7853982f;
    static constexpr float kShotSpeed = 18.0f;
    static constexpr int kShotType = 41;

    enum eAction : std::int32_t { kActMain, kActCollapse, kActDeath };
    // The shot pattern's steps.
    enum ePattern : std::int32_t { kPatternStart = 0, kPatternIdle = 1, kPatternVolley = 6, kPatternFire = 7 };

    em0022(const ObjClass& cls, std::byte* storage);
    ~em0022() override = default;

    // ---- the virtual table, in slot order
    void SetMeshFloatPair(float a, float b) override;
    void SetSortKeyForced(std::uint32_t v) override;
    // Loads and sets it up; 0 when its model or motion layers do not load.
    int Init() override;
    // The held weapon wp0202 on bone 4, then the start.
    void CreateChildren() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void UpdateCloth() override;
    void Disable() override { SetDisabled(1); }
    void Enable() override { SetDisabled(0); }
    void UpdateFade() override;
    int IsDefeated() override { return defeated; }

    // ---- the frame (em0022Frame.cpp)
    void Start();
    void SetupMeshes();
    void ResetFrame();
    void RunAction();
    void SetDisabled(int flag);
    void RetireWeapon();
    // The alpha of one frame: down near the eye (d2 the squared distance),
    // up otherwise, in [0.3, 1]; 1 under the application word's bits.
    static float FadeAlpha(float alpha, float distSq, std::uint32_t appWord);
    // The blue of a brightness b: (b - 1) x 0.5 + 1 above 1, else b.
    static float BlueOf(float b) { return b > 1.0f ? (b - 1.0f) * 0.5f + 1.0f : b; }

    // ---- hits (em0022Hits.cpp)
    // 1 when a hit was taken or turned aside this frame; the first volume hit
    // (0 to 15) alone.
    int TakeHit();
    void PlayHitSound(int type);
    // The cue of an attack type: its entry and table.
    struct cCue {
        int entry;
        std::uint32_t table;
    };
    static cCue HitCueOf(int type, bool slowMotion);

    // ---- actions (em0022Actions.cpp)
    static const Handler ActionCheckTable[kActionCount];
    static const Handler ActionExecTable[kActionCount];
    void CheckNone() {}
    void ActMain();
    void ActCollapse();
    void ActDeath();
    void StartGlow();
    void UpdateShotPattern();
    // A volley's shots and first angle by difficulty (0-1 one, 2-4 three).
    static int VolleyShots(int difficulty);
    static float VolleyFirstAngle(int difficulty);
    void FireAimedShot(int axis, float angle);
    // The velocity of a shot from `from` toward `target` under the world
    // matrix (scale kept out), fanned by `angle` about x (axis 0) or y.
    static D3DXVECTOR4 ShotVelocity(const D3DXMATRIX& world, const D3DXVECTOR4& from, const D3DXVECTOR4& target,
                                    int axis, float angle);
    void UpdateSeqAttacks();
    void SetBodyAttacks(int selector);
    void UpdateLoopFx();

    // "em0022.dat\em0020_NNN" and its sequences.
    static const MotionNames& Motions();
    // The motion NNN on a player (its sequence _k when k >= 0).
    void PlayOn(cMotion& player, int number, float blend, float speed, std::uint32_t playFlags = 0, int seq = -1);

    // ---- the catalogue class's members
    cDmgWk& damageVolume(int n) const { return *damageVolumes_[n]; }
    cCloth& cloth(int n) const { return *cloths_[n]; }
    cMotion& layerMotionA() const { return *motions_[0]; }
    cMotion& layerMotionB() const { return *motions_[1]; }
    cAddMotion& shotMotion() const { return *shotMotion_; }
    cAtHit& bodyAttacks(int n) const { return *attacks_[n]; }
    cAtHit& seqAttackVolumes(int n) const { return *attacks_[kAttackVolumes + n]; }
    cMeshCtrl& meshCtrl() const { return *meshCtrl_; }

    // ---- own words
    std::int32_t defeated = 0;
    std::int32_t useChannel1 = 1;
    std::int32_t bodyAttackOn = 0;
    std::int32_t loopFxOn = 0;
    std::int32_t patternStep = 0;
    float patternTimer = 0.0f;
    std::int32_t patternOn = 0;
    std::int32_t layerBOn = 0;
    std::int32_t loopFxStarted = 0;
    SeqWindow seqWindows[kAttackVolumes] = {};
    cObjRef weapon;
    std::int32_t shotAxis = 0;
    float shotAngle = 0.0f;
    std::int32_t shotsLeft = 0;
    std::int32_t glowOut = 0;
    // The base words the class names by role.
    float brightness = 1.0f;
    float alpha = 1.0f;
    float previousAlpha = 1.0f;
    float rate = 1.0f;
    float workTimer = 0.0f;
    float deathTimer = 0.0f;
    std::int32_t vibrationCount = 0;
    std::int32_t reactionWord = 0;
    std::int32_t moveEnable = 1, moveEnableB = 1;
    std::int32_t markerWord = 1;
    // Set while this body counts as a use of its effect bank.
    std::int32_t bankRegistered = 0;
    // Shots fired and sent back (the logs and tests count them).
    std::int32_t shotsFired = 0;
    std::int32_t shotsReflected = 0;
    // The actions entered once each (logged at their first entry).
    std::uint32_t enteredActions[1] = {};

private:
    cDmgWk* damageVolumes_[kDamageVolumes] = {};
    cCloth* cloths_[2] = {};
    cMotion* motions_[2] = {};
    cAddMotion* shotMotion_ = nullptr;
    cAtHit* attacks_[2 * kAttackVolumes] = {};
    cMeshCtrl* meshCtrl_ = nullptr;
};

// The object as an em0022, or null when it is none.
em0022* AsEm0022(cObj* object);
