#pragma once
// The creature em00b0: a body that stands on whatever lies below its own -Y
// and carries its parts on its bones: the weapon wp0203, em00b1 (bone 42),
// the paired side parts em00b2 and em00b3 and em00b4 (bone 1), a fifth
// slot nothing fills, and the effect object et0011. Its motions carry the
// em0100 numbers but live in its own pack ("em00b0.dat\em0100_NNN.mot").
// Three set-ups by startMode: the usual fight (10000 hp, descending), the
// big form (160000 hp at scale 12, entering) and the cut-scene copy (idle).
// The class frame is here and in src/enemy/em00b0/.
//
// Threads: its phases run on the object workers; it writes only itself and
// reads its parts through their slots (a part retired under it leaves its
// slot empty).

#include "obj/cEnemyPart.h"
#include "hw/thread/HwSharedWord.h"
#include "model/cSeqPlayer.h"
#include "obj/MotionNames.h"
#include "obj/EspHandle.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjCameraRecord.h"
#include "obj/cEnemyObj.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cObjRef.h"
#include "ui/ObjectIdData.h"

#include <cstdint>

class cAtHit;
class cCloth;
class cMeshCtrl;
class cColck;
class cDmgWk;
class cObjHit;

class em00b0 : public cCatalogueObj<cEnemyObj> {
public:
    static constexpr std::uint32_t kId = 0x200b0;
    static constexpr std::uint32_t kOwner = 0x200b0;
    // Its sound requests name em0100's table (the sound layer maps it).
    static constexpr std::uint32_t kSoundTable = 0x20100;
    static constexpr int kActionCount = 24;
    static constexpr int kDamageVolumes = 14;
    static constexpr int kPushVolumes = 15;
    static constexpr int kCloths = 3;
    static constexpr int kAttackVolumes = 10;

    // The part slots, in the order the forwarding operations take them.
    enum ePart : std::size_t { kPartB1, kPartB2, kPartB3, kPartB4, kPartFifth, kPartWeapon, kPartEt0011, kParts };

    enum eAction : std::int32_t {
        kActIdle, kActRepeatAttack, kActTurn, kActVolley, kActPartStrike, kActStrikeA, kActStrikeB,
        kActAimedAttack, kActTurnAround, kActRush, kActLongRush, kActCloseBurst, kActTakeOff, kActHover,
        kActGust, kActDescend, kActLand, kActAirVolley, kActDash, kActCloseIn, kActFall, kActDeath,
        kActEntrance, kActBarrage,
    };
    using Handler = void (em00b0::*)();
    // The pad rumbles while sequence flag 25 (0.5) or 26 (0.2) is set.
    static constexpr ObjSeqRumble kSeqRumble[] = {{25, 0.5f}, {26, 0.2f}};

    // A set-up by startMode: hit points, scale (0: as placed), the first
    // action, its step and parameter, and the motion it plays.
    struct cStart {
        std::int32_t hp;
        float scale;
        std::int32_t action, step, parameter, motion;
        bool bigForm;
    };
    static const cStart& StartOf(std::int32_t startMode);

    // The motions: em0100's numbers from its own pack.
    static const MotionNames& Motions();

    em00b0(const ObjClass& cls, std::byte* storage);
    ~em00b0() override = default;

    // ---- the virtual table, in slot order
    void SetMeshFloatPair(float a, float b) override;
    void SetSortKeyForced(std::uint32_t v) override;
    // Loads and sets it up; 0 when its model or motion layers do not load.
    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override;
    void Update() override;
    // Cloths 2 and 3 step with the frame's time scale unless frozen (cloth
    // 1 steps in Update).
    void UpdateCloth() override;
    void PostUpdate() override;
    void Release() override;
    void Disable() override { DisableAll(1); }
    void Enable() override { DisableAll(0); }
    int MapSoundIndex(const ObjectSoundTable* table, int index) override
    {
        static_cast<void>(table);
        return index;
    }
    void SetFreeze(float frames) override;
    // The event frame's physics (the body's MoveBody): StepBody.
    void EventPhysicsStep() override { StepBody(); }
    void UpdateFade() override;
    // Its own record for the camera that frames it (written in PostUpdate).
    const cObjCameraRecord* CameraRecord() const override { return &cameraRecord; }

