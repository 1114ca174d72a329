#pragma once
// pl0049: a character figure with no behaviour of its own. Its owner gives
// it a motion; it shows the props that belong to that motion (es0095,
// es0081 and es0057 on bone 37, es0150 free-standing) and plays their
// motions in step with its own. One class serves the main figures pl0049
// and pl0050 and their second models pl004a and pl0051, which the main
// figure makes as its child on bone 0.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cObjRef.h"

#include <cstdint>

class cCloth;

class pl0049 : public cCatalogueObj<cGameObj> {
public:
    static constexpr std::uint32_t kId = 0x10049, kSecondA = 0x1004a, kPl0050 = 0x10050, kSecondB = 0x10051;
    // The cut-scene figure of the class.
    static constexpr std::uint32_t kFigureId = 0xa0203;
    static constexpr std::uint32_t kEs0095 = 0xb0095, kEs0081 = 0xb0081, kEs0057 = 0xb0057, kEs0150 = 0xb0150;
    static constexpr std::uint32_t kBankOwner = kEs0095;
    static constexpr int kCloths = 3;
    static constexpr int kProps = 4;
    static constexpr int kPropBone = 37;
    enum : int { kPropA, kPropB, kPropC, kPropD };
    // The figure motions the props follow (kOther: any other).
    enum eRow : int { kOther = -1, k001, k002, k003, k010, k012, kRows };

    static bool IsMain(std::uint32_t id) { return id == kId || id == kPl0050 || id == kFigureId; }
    static std::uint32_t SecondIdOf(std::uint32_t id) { return id == kPl0050 ? kSecondB : kSecondA; }
    // The path of a row's figure motion ("pl0049.dat\pl0049_001.mot" ...).
    static const char* RowMotion(int row);
    // The props a row shows (bit n: prop n).
    static unsigned ShownProps(int row);

    using cCatalogueObj<cGameObj>::cCatalogueObj;

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override {}
    void Update() override {}
    void PostUpdate() override;
    void Release() override;
    void UpdateCloth() override;
    void Disable() override;
    void Enable() override;
    void EventHide() override;
    void OnEventBegin(int mode) override;
    void OnEventEnd(int mode) override;
    void SetMeshFloatPair(float a, float b) override;
    void SetSortKeyForced(std::uint32_t v) override;

    // The row of the motion its motion player holds.
    int CurrentRow() const;
    // The main figure's prop step of the post-update.
    void ShowProps();
    // The event step with its number given (tests).
    void BeginEvent(int mode, int event);

    cCloth* Cloth(int i) const;
    cGameObj* Second() const;
    cGameObj* Prop(int n) const;

    cObjRef second;
    cObjRef props[kProps];
    std::int32_t propEffectOn = 0;
    std::int32_t second801Played = 0;
    // The row the props were shown for last, and the effects started (tests).
    std::int32_t lastRow = kOther;
    std::int32_t effectStarts = 0;

private:
    void PlayProp(cGameObj& prop, const char* path, float frame);
};
