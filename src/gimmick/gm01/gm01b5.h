#pragma once
// The cracked floors of stage area 1. gm01b5 is a platform the room scripts
// make crumble and rebuild (action 1), stand rebuilt and solid (2), float
// away (3) or rise into place from 10 below (4); gm01b8 is a field of 40
// tiles (one bone each) that fade in their glow once set to action 2, then
// dip under the player's feet, one tile a frame.

#include "gimmick/base/cGimmickObj.h"
#include "gimmick/gm00/gm00Bank.h"
#include "obj/cGameObj.h"
#include "obj/catalogue/ObjClass.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cDmgWk;
class cHitScr;
class cModelMesh;

class gm01b5 : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x501b5;
    static constexpr int kHitPoints = 1000;
    static constexpr std::uint32_t kNotSolid = 0x2;
    static constexpr float kOnRadius = 1.7f;
    static constexpr float kRiseFrom = 10.0f;
    enum eAction : int { kIdle = 0, kCrumble = 1, kRebuilt = 2, kFloatAway = 3, kRise = 4, kActionCount = 5 };

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override {}
    void Release() override;
    void SetSwitch(int value) override { OnSignal(value); }
    // 0 floats it away, 1 raises it into place; other codes nothing.
    void OnSignal(int code);

    // The room scripts' operations.
    void ReturnToStart() { SetAction(kModeNormal, kRebuilt, 0, 1); }
    void Reassemble() { SetAction(kModeNormal, kCrumble, 4, 1); }
    // 1 in action 2 when the grounded player stands on a gm01b5 within 1.7.
    int IsPlayerOnIt() const;

    cDmgWk* Volume() const { return volume_.Get(*this, 0); }

    D3DXVECTOR4 savedStart{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 velocity{0.0f, 0.0f, 0.0f, 0.0f};
    float uvScroll = 0.0f;
    std::int32_t uvScrollOn = 0;
    std::int32_t countdown = 0;

private:
    void ActIdle();
    void ActCrumble();
    void ActRebuilt();
    void ActFloatAway();
    void ActRise();
    // The numbered motion from its first frame (blend 0); 0 without it.
    int Play(int number, std::uint32_t playFlags = 0);
    // One frame of the motion at the time scale; 1 at its end.
    int StepMotion();
    void SetSolid(bool solid);
    cObjMemberCache<cDmgWk, ObjMem::DmgWk, 1> volume_;
};

class gm01b8 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x501b8;
    static constexpr int kTiles = 40;
    static constexpr std::uint32_t kNotSolid = 0x2;
    // State bits set from outside: 1 deactivates, 4 keeps it not solid.
    static constexpr std::uint32_t kStateOff = 0x1, kStateNotSolid = 0x4;
    static constexpr float kSinkStep = 0.03f, kRecoverStep = 0.01f, kDeepest = -0.3f;
    static constexpr float kStandBand = 0.8f;
    static constexpr float kGlowStep = 0.005f;
    enum eAction : int { kIntact = 0, kHeld = 1, kGlowFade = 2, kTilesLive = 3 };

    int Init() override;
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }
    void Release() override;

    // The tile the point stands on (the first found), or -1.
    int FindTile(const D3DXVECTOR4& at) const;
    // The world corners of tile i: the quadrilateral the player must be in.
    void TileCorners(int i, D3DXVECTOR4 out[4]) const;

    cHitScr* collisionMesh = nullptr;
    cOwnEffectBank bank;
    cModelMesh* intactMeshes[kTiles] = {};
    cModelMesh* glowMeshes[kTiles] = {};
    D3DXVECTOR4 restPosition[kTiles] = {};
    float sinkOffset[kTiles] = {};
    float glow = 0.0f;
    // The tile stood on this frame (-1: none).
    std::int32_t stoodTile = -1;
    // Landing cues played (tests).
    std::int32_t landingCues = 0;

private:
    void GlowFade();
    void SinkTiles();
};