    // ---- what room scripts and the cut-scene copy call
    // Nonzero: the body disabled (flag 0x80) and each part's Disable; 0:
    // the flag cleared and each part's Enable, in slot order.
    void DisableAll(int flag);
    // Deactivates and retires each part held, in slot order; the slots
    // cleared.
    void RetireParts();
    // The per-frame reset and the hit shake (from Update, and the cut-scene
    // copy's frame).
    void BeginFrame();
    // Cloth 0 reset to the bones when asked (the request cleared), else
    // stepped with the frame's time scale; nothing while cloth is off.
    void StepBodyCloth();
    // The steps under the names the figure's frame calls them.
    void ResetFrameState() { BeginFrame(); }
    void AlignToSurface() { CheckGround(); }
    void UpdateHitShake();
    // The two bone waves: A on bones 46-48 while sequence flag 20 is set, B
    // on 68-70 while flag 21 is.
    struct cWave;
    void UpdateWave(cWave& wave, int flag, int firstBone);
    void UpdateWaveA() { UpdateWave(waveA, 20, 46); }
    void UpdateWaveB() { UpdateWave(waveB, 21, 68); }
    // The timed state: ended at 0 hp, under an event or script, and in the
    // big form; begun (600 frames, cue 130) once the gauge reaches 1000.
    void UpdateTimedState();
    // The ten window attack volumes from the body's sequence: type 331 with
    // extra value 120, window kinds 7 and 8 types 401 and 404 with extra 0;
    // the power the window's, doubled in the timed state. The number built.
    int SetAttackWindows();
    // The player's offsets in the own frame: horizontal squared distance,
    // height above the body and its size (25, 0, 0 without a player).
    void UpdateDistances();
    // While applyVelocity is set: the vertical velocity decays (by the step
    // rising, by 0.35 of it falling) and the body moves by the velocity
    // turned into the world, both by the time scale.
    void StepVelocity();
    // applyVelocity on, the velocity's step and the ground test.
    void StepBody();
    // The mesh groups: group 0 shows mesh 5, group 1 mesh 6, by the
    // switch meshGroup (it stays 0, so mesh 6 stays hidden).
    static constexpr int kMeshCtrls = 6;
    void SetupMeshGroups();
    void UpdateMeshGroups();
    // The knock-back request taken (fallRequest): the fall and action 20;
    // turnedByPlayer: the fall along the player's down axis.
    void TakeFallRequest(bool turnedByPlayer);
    // The ground below its own -Y, on the kit's snap: never while it moves
    // up its own Y or without flag 0x04; held within 1 while it walked on
    // the ground without rising. 1 on the ground (velocity zero).
    int CheckGround();
    // A direction of the own frame in the world, and a world point in the
    // own frame.
    D3DXVECTOR4 ToWorldDirection(const D3DXVECTOR4& v) const;
    D3DXVECTOR4 ToOwnFrame(const D3DXVECTOR4& point);

    // The fade's target from the camera's eye: 0 with bone 0 within 6 units
    // of the eye, 0.3 with it nearer the eye than the player's centre and in
    // about the same direction (unit dot above 0.8), else 1.
    static float FadeTarget(const D3DXVECTOR4& eye, const D3DXVECTOR4& bone, const D3DXVECTOR4& player);
    // The alpha 0.1 a frame toward the target, stopping on it.
    static float FadeStep(float alpha, float target);

