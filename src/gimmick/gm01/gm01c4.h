#pragma once
// The throwable prop gm01c4 of stage area 1, its companion figure gm01c5
// and the slowly turning holder gm01c8. Placed, the prop runs a motion set
// chosen by its spawn parameter with its companions; an em0070-family
// enemy can take it and throw it (Throw, queued for the prop's own
// Update): it flies 45 frames with an attack volume, falls inactive and
// is retired 600 frames later.
//
// Threads: the thrower and the drifting prop write the others' poses only
// through the command queue (PropCommands), taken as their Update starts.

#include "obj/ObjCommandQueue.h"
#include "obj/cGameObj.h"
#include "obj/cObjRef.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cAtHit;
class cHitScr;

class gm01c4 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x501c4;
    static constexpr int kTimeChannel = 2;
    static constexpr int kActionCount = 5;
    enum eAction : int { kActionIdle, kActionRepeat, kActionDrift, kActionPose, kActionThrown };
    static constexpr float kKillHeight = -1000.0f;
    static constexpr float kFlightFrames = 45.0f, kRetireFrames = 600.0f;
    static constexpr int kAttackType = 354, kAttackDamage = 100;
    static constexpr float kAttackRadius = 1.5f;
    static constexpr int kNoChildrenRoom = 0x1d0;
    static constexpr int kOwnParameter = 6;
    // The spawn extra word that marks the second prop a prop made: it makes
    // no children of its own.
    static constexpr std::uint32_t kSecondPropMark = 0x501c4;

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void Disable() override;
    void Enable() override;

    // The throw from another object's worker: queued for the prop.
    static void Throw(cObj* prop, const D3DXVECTOR4& position, const D3DXVECTOR4& velocity);
    // The throw on the prop's own worker: scale 1, detached, placed, flying.
    void StartThrow(const D3DXVECTOR4& position, const D3DXVECTOR4& velocity);

    cAtHit* Attack() const;
    cGameObj* Companion() const;
    cGameObj* Second() const;
    cGameObj* Holder() const;
    std::int32_t Parameter() const { return static_cast<std::int32_t>(spawnWordA); }
    // The third placement word is 0 or more; the second prop follows its
    // leader's drift instead.
    bool Drifts() const { return static_cast<std::int32_t>(spawnWordB) >= 0 && spawnWordC != kSecondPropMark; }

    cObjRef companion;
    cObjRef second;
    cObjRef holder;
    float killHeight = kKillHeight;
    D3DXVECTOR4 flightVelocity{0.0f, 0.0f, 0.0f, 0.0f};
    std::int32_t repeat = 0;
    float timer = 0.0f;
    D3DXVECTOR4 drift{0.0f, 0.0f, 0.0f, 1.0f};
    // The attack volume was set this frame (tests read it).
    std::int32_t attackOn = 0;

private:
    void CheckNone() {}
    void ActIdle();
    void ActRepeat();
    void ActDrift();
    void ActPose();
    void ActThrown();
    void PlayProp(const char* number, float blend);
    void SendPose(cObj* follower);
    static void ApplyCommand(cObj& target, const ObjCommandQueue::cCommand& command, void* context);
};

class gm01c5 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x501c5;
    static constexpr int kActionCount = 3;
    enum eAction : int { kActionLoop, kActionRepeat, kActionDrift };

    int Init() override;
    void CreateChildren() override {}
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override { cGameObj::Release(); }
    void Disable() override;
    void Enable() override;

    std::int32_t repeat = 0;

private:
    void CheckNone() {}
    void ActLoop();
    void ActRepeat();
    void ActDrift();
    void PlayFigure(const char* number, float blend, bool withSeq);
};

class gm01c8 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x501c8;
    static constexpr int kTimeChannel = 3;
    static constexpr float kScale = 1.5f;

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }

    cHitScr* collisionMesh = nullptr;
    // Degrees a frame before halving, in [-1, 1].
    float turnRate = 0.0f;
};

gm01c4* AsGm01c4(cObj* object);
