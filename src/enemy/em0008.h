#pragma once
// The passive soldier (em0008): the em0000's model, expressions, motions
// and armour from its own pack "em0008.dat", without decisions. It stands
// idle, flinches when hit, loses its armour parts as its 100 hit points
// fall and burns away when it dies. It is never a target and cannot be
// caught or flung. Game-flow code watches its hit points and whether a hit
// struck its first body volume (firstVolumeHit), and fades it with
// SetFadeAlpha.
//
// Threads: runs on the object workers, one at a time; the one death every
// 30 frames of a room's soldiers is claimed on the object manager's wait.

#include "obj/EspHandle.h"
#include "obj/ChildFanOut.h"
#include "obj/cEnemyObj.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cObjRef.h"

#include <cstdint>

class cDmgWk;
class cMeshCtrl;
class cMotion;

class em0008 : public cCatalogueObj<cEnemyObj> {
public:
    using Handler = void (em0008::*)();

    static constexpr std::uint32_t kId = 0x20008;
    // Its effect bank and cue table.
    static constexpr std::uint32_t kOwner = 0x20008;
    static constexpr int kActionCount = 3;
    static constexpr int kBodyVolumes = 4;
    static constexpr int kMeshControllers = 12;
    static constexpr int kStartHp = 100;

    em0008(const ObjClass& cls, std::byte* storage);

    // ---- the virtual table
    void SetMeshFloatPair(float a, float b) override;
    void SetSortKeyForced(std::uint32_t v) override;
    // Loads and sets it up; 0 when its model or motion layers do not load.
    int Init() override;
    void CreateChildren() override;
    // The hit intake.
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void Disable() override;
    void Enable() override;
    // Its own fade and its children's.
    void SetFadeAlpha(float alpha) override;
    float GetFadeAlpha() override { return fade; }
    int IsDefeated() override { return hp <= 0 ? 1 : 0; }
    // Never a target, never caught or flung.
    int IsTargetable() override { return 0; }
    int CanBeCaught() override { return 0; }
    int IsCaughtFromAfar() override { return 0; }
    int CanBeFlung() override { return 0; }
    int OnCaught() override { return 0; }
    int OnCaughtFromAfar() override { return 0; }
    int IsValidTarget() override { return 0; }
    void UpdateFade() override {}
    void OnCatchMissed() override {}
    void OnFlungDown() override {}
    void OnFlung() override {}
    void ForceDeath(int value) override { static_cast<void>(value); }
    void EventHide() override {}

    // ---- the action machine (3 actions; others run action 0)
    void RunAction();
    static const Handler ActionCheckTable[kActionCount];
    static const Handler ActionExecTable[kActionCount];
    void CheckNone() {}
    void ExecIdle();
    void ExecFlinch();
    void ExecDeath();

    // One damage volume's hit: 1 when it was taken.
    int OnHit(cDmgWk& hit);
    void UpdateArmorBreak(int cuePlayed);
    void ApplyPartMeshes();
    void StartBurnOut();
    // The em0000 table's cue of a hit of the attack type; -1 for none.
    static int HitCue(int attackType);

    cDmgWk& BodyDmg(int n) const;
    cMeshCtrl& MeshController(int n) const;
    cMotion& FaceMotion() const;

    D3DXVECTOR4 burnFxPos{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t dying = 0;
    // An accepted hit struck body volume 0 (bones 5-7); cleared by Init only.
    std::int32_t firstVolumeHit = 0;
    struct cHitInfo {
        float angle = 0.0f;
        float relativeAngle = 0.0f;
        float relativeAngleAbs = 0.0f;
        std::int32_t attackType = 0;
        D3DXVECTOR4 position{0.0f, 0.0f, 0.0f, 1.0f};
    };
    cHitInfo hitInfo;
    cObjRef weaponMain; // wp0100
    cObjRef helmet;     // wp0120
    cObjRef armor;      // wp0110
    cObjRef heldProp;   // wp0200
    std::int32_t burning = 0;
    float burnGlow = 0.0f;
    std::uint32_t partBits = 0;
    std::int32_t mainWeaponBroken = 0;
    float fade = 1.0f;
    // The shooting gallery's words: a hit was taken (raised by the hit
    // intake, cleared by the gallery), and the soldier flies in.
    std::int32_t hitWord = 0;
    std::int32_t fliesIn = 0;
    // The action's scratch words: a frame count and a timer.
    float workCount = 0.0f;
    float workTimer = 0.0f;
    EspHandle effHandleA;
    EspHandle effHandleB;
    EspHandle effHandleC;

private:
    ChildFanOut<4> Children() { return FanOut(helmet, weaponMain, heldProp, armor); }
    void SetUpBodyVolumes();
    void ReleaseChildren();
};

// The object as an em0008, or null when it is none.
em0008* AsEm0008(cObj* object);
