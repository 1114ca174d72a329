#pragma once
// The player's two-half special prop (et0062, twin et0072). The spawn
// variant picks its role: 0, 7 and 21 on the player's own instances
// (special attacks on demand, link modes, carry slots), 1 a temporary
// special, 2-5 a thrown one (types 0-3), 6 and 8-20 an enemy's partner
// (steps set by its partner). Half A is meshes 0-2, half B 3-5.

#include "model/cMotion.h"
#include "obj/cObjRef.h"
#include "prop/paired/cPairedProp.h"

#include <cstdint>

class cAtHit;
class cColck;

class et0062 : public cPairedProp {
public:
    using cPairedProp::cPairedProp;

    static constexpr std::uint32_t kId = 0x60062;
    static constexpr std::uint32_t kTwinId = 0x60072;
    static constexpr int kLinkModes = 6;
    static constexpr int kSlots = kLinkModes;
    static constexpr int kSpecialKinds = 36;
    static constexpr int kTempKinds = 23;
    static constexpr int kRideSteps = 7;
    static constexpr float kHitPause = 3.0f;
    static constexpr float kVibrationDelay = 5.0f;
    static constexpr int kHitVibration = 10;
    static constexpr int kCoreHitEffect = 242;

    enum eRole { kRoleIdle, kRoleTemp, kRoleThrown, kRolePartner };
    // The role of a spawn variant.
    static eRole RoleOf(std::int32_t variant);

    struct cCarrySlot {
        std::int32_t flag = 0;
        cObjRef object;
    };

    int Init() override;
    // The class's set-up on the pack of packId (a figure binds its own).
    int InitFromPack(std::uint32_t packId);
    void PreUpdate() override { DropDeadLinks(); }
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void UpdateFade() override;
    int MapSoundIndex(const ObjectSoundTable* table, int index) override;

    // A link mode other than 3 is set, or a carry slot holds a live object.
    int IsBusy() override;
    int IsLinkHold() const { return linkHold; }

    // Special kind 1-36 (others as kind 0) at the point and yaw, the
    // player's frame copied when one is given.
    void StartSpecial(cGameObj* player, int kind, const D3DXVECTOR4& point, float yaw);
    // Temporary kind 1-23 (others as kind 0).
    void StartSpecialTemp(cGameObj* player, int kind, const D3DXVECTOR4& point, float yaw);

    // The link modes' entry points: step 0, the mode's word 1 and its object.
    void StartLink(int mode, cObj* object);
    void StartLink0(cObj* object) { StartLink(0, object); }
    void StartLink1(cObj* object) { StartLink(1, object); }
    void StartLink2(cObj* object) { StartLink(2, object); }
    void StartLink3(cObj* object) { StartLink(3, object); }
    void StartLink4(cObj* object) { StartLink(4, object); }
    void StartLink5(cObj* object) { StartLink(5, object); }
    void EndLinks();
    // The player's reset: its matrices from the pose it stands in now.
    void Refresh()
    {
        UpdateMatrices();
        ++refreshes;
    }

    // The carry slots of the player's field actions: an object in slot 0-5
    // goes with the prop; one retired mid-carry leaves its slot empty.
    int TakeObject(cObj* object, int slot);
    int IsCarrying() const;
    void DropCarried();

    // Partner phase setters: step 2 x phase within 0-2, 0-5, 0-6.
    void SetPhase(int phase);
    void SetPhase6(int phase);
    void SetPhase7(int phase);
    void SetStep(int k) { SetPhase7(k); }
    void ApplyCommand(std::int32_t command, std::int32_t value);

    // The hit-stop hooks: only a temporary (variant 1) or a thrown (2-5)
    // instance freezes.
    void FreezeSpecialTemp(float frames);
    void FreezeThrown(float frames);

    // The attack volume's registered hit.
    int HasHit() const;
    cAtHit& Volume() const;

    std::int32_t kind = 0;
    std::int32_t motionEnded = 0;
    std::int32_t linkMode[kLinkModes] = {};
    std::int32_t halfA = 1;
    std::int32_t halfB = 1;
    cCarrySlot carry[kSlots];
    float holdSpeedFactor = 1.0f;
    std::int32_t linkHold = 0;
    // The objects the link modes hold (self-clearing).
    cObjRef linked[kLinkModes];
    // Modes 4 and 5: the yaw the link turns back to; mode 5's offset.
    float storedYaw = 0.0f;
    float yawOffset = 0.0f;
    // em0400's props (variants 11, 12): the two hold layers and their lean.
    cMotion::Layer* leanLayers[2] = {};
    float layerLean = 0.0f;
    std::int32_t partnerVibration = 0;
    float hitPause = 0.0f;
    std::int32_t gaugeSpend = 0;
    float vibrationDelay = 0.0f;
    std::int32_t hitVibration = 0;
    std::int32_t temporary = 0;
    std::int32_t tintGroup = 0;
    // The motion whose scaled bones lose their ancestors' scale (null: none).
    const void* scaleMotion = nullptr;
    std::int32_t playerEffect = 0;
    // A thrown instance's local velocity.
    D3DXVECTOR4 velocity{0.0f, 0.0f, 0.0f, 1.0f};
    float steering = 0.0f;
    std::int32_t refreshes = 0;

    // The link handlers and the enemy partners' variants.
    void UpdateLinks();
    void UpdateLink0() { UpdateNearLink(0); }
    void UpdateLink1() { UpdateNearLink(1); }
    void UpdateLink2() { UpdateNearLink(2); }
    void UpdateLink3();
    void UpdateLink4() { UpdateTurnLink(4); }
    void UpdateLink5() { UpdateTurnLink(5); }
    void UpdatePartner();
    void UpdateEm0020();
    void UpdateEm0300();
    void UpdateEm0400();
    void UpdateEm100e();

private:
    void UpdateNearLink(int mode);
    void UpdateTurnLink(int mode);
    // The hold's frame: prompt, hold word, abort or a gone object (step 4).
    void HoldLink(int mode, int prompt);
    bool HoldEnded() const;
    void SetLinkTimer(std::int32_t frames);
    void TurnToLinkTarget(float rate, float limit, int mode);
    void SyncLinked(int mode);
    void CallLinked(int mode, std::int32_t call);
    // The linked object's own target (a pair's other piece), or null.
    cObj* LinkTargetOf(int mode);
    void EndLinkMode(int mode);
    void UpdateIdle();
    void UpdateSpecialTemp();
    void AbortTemporary() override { Abort(); }
    void InterruptTemporary() override;
    void UpdateThrown();
    void Abort();
    void DropDeadLinks();
    void CommonTail();
    void BuildAttackVolumes();
    int SparkAtBlade(int attackType, int half);
    void UpdateTintedFade();
    void HideHalves();
    void StartKind(cGameObj* player, const D3DXVECTOR4& point, float yaw, int motionNumber, int seq, int effect);
    int ThrownType() const { return variant - 2; }
};

// The object as an et0062 (either id), or null.
et0062* AsEt0062(cObj* object);
