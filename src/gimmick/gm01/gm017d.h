#pragma once
// The breaking structure gm017d beside the stair gm017e: type-402 hits on
// its inner volume tear two hinged parts away (the first counted hit, then
// a 90-frame cooldown), one on its outer volume knocks a panel off, a
// type-403 hit collapses it once. The room shakes and settles the parts
// and asks how many started to break.

#include "gimmick/base/cGimmickObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cDmgWk;

class gm017d : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x5017d;
    static constexpr int kParts = 6;
    static constexpr int kCooldown = 90;
    static constexpr int kInnerType = 402, kCollapseType = 403;
    static constexpr float kTearSeconds = 1.5f;
    static constexpr float kHingeOffFrames = 132.0f;
    enum ePartState : std::int32_t { kResting = 0, kTriggered = 1, kCounting = 2, kGone = 5, kTorn = 6 };

    struct cPartRow {
        const char* mesh;
        int bone;
        int hinge;
        int kind;
    };
    struct cPart {
        const cPartRow* row = nullptr;
        float timer = 0.0f;
        std::int32_t state = kResting;
    };
    static const cPartRow kRows[kParts];

    int Init() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override {}
    void Release() override;

    void ResetHinges();
    int IsCollapsed() const { return collapsed != 0 ? 1 : 0; }
    int CountStarted() const;
    void Shake();
    void SetSettledPose();
    void AddHits(int n);
    // The collapse (once): its motion, cue and effect, bones 13/14 off.
    void Collapse();

    cDmgWk* InnerVolume() const { return Volume(0); }
    cDmgWk* CollapseVolume() const { return Volume(1); }
    cDmgWk* OuterVolume() const { return Volume(2); }

    std::int32_t countedHits = 0;
    std::int32_t cooldown = kCooldown;
    cPart parts[kParts];
    std::uint32_t collapsed = 0;
    std::uint32_t panelOff = 0;
    std::uint32_t hingeTimerOn = 0;
    float hingeTimer = 0.0f;

private:
    cDmgWk* Volume(int n) const;
    void SetBoneCollision(int bone, bool on);
    void StepPart(cPart& p, int effect, int cue);
    void StartEffect(int effect);
};