    // ---- hits (em00b0Hits.cpp)
    int OnHit(cDmgWk& volume);
    // The big form's intake: the hits on volumes but 0 sent back first.
    int ScanReflectingHits();
    void PlayHitSound(int type);
    // The entry of an attack type's hit sound and its table (kSoundTable,
    // or 7); entry -1: none.
    struct cHitSound {
        int entry;
        std::uint32_t table;
    };
    static cHitSound HitSoundOf(int type, bool slowMotion);
    // The action the dispatcher runs: one above 23 (or below 0) runs 0.
    static std::int32_t DispatchedAction(std::int32_t action)
    {
        return static_cast<std::uint32_t>(action) < static_cast<std::uint32_t>(kActionCount) ? action : kActIdle;
    }

    // ---- actions (em00b0Actions.cpp): each frame the check of the action,
    // then its body; "[em00b0] #N action A" the first time it enters A.
    static const Handler ActionCheckTable[kActionCount];
    static const Handler ActionExecTable[kActionCount];
    void RunAction();
    void CheckNone() {}
    void CheckIdle();
    void CheckGust();
    void CheckDescend();
    void CheckLand();
    // The idle decision: 1 when it set an action.
    int ChooseAction();
    void ActIdle();
    void ActRepeatAttack();
    void ActTurn();
    void ActVolley();
    void ActPartStrike();
    void ActStrikeA();
    void ActStrikeB();
    void ActAimedAttack();
    void ActTurnAround();
    void ActRush();
    void ActLongRush();
    void ActCloseBurst();
    void ActTakeOff();
    void ActHover();
    void ActGust();
    void ActDescend();
    void ActLand();
    void ActAirVolley();
    void ActDash();
    void ActCloseIn();
    void ActKnockBack();
    void ActDeath();
    void ActEntrance();
    void ActBarrage();

    // ---- body control (em00b0Body.cpp)
    // The up axis a tenth of the way (at most 30 degrees) toward the
    // player's.
    void AlignUpToPlayer();
    // Toward the player's centre height in the own frame, at most 0.1 a
    // frame.
    void FollowPlayerHeight();
    // Toward the point d from the player on the line through the body.
    void KeepDistance(float d);
    // Five probes under it, all on ground without flag 0x1000: action 15
    // and 1.
    int CheckLanding();
    // The probes' verdict: every one hit, none on a 0x1000 surface.
    static bool LandingHolds(const bool (&hit)[5], const std::uint32_t (&surface)[5]);
    // In room 0x320 only: a far arena point ahead gives 18 or 19 and 1.
    int ChooseArenaDash();
    // A shot from the part of `source` (0 em00b2, 1 em00b3, 2 em00b1)
    // toward the player; nothing unless all three parts stand.
    void FireShot(int source);
    void FireHeavyShot(int source);
    // The shot's speed by difficulty and form.
    static float ShotSpeed(int difficulty, bool big);
    // 1 with difficulty 3 or 4 or while the timed state runs.
    int HardFlag() const;
    // The body motion em0100_NNN: with sequence k (-1 none, -2 the hard
    // flag's), blend, flags; 0 when the motion is missing.
    int PlayBody(int number, int k, float blend = 20.0f, std::uint32_t playFlags = 0);
    // The two aim layers, added with weight 0.
    void AddAimLayers(int a, int b);
    // The aim angle toward the player's bearing (clamped to `limit`), the
    // layers' weight from it (by `gain`).
    void Aim(float limit, float gain);
    void ApplyAimWeight();
    // A command to a paired part (A n / B n) or em00b4 (C n), queued; a
    // missing part is skipped.
    void CommandPart(ePart slot, int motionNumber);
    void CommandSides(int a, int b);
    // An effect of the bank on the part of the slot through its handle 3.
    void CommandPartEffect(ePart slot, int effect);
    // An effect on an object (null: itself) through a handle (null: none).
    void CallOwnEffect(int effect, cObj* on = nullptr, EspHandle* handle = nullptr, int sub = 255);
    // The effect on the body, then on em00b2 (sub 2) and em00b3 (sub 3)
    // when present.
    void CallOnBodyAndSides(int effect, EspHandle* handle, int bodySub = 255);
    // Both waves 60 frames at 30 degrees (the gust and the landing).
    void SwingWaves();
    // The part in the slot while it stands, else null.
    cGameObj* PartIn(ePart slot);
    // The position moved by a world offset a frame, times the time scale.
    void MoveBy(const D3DXVECTOR4& v)
    {
        Position().x += v.x * timeScale;
        Position().y += v.y * timeScale;
        Position().z += v.z * timeScale;
    }
    // Fly: no velocity, the air-action flag.
    void KeepFlying()
    {
        applyVelocity = 0;
        airAction = 1;
    }

