#pragma once
// pl0044: the four-gun character of a few stage scenes. Its placement
// parameter picks what it does: 1 and 2 walk a fixed route and shoot at a
// gimmick of room 0x110, 3 is a figure that fades in near the player and
// out again, any other stands idle. Room 0x110's script starts its
// scripted pose (action 5) and reads its shooting word; the gimmicks
// gm0180-gm0184 seat it for their finisher (RideOn). It never takes damage.
//
// Threads: it updates on an object worker. The target is a reference that
// forgets a retired object.

#include "obj/ObjActionTable.h"
#include "obj/cEnemyObj.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cObjRef.h"

#include <cstdint>

class cAtHit;
class cCloth;
class cColck;
class cDmgWk;
class cLookAtCtrl;
class cModelNode;
class cObjHit;

class alignas(32) pl0044 : public cCatalogueObj<cEnemyObj> {
public:
    static constexpr std::uint32_t kId = 0x10044;
    static constexpr std::uint32_t kParameter3Target = 0x21000, kVariant1Target = 0x50182,
                                   kVariant2Target = 0x50183;
    static constexpr int kActions = 6;
    static constexpr int kGuns = 4;
    static constexpr int kHurtVolumes = 5;
    static constexpr int kSeqVolumes = 4;
    static constexpr int kCloths = 3;
    static constexpr int kRoutePoints = 7;
    static constexpr float kReload = 10.0f;
    static constexpr float kRouteReachSq = 2.25f;
    enum : std::int32_t { kIdle, kWalk, kShoot, kFinisher, kApparition, kPose };

    struct cGun {
        std::int32_t enabled = 1, armed = 0;
        D3DXVECTOR4 muzzle{0.0f, 0.0f, 0.0f, 1.0f};
        int aimBone = -1, secondBone = -1;
        int recoilBones[3] = {-1, -1, -1};
        D3DXVECTOR4 aimPoint{0.0f, 0.0f, 0.0f, 1.0f};
        std::int32_t hasAim = 0;
        float fireTimer = 0.0f, reload = kReload;
        std::int32_t recoil = 0;
        // Shots fired (tests and the room read it).
        std::int32_t shots = 0;
        // The aim and recoil bones' nodes (null: none), found at Init.
        cModelNode* aimNode = nullptr;
        cModelNode* recoilNodes[3] = {};
    };

    // The route of variant 1 or 2 (kRoutePoints each; null for others).
    static const D3DXVECTOR4* Route(int variant);
    // The recoil angle of a counter step (1-5).
    static float RecoilAngle(int step);
    // The window kinds' attack types (the gun companion's table).
    static int AttackTypeOf(int kind);

    pl0044(const ObjClass& cls, std::byte* storage);

    int Init() override;
    void CreateChildren() override { SetMeshFlag10(1); }
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void UpdateCloth() override;
    void Disable() override { flags.fetch_or(0x80u); }
    void Enable() override { flags.fetch_and(~0x80u); }
    void UpdateFade() override;
    void OnEventBegin(int mode) override;
    void OnEventEnd(int mode) override;

    // ---- the callers' entries
    // Room 0x110: the scripted pose.
    void StartPose() { SetAction(kModeNormal, kPose, 0, 0); }
    // The gm0180 family: seated on the object's bone for the finisher.
    void RideOn(cGameObj* object, int bone, int flag);
    // The be-held operation of a carrier (gm0180's arms): as RideOn, on the
    // holder's bone with the side as the action's parameter.
    void AttachAsHeld(cGameObj* holder, int bone, int side) { RideOn(holder, bone, side); }
    // The carriers' orders (HeldCharacterOrders) from the command queue.
    void ApplyCommand(std::int32_t command, std::int32_t value);
    // The word room 0x110 reads (set by the shooting, never cleared there).
    int IsShooting() const { return shooting; }
    void SetShooting(int on) { shooting = on != 0 ? 1 : 0; }

    // ---- the frame
    void BeginFrame();
    void Dispatch();
    void FindTarget();
    void TrackTarget();
    // 1 when the route is done (the aim its own position), else 0 and the
    // aim the current point.
    int NextRoutePoint(D3DXVECTOR4* aim);
    void ApplyVelocity();
    void SnapToGround();
    void UpdateHeadLook();
    void ArmHandGuns(bool aim);
    int UpdateGuns(int mode, int only, float speed);
    void FireGun(int k);
    void UpdateRecoil();
    void UpdateAttackVolumes();
    // The fade of the eye near bone 0 and mesh 10's walk fade.
    void StepFade(bool eyeNear, bool opaque);

    cGameObj* Target() const;
    cGun& Gun(int k) { return guns[k >= 0 && k < kGuns ? k : 0]; }
    cLookAtCtrl& GunLook(int k) const { return *gunLooks_[k >= 0 && k < kGuns ? k : 0]; }
    cLookAtCtrl& HeadLook() const { return *headLook_; }
    cDmgWk& Hurt(int i) const { return *hurt_[i >= 0 && i < kHurtVolumes ? i : 0]; }
    cAtHit& SeqVolume(int i) const { return *seqVolumes_[i >= 0 && i < kSeqVolumes ? i : 0]; }
    cCloth* Cloth(int i) const;

    cObjRef target;
    cGun guns[kGuns];
    D3DXVECTOR4 velocity{0.0f, 0.0f, 0.0f, 1.0f};
    float gravity = 0.01f;
    float visibility = 1.0f, mesh10Fade = 1.0f, colorWord = 1.0f;
    std::int32_t walking = 0, finisher = 0, shooting = 0;
    std::int32_t rising = 0;
    float contactTime = 0.0f, noContactTime = 0.0f;
    std::int32_t tipped = 0;
    float targetGapY = 0.0f, targetGapSq = 0.0f;
    std::int32_t variant = 0;
    std::int32_t routeIndex = 0;
    std::int32_t auraOn = 0;
    std::int32_t noSnap = 0;
    std::int32_t moveSwitch = 1;
    float targetLostTimer = 0.0f;
    float timerA = 0.0f;
    std::int32_t motionEnded = 0;
    // The frames' shots of all guns, and the attack volumes built last.
    std::int32_t shotsFired = 0, volumesBuilt = 0;
    std::uint32_t firstEntries[1] = {0};

private:
    friend class ObjActionTable<pl0044, kActions>;
    using Actions = ObjActionTable<pl0044, kActions>;
    static const Actions::Handler kExec[kActions];

    bool Play(const char* name, const char* seq, float blend, float start, std::uint32_t flags = 0);
    void StartAura();
    void StopAura();
    void TurnTowardPoint(const D3DXVECTOR4& p, float rate, float maxStep);
    D3DXVECTOR4 TargetPoint();
    void ExecIdle();
    void ExecWalk();
    void ExecShoot();
    void ExecFinisher();
    void ExecApparition();
    void ExecPose();

    cColck* sweep_ = nullptr;
    cColck* ground_ = nullptr;
    cColck* second_ = nullptr;
    cObjHit* body_ = nullptr;
    cDmgWk* hurt_[kHurtVolumes] = {};
    cAtHit* seqVolumes_[kSeqVolumes] = {};
    cLookAtCtrl* headLook_ = nullptr;
    cLookAtCtrl* gunLooks_[kGuns] = {};
};
