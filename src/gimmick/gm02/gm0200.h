#pragma once
// The tower's segmented structures: gm0200 (ids gm0200 and gm0215) and
// gm0201. Twelve breakable segments on bones 1-12 that the player knocks
// off, and world-space motions the room script starts one by one by
// action number (no action table: the number selects a body; numbers out
// of range do nothing). A per-mesh camera fade keeps the player in sight.

#include "gimmick/base/cGimmickObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cDmgWk;
class cHitScr;

class cSegmentStructure : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    static constexpr int kSegments = 12;
    static constexpr float kFadeTarget = 0.1f;
    static constexpr float kFadeFacing = 0.4f;

    struct cSegment {
        std::int32_t hp = 0;
        std::int32_t broken = 0;
    };

    void PreUpdate() override { TakeHits(); }
    void PostUpdate() override;
    void UpdateFade() override;

    // Segment k (1-12)'s hurt sphere; null past the range.
    cDmgWk* SegmentVolume(int k) const;
    const cSegment& Segment(int k) const { return segments[k - 1]; }
    // The break effect of segment k (1-12) and its bank owner.
    virtual int BreakEffect(int k) const = 0;
    virtual std::uint32_t BreakBank() const = 0;

    void TakeHits();
    void UpdateCameraFade();
    // The motion body of action a from its start.
    void Run(int action);
    // d of the fade: the sight's direction against the reference point's
    // (0 when either has no length).
    static float Facing(const D3DXVECTOR3& eye, const D3DXVECTOR3& middle, const D3DXVECTOR3& reference);

    cSegment segments[kSegments];
    std::int32_t loopingEffect = 0;
    D3DXVECTOR4 startPosition{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t motionEnded = 0;

protected:
    // Both classes' Init: the model (0 without one), collision, the fade,
    // the bone meshes of bones 0 to `lastBoneMesh`, the segments, the effect bank
    // (and with `soundBank` the sound bank), the time channel, action 0.
    int InitStructure(int lastBoneMesh, bool soundBank);
    // Init's common tail steps: the hurt spheres and hit points.
    void SetUpSegments();
    // Show, mesh flag 8 off, the placement at the origin, the matrices.
    void Placed();
    // Plays "pack.dat\\tag_nnn.mot" from the start frame at speed 1.
    void PlayNumbered(int n, float start = 0.0f);
    void StepMotion();
    void StopLoopingEffect();
    // The effect 0 of the bank on the object, once while it runs.
    void StartLoopingEffect(std::uint32_t bank);
    void CallLoopingEffect(std::uint32_t bank);

    virtual D3DXVECTOR3 FadeReference() const = 0;
    virtual int FadeSkippedMesh() const = 0;
};

class gm0200 : public cSegmentStructure {
public:
    using cSegmentStructure::cSegmentStructure;
    static constexpr std::uint32_t kId = 0x50200;
    static constexpr std::uint32_t kIdTower = 0x50215;
    static constexpr int kActions = 7;
    static constexpr int kLateHideFrames = 201;
    static constexpr float kCollapseStart = 224.0f;

    int Init() override;
    void Update() override;
    void Release() override;

    void SetSegmentCollision(int on);
    void SetDormant(int on);
    void StartCollapse();

    int BreakEffect(int k) const override;
    std::uint32_t BreakBank() const override { return kId; }
    bool IsTower() const { return objId == kIdTower; }

    std::int32_t lateHide = 0;

private:
    D3DXVECTOR3 FadeReference() const override;
    int FadeSkippedMesh() const override { return 0; }
    void ActionBody();
    void TowerBody();
    void LateHide();
};

class gm0201 : public cSegmentStructure {
public:
    using cSegmentStructure::cSegmentStructure;
    static constexpr std::uint32_t kId = 0x50201;
    static constexpr int kActions = 6;

    int Init() override { return InitStructure(0, false); }
    void Update() override;

    int BreakEffect(int k) const override;
    std::uint32_t BreakBank() const override { return kId; }

private:
    D3DXVECTOR3 FadeReference() const override;
    int FadeSkippedMesh() const override { return 6; }
};

// The structure of either class; null for anything else.
cSegmentStructure* AsSegmentStructure(cObj* object);