    // ---- the catalogue class's members
    cDmgWk& damageVolume(int i) const { return *damage_[i]; }
    cColck& sweepQuery() const { return *sweepQuery_; }
    cColck& groundQuery() const { return *groundQuery_; }
    cObjHit& pushVolume(int i) const { return *push_[i]; }
    cCloth& cloth(int i) const { return *cloths_[i]; }
    cMeshCtrl& meshCtrl(int i) const { return *meshCtrls_[i]; }
    cAtHit& windowAttack(int i) const { return *attacks_[i]; }

    // ---- own words
    cPartSlots<kParts> parts;
    std::int32_t clothReset = 0;
    float playerDistSq = 0.0f, playerRise = 0.0f, playerRiseAbs = 0.0f;
    D3DXVECTOR4 velocity{0.0f, 0.0f, 0.0f, 1.0f};
    float verticalDecay = 0.01f;
    std::int32_t usePlayerTime = 1;
    // Set each frame; flying actions clear it to stop StepVelocity.
    std::int32_t applyVelocity = 1;
    float hitShake = 0.0f;
    std::int32_t airAction = 0;
    // Set each frame of the knock-back; cleared by BeginFrame.
    std::int32_t inReaction = 0;
    // The enemy's one-frame words, cleared by BeginFrame: the knock-back
    // request other objects raise (from any worker; PreUpdate and Update
    // then start action 20), the evade lock, the attack frame and the fade
    // hold.
    Hw::cSharedWord<std::int32_t> fallRequest{0};
    std::int32_t evadeLock = 0, attackActive = 0, noFade = 0;
    // The gauge style: the layout asked for by the owner's id at Init.
    cObjectIdData gaugeStyle;
    float airTime = 0.0f, footTime = 0.0f;
    std::int32_t bigForm = 0;
    float hoverPhase[2] = {0.0f, 0.0f};
    float airVolleyCooldown = 60.0f;
    std::int32_t meshGroup = 0;
    float aimWeight = 0.0f;
    struct cWave {
        float timer = 0.0f, phase = 0.0f, amplitude = 0.2617994f;
    };
    cWave waveA, waveB;
    // The applied alpha and the brightness the death action raises.
    float alpha = 1.0f;
    float brightness = 1.0f;
    SeqWindow seqWindows[kAttackVolumes] = {};
    // The camera's record: special while in a flying action.
    cObjCameraRecord cameraRecord;
    // ---- the action words
    std::int32_t hard = 0, repeatCount = 0, shotsLeft = 0, firstShot = 0, firingSide = 0, burst = 0, barrage = 0;
    std::int32_t burstArmed = 0, frameCounter = 0, vibration = 0, shotsFired = 0, lastShotSource = -1;
    float aimAngle = 0.0f, distanceFactor = 1.0f, turnScale = 1.0f, shotTimer = 0.0f, descentTimer = 0.0f;
    float removalTimer = 0.0f, offGroundTime = 0.0f;
    D3DXVECTOR4 targetPoint{0.0f, 0.0f, 0.0f, 1.0f}, moveOffset{0.0f, 0.0f, 0.0f, 0.0f};
    cMotion::Layer* layerA = nullptr;
    cMotion::Layer* layerB = nullptr;
    EspHandle handles[3];
    std::uint32_t enteredActions[1] = {};
    // One report each of the faults met (bit per fault).
    std::uint32_t reported = 0;

private:
    cDmgWk* damage_[kDamageVolumes] = {};
    cColck* sweepQuery_ = nullptr;
    cColck* groundQuery_ = nullptr;
    cObjHit* push_[kPushVolumes] = {};
    cCloth* cloths_[kCloths] = {};
    cMeshCtrl* meshCtrls_[kMeshCtrls] = {};
    cAtHit* attacks_[kAttackVolumes] = {};
};

