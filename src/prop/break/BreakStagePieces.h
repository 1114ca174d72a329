#pragma once
// bm0500: twelve stage pieces whose texture bank, collision groups and
// damage volume go by id and placement variant, broken with a room cue.
// bm0510 and bm0511: twenty parts, each on bone i + 1 with its own volume,
// with their own mesh names and break effects; they never drop.

#include "obj/catalogue/cCatalogueObj.h"
#include "prop/break/cBreakObj.h"

#include <cstdint>

class bm0500 : public cCatalogueObj<cBreakObjSingle> {
public:
    using cCatalogueObj<cBreakObjSingle>::cCatalogueObj;
    static constexpr std::uint32_t kFirst = 0xc0500;
    static constexpr int kRoomCue = 601, kRoomCueLate = 602;
    static constexpr int kUnbreakableVariant = 2;
    static constexpr int kHp = 150;

    int Init() override;
    void ShowStageMeshes() override;
    void OnPartBroken(BreakObjData* part) override;
    int PlayBreakSe(BreakObjData* part) override;
    void DisablePartCollision(BreakObjData* part) override;
    cDmgWk* Volume() const;
    // The pad's low and high motors at the distance from the player.
    static void PadStrength(float distance, float* low, float* high);

    std::int32_t breakCue = kRoomCue;

private:
    bool IsSideGroup() const { return objId >= 0xc0501 && objId <= 0xc0506; }
    bool IsLate() const { return objId >= 0xc0526 && objId <= 0xc0528; }
};

// The twenty-part base: intact "_BREAK00_T%02d" / stage "_BREAK%02d_T%02d"
// names (bm0511 with a trailing underscore and the number + 1), the break
// effect on the part's bone turned toward the origin, cue 0 of the class's
// bank at that bone.
class cBreak20Obj : public cCatalogueObj<cBreakObjN<20>> {
public:
    using cCatalogueObj<cBreakObjN<20>>::cCatalogueObj;
    static constexpr int kParts = 20;
    static constexpr int kBreakEffect = 50, kBreakEffectAlt = 51;

    void ShowIntactMeshes() override;
    void ShowStageMeshes() override;
    void PlayBreakEffect(BreakObjData* part) override;
    cDmgWk* Volume(int i) const;
    // The break effect's matrix: the bone's turned about y by atan2(-x, -z)
    // of its position.
    static D3DXMATRIX FacingMatrix(const D3DXMATRIX& bone);

protected:
    // Both currency-drop guards, no part drops, model flag bit 31.
    void NoDrops();
    // bm0511's names: trailing underscore, numbers from 1.
    virtual bool NamesFromOne() const { return false; }
    // The effect of the part number and its start; 1 when it started.
    virtual int StartBreakEffect(int number, const D3DXMATRIX& m) = 0;
};

class bm0510 : public cBreak20Obj {
public:
    using cBreak20Obj::cBreak20Obj;
    static constexpr int kHp = 10;
    static constexpr float kRadius = 0.5f;

    int Init() override;
    void StartIdleEffect(BreakObjData* part) override { static_cast<void>(part); }

protected:
    int StartBreakEffect(int number, const D3DXMATRIX& m) override;
};

class bm0511 : public cBreak20Obj {
public:
    using cBreak20Obj::cBreak20Obj;
    static constexpr int kHp = 100;
    static constexpr float kRadius = 1.2f;

    int Init() override;
    // Parts numbered 5-9 and 15-19 (bones 6-10, 16-20) lie along z and
    // break with effect 50, the rest stand upright with 51.
    static bool AlongZ(int number) { return (number >= 5 && number <= 9) || (number >= 15 && number <= 19); }
    static int EffectOf(int number) { return AlongZ(number) ? kBreakEffect : kBreakEffectAlt; }

protected:
    bool NamesFromOne() const override { return true; }
    int StartBreakEffect(int number, const D3DXMATRIX& m) override;
};
