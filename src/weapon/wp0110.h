#pragma once
// The worn cloth pieces wp0110-wp0115 (an armour over a character's body):
// attached by their carrier, their bones linked to the carrier's, active
// while it is. Two cloths (the second simulates once a mesh group is
// selected), moved with the carrier's displacement; a mesh control shows
// the break stage the carrier selects.
//
// Threads: category 7 on the MoveJob workers; only their own words and
// the carrier's settled bones and words.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cCloth;
class cMeshCtrl;

class wp0110 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kFirstId = 0x30110, kLastId = 0x30115;
    static constexpr std::uint32_t kOneClothId = 0x30112, kExpressionId = 0x30111;
    static constexpr int kLinkSlots = 10;
    static constexpr int kClothes = 2;
    static constexpr int kTimeChannel = 2;

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void UpdateCloth() override;
    void ApplyWindForce(const D3DXVECTOR4& force) override;
    void EventHide() override;
    void OnEventBegin(int kind) override;
    void OnEventEnd(int kind) override;

    // Loads the id's cloths, hung on the carrier's body.
    void SetupCloth(cGameObj* carrier);
    void SelectGroup1() { SelectGroup(1); }
    void SelectGroup3() { SelectGroup(3); }
    void SelectGroup4() { SelectGroup(4); }

    cCloth* Cloth(int n) const;
    cMeshCtrl* MeshCtrl() const;

    // The carriers' calls on a piece that may be another class (a piece
    // without the class but with a mesh control shows the group too; the
    // cloth and shown calls are recorded either way).
    static void ShowBreakStage1(cGameObj* armour);
    static void ShowBreakStage3(cGameObj* armour);
    static void ShowBreakStage4(cGameObj* armour);
    // The group shown last (0 before any), -1 for an object without the
    // control or for null.
    static int BreakStage(const cGameObj* armour);
    static void LoadCloth(cGameObj* weapon, cGameObj* owner);
    // The shown word of a worn accessory (wp0120-wp0125).
    static void SetShown(cGameObj* piece, int on);

    std::int32_t clothSelect = 0;
    // Set: that cloth skips its next step.
    std::int32_t skipStep[kClothes] = {0, 0};
    // The steps each cloth took (tests read them).
    std::int32_t clothSteps[kClothes] = {0, 0};

private:
    void SelectGroup(int group);
    static void ShowStage(cGameObj* armour, int group);
};

// The object as one of wp0110-wp0115, or null.
wp0110* AsWp0110(cObj* object);