// A part of em00b0, one class by id: em00b1, em00b2, em00b3 (the paired
// side parts, both from the em00b2 pack's motions), em00b4 and em00b5 (no
// motions). It loads its model, plays its first motion and follows the
// body's bone while it has one; a part never attached keeps its own active
// state.
class em00b0Part : public cCatalogueObj<cEnemyPart> {
public:
    enum eKind : int { kB1, kB2, kB3, kB4, kB5, kKinds };
    static constexpr int kSideHp = 1000;

    em00b0Part(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cEnemyPart>(cls, storage) {}

    // The kind of an object id; -1 for none of the parts.
    static int KindOf(std::uint32_t id);
    // Where a kind finds its motions (null for em00b5, which has none).
    static const MotionNames* MotionsOf(int kind);

    void SetMeshFloatPair(float a, float b) override;
    void SetSortKeyForced(std::uint32_t v) override;
    int Init() override;
    // em00b1 makes em00b7 on its bone 60; every part sets mesh flag 0x10.
    void CreateChildren() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    // em00b1 retires em00b7 first.
    void Release() override;
    // The paired parts' and em00b5's cloths step with the time scale unless
    // the objects are frozen.
    void UpdateCloth() override;
    // em00b1 passes the switch to em00b7.
    void Disable() override;
    void Enable() override;
    // The paired parts attack while they have hit points and their bone 8.
    int IsAttacking() override;
    // The paired parts' ten attack volumes from their sequence's windows:
    // type 331 with extra 120 (0 for window kind 4), the power doubled while
    // the body's timed state runs; none at a time scale of 0.01 or less or
    // while windowsOff is set. The number built.
    int SetAttackWindows();

    // The body's commands, queued to the part and taken as its Update
    // starts: a motion by number, an effect through its handle 3.
    static constexpr std::int32_t kCommandMotion = 0x7e10;
    static constexpr std::int32_t kCommandEffect = 0x7e11;
    // A motion by the body's number: the paired parts 0-71, em00b1 0-3,
    // em00b4 0-18 (17 and 18 only the number). The aim weight is cleared;
    // a number outside changes nothing else. 1 when it took the number.
    int PlayMotion(int n);
    // When the motion ended: the motion it goes on with (-1 holds).
    static int NextAfterEnd(int kind, int n);

    // The first of the paired part's three damage volumes that took a hit
    // (the body takes it), or null; null for the other parts.
    cDmgWk* FindHitVolume();

    int Kind() const { return kind_; }
    float aimWeight = 0.0f;
    EspHandle handles[3];
    // Set when the body carries it (CreateChildren).
    std::int32_t attached = 0;
    // em00b1's mesh groups (mesh 0 in group 0, mesh 1 in group 1) and the
    // switch that picks group 1 (it stays 0).
    std::int32_t meshSwitch = 0;
    void ApplyMeshGroups();
    // The paired parts' windows make no attack while set.
    std::int32_t windowsOff = 0;
    SeqWindow seqWindows[10] = {};
    // em00b1's em00b7.
    cObjRef carried;

private:
    int kind_ = -1;
};

// The object as an em00b0 (or one of its parts), or null when it is none.
em00b0* AsEm00b0(cObj* object);
em00b0Part* AsEm00b0Part(cObj* object);
