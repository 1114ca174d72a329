#pragma once
// gm0580, the cannon on a turning mount that the player mans (its action
// 404). Idle it offers the player's prompt from behind; manned, the player
// turns its mount (bone 1, yaw within 60 degrees) and barrel (bone 2,
// pitch -45..15), fires et0004 shots from the barrel's mouth (bone 3,
// which recoils) that spin the ammunition belt (mesh 4), and sits at its
// eye point. Hits the player takes while manning it add to `DamageTaken`
// (the holding face's damage counter), which starts the smoke past 500;
// attacks on the gunner's sphere hurt the player (CheckGunnerHit, the
// holding face's hit query); attack type 409 on the body destroys it from
// any action. Action 3 removes it 120 updates on.
// Actions: 0 idle, 1 manned, 2 destroyed, 3 removed.
//
// The player's names: BeginUse = StartManned, TurnYaw = TurnMount,
// TurnPitch = TurnBarrel, GetSeatPosition = GetEyePoint, AddDamage =
// AddDamageTaken, GetHit = CheckGunnerHit, IsBroken = Destroyed. The room
// r520 gate word of the same id is SetOpen (a logged word,
// gimmick/LabTowerGimmicks.cpp).

#include "gimmick/HoldingGimmick404.h"
#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cHitScr;

class gm0580 : public cCatalogueObj<cGameObj>, public HoldingGimmick404 {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50580, kBank = 0x50580, kShotId = 0x60004;
    enum eAction : std::int32_t { kActionIdle, kActionManned, kActionDestroyed, kActionRemove, kActionCount };
    static constexpr float kMountLimit = 1.0471976f;
    static constexpr float kBarrelLow = -0.7853982f, kBarrelHigh = 0.2617994f, kBarrelRest = -0.4363323f;
    static constexpr float kEyeBack = 1.5f, kMuzzleAhead = 7.0f;
    static constexpr float kRestZ = 0.62f, kRecoilStep = 0.28333333f, kRecoilDepth = 0.85f;
    static constexpr float kShotSpeed = 300.0f;
    static constexpr int kShotType = 326, kShotFilter = 1;
    static constexpr float kShotRadius = 1.0f, kShotPower = 500.0f;
    static constexpr float kBeltStep = 0.2f, kBeltRate = 0.3f, kBeltMaxStep = 0.040000003f;
    static constexpr int kSmokeDamage = 501, kDestroyType = 409;
    static constexpr float kRemoveFrames = 120.0f;
    static constexpr int kBeltMesh = 4;

    // The cannon when the object is one (null otherwise).
    static gm0580* Of(cObj* object);
    // Room r520's gate word of this id, kept per object.
    static void SetOpen(cObj* gate, int on);

    int Init() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override {}
    void Release() override;
    void UpdateFade() override;

    // ---- the player's calls
    void StartManned() { SetAction(kModeNormal, kActionManned, 0, 0); }
    void StartDestroyed() { SetAction(kModeNormal, kActionDestroyed, 0, 0); }
    void TurnMount(float delta);
    void TurnBarrel(float delta);
    void Fire();
    // Bone 1's point 1.5 behind it (out untouched without bone 1).
    void GetEyePoint(D3DXVECTOR4* out);
    void TurnYaw(float delta) { TurnMount(delta); }
    void TurnPitch(float delta) { TurnBarrel(delta); }
    void GetSeatPosition(D3DXVECTOR4* out) { GetEyePoint(out); }
    void AddDamageTaken(int n) { damageCounter += n; }
    std::int32_t DamageTaken() const { return damageCounter; }
    // The gunner's sphere when it was hit; none once destroyed or at no
    // hit points.
    cDmgWk* CheckGunnerHit();
    cDmgWk* HitQuery() override { return CheckGunnerHit(); }

    float RestZ = kRestZ;
    std::uint32_t RecoilState = 0;
    cHitScr* ColMesh = nullptr;
    std::uint32_t Destroyed = 0;
    float BeltSpin = 0.0f;
    std::uint32_t Smoking = 0;
    std::uint32_t PromptOff = 0;
    float Timer2 = 0.0f;
    // Ours: the shots fired.
    std::int32_t shots = 0;

private:
    void ExecIdle();
    void ExecManned();
    void ExecDestroyed();
    void ExecRemove();
    void StepRecoil();
    void StepBelt();
    void CheckSmoke();

    cDmgWk* BodyHurt = nullptr;
    cDmgWk* GunnerHurt = nullptr;
};
