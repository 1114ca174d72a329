#pragma once
// The actor unit: gives an event its actors. At Start every record of the
// actor table is bound to a game object (the player and its weapons and
// companions, objects of the room, parts of other actors, or objects it
// spawns), each frame it drives them cut by cut, it serves the other units'
// requests by actor number, and at End (or Suspend) it hands every object
// back as it found it and gives the player and the room back.
//
// ObjUnit.cpp holds the phases, ObjUnitRequests.cpp the requests.

#include "event/EventActorTables.h"
#include "event/EventUnitBase.h"
#include "event/units/EventActor.h"
#include "platform/math/D3DXMath.h"

#include <cstdint>

class cGameObj;

class ObjUnit : public EventUnitBase {
public:
    static constexpr int kActors = 64;
    // Flags word.
    enum : std::uint32_t {
        kMadeCompanions = 0x1,
        kHandWeaponsOff = 0x2,
        kPlayerDisabled = 0x4,
    };
    // Cloth-reset request bits.
    enum : std::uint32_t { kClothPoints = 0x1, kClothFollow = 0x2, kClothWinds = 0x4, kClothLink = 0x8 };

    explicit ObjUnit(Module* module);

    // ---- phases
    void Setup();
    void Start();
    void Update();
    void PostObjects();
    void LateUpdate();
    void End();
    void Release() { NameUnit(); }
    void Suspend();
    void Resume();
    void Rebuild();
    void ApplyInitialMeshes();

    void BuildActors();
    void ReleaseActors();
    void SelectWeaponMode();
    void ApplyWeaponMode();
    void SavePlayerPlacement();
    void RestorePlayer();
    void UpdatePlayerCutState();
    cGameObj* GetPlayerCompanionA();
    cGameObj* GetPlayerCompanionB();
    // The type-5 cut's hand-weapon state applied again (after a warp).
    void ReapplyCutWeaponState();
    // Every bound actor's saved position (where End gives it back).
    void SetSavedPositions(const D3DXVECTOR4& position);
    // The player actor's slot, or null.
    EventActor* PlayerActor();

    // ---- requests by actor number (a bad number is named with the
    // Module's current unit and does nothing)
    EventActor* FindActor(int id, int index);
    cGameObj* GetActorObject(int n, int report = 1) const;
    // The actor's object when it is a game object ready for moves (object
    // flag 0x10), else null.
    cGameObj* GetReadyActorObject(int n) const;
    cGameObj* GetActorPart(int partId, int n, int partIndex) const;
    float GetActorFrame(int n) const;
    int IsActorMotionMissing(int n) const;
    int IsRecordDue(const EventRecord& record, int mode) const;
    int IsRecordAhead(const EventRecord& record) const;
    int IsRecordReached(const EventRecord& record) const;
    void SetActorPosRot(int n, const D3DXVECTOR4& position, const D3DXVECTOR4& angles, int kind);
    void RestoreActorPlacement(int n);
    void SetActorHeld(int n, int hold);
    void SetActorFlag4(int n, int on);
    void SetActorBoneSetB(int n, int on);
    void KeepActorAction(int n);
    void SetActorBaseSpeed(int n, float speed);
    void SetActorMeshVisible(int n, int mesh, int on);
    void SetActorMeshShadow(int n, int mesh, int on);
    void CallActorEventHide(int n);
    void RequestClothReset(int n, std::uint32_t bits);
    void ApplyClothReset(int n);
    void SetActorHandOver(int n, const std::uint8_t* request);
    // Every actor's mesh draw flag 0x40000: 1 on, 2 off, 3 as it was at
    // binding; other modes nothing.
    void SetDrawFlag40000(int mode);

    // ---- state
    int GetActorCount() const { return actorCount; }
    EventActor& Actor(int n) { return actors[n]; }
    const EventActor& Actor(int n) const { return actors[n]; }
    std::uint32_t GetFlags() const { return flags; }
    int GetWeaponMode() const { return weaponMode; }
    const ActorReplacementEntry* GetReplacements() const { return replacements; }

    // Mutable: the requests of const callers still reach the slots.
    mutable EventActor actors[kActors];
    int actorCount = 0;
    const ActorReplacementEntry* replacements = nullptr;
    std::uint32_t flags = 0;
    int weaponMode = 0;
    D3DXVECTOR4 savedPlayerPosition{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 savedPlayerAngles{0.0f, 0.0f, 0.0f, 1.0f};

private:
    bool IsBackground() const;
    bool IsNumbered() const;
    bool IsStill() const;
    // The actor of n, else null (and the Module's unit named when report).
    EventActor* Checked(int n, int report = 1) const;
    void RestoreWeaponSwitches(cGameObj* player);
    int Lane0CutType() const;
    void SetHandWeapons(cGameObj* player, int on);
};
