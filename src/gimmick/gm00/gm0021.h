#pragma once
// gm0021: the drivable cars gm0021, gm0022 and bm0022 (one class; the id
// tells them apart). A standing car offers the boarding (prompt 87, action
// 378) to a player upright beside it and rocks under strikes; driven, it
// follows the player and plays its engine, then drives off into a crash or
// explodes where it stands when the player leaves it. bm0022 takes half of
// each strike's power: at 500 points or fewer it turns damaged, at a
// lethal strike wrecked, and it keeps 1 point (damage never destroys a
// car). Motions and the explosion come from its gm7000 child's pack
// "gm7000.dat"; cues from the bank "bm0022".
//
// Actions: 0 standing, 1 drive, 2 alternative drive, 3 drive off,
// 4 delayed explosion, 5 explosion, 6 gone.

#include "obj/ObjWaitWatch.h"
#include "obj/cFieldGimmick.h"
#include "obj/cGameObj.h"
#include "obj/cObjRef.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cAtHit;
class cColck;
class cDmgWk;
class cHitScr;

class gm0021 : public cCatalogueObj<cGameObj>, public cFieldGimmick {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x50021, kGm0022Id = 0x50022, kBm0022Id = 0xc0022;
    static constexpr std::uint32_t kCompanionId = 0x57000;
    enum eAction : int {
        kActionStanding = 0,
        kActionDrive = 1,
        kActionDriveAlt = 2,
        kActionDriveOff = 3,
        kActionDelayed = 4,
        kActionExplode = 5,
        kActionGone = 6,
        kActionCount = 7,
    };
    enum eStage : int { kIntact = 0, kDamaged = 1, kWrecked = 2 };
    static constexpr int kOfferedAction = 378;
    static constexpr int kMaxHp = 1000, kDamagedHp = 500;
    static constexpr int kDestroyingAttack = 403;
    static constexpr int kAttackType = 269, kAttackPower = 1000;
    static constexpr float kFlightRadius = 3.0f, kBlastRadius = 6.0f;
    static constexpr float kDriveOffFrames = 150.0f, kDelayFrames = 30.0f, kAfterBlast = 30.0f,
                           kDeactivateAt = 25.0f, kHitPause = 5.0f, kLookAhead = 5.0f;

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override { CheckHits(); }
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void UpdateFade() override;

    // The player's field commands (377, 378) stay those of any carriable
    // gimmick: the collision mesh off, the hand prop that took it.
    cFieldGimmick* FieldGimmick() override { return this; }
    void SetSubCollisionOff() override;
    void TakenByProp(cObj* prop) override { takenBy.Set(prop); }
    // The player's aim this frame: queued, taken at Update.
    void SetPoleHighlight() override;
    void TakeCommands();
    void ApplyCommand(std::int32_t command, std::int32_t value);

    // The entries: boarded by the player's hold (377), by the other field
    // action with its value (378), driven off (its crash), the paired
    // prop's arrival and its release.
    void Board();
    void BoardAlt(std::uint32_t value);
    void DriveOff();
    void ArriveStep() { step = 4; }
    void Park();

    // The strikes' intake (hit points left, the first sphere hit); 1 when
    // one was taken.
    int CheckHits();
    bool IsBm0022() const { return objId == kBm0022Id; }
    // The player stands beside the car.
    bool PlayerAtCar();

    cAtHit* Attack() const;
    cColck* Query() const;
    cDmgWk* Volume(int n) const;

    std::uint32_t reservedWord = 0;
    float glowPhase = 0.0f;
    float countdown = 0.0f;
    cHitScr* collisionMesh = nullptr;
    cObjRef companion;
    // The object the explosion attack met last (read the frame after).
    cObjRef lastHitObject;
    cObjRef takenBy;
    std::uint32_t boardValue = 0;
    std::int32_t stage = kIntact;
    std::uint32_t loopSound = 0;
    float soundTimer = 0.0f, revTimer = 0.0f;
    D3DXVECTOR4 offset{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t highlight = 0;
    std::int32_t subCollisionOff = 0;
    float brightness = 1.0f;
    // Hit reactions played, blasts, probes made and skipped, attack frames,
    // the last cue (tests and the log).
    std::int32_t reactions = 0, blasts = 0, probes = 0, probesSkipped = 0, attackFrames = 0;
    std::int32_t lastCue = -1;
    cObjWaitWatch countdownWatch;

private:
    void PlayCue(int cue);
    void StopLoop();
    void ShowStage();
    D3DXVECTOR4 BonePoint();
    int PlayCarMotion(const char* name);
    // One frame of the playing motion; 1 at its end (at once without one).
    int StepCarMotion(bool rootMotion);
    void Blast(bool withAttack, bool onParent);
    void CountDownScaled();
    bool GoneByScript();
    bool PlayerRides();
    void Revs(int cue);

    void ActStanding();
    void ActDrive();
    void ActDriveAlt();
    void ActDriveOff();
    void ActDelayed();
    void ActExplode();
    void ActGone();

    std::int32_t carMotion = 0;
};
