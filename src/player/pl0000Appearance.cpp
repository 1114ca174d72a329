// The player's mesh variants, chosen every post-update.

#include "player/pl0000.h"

#include "hw/app/GameFlags.h"
#include "state/GameProgress.h"

namespace {

constexpr int kAppWord = 2;
constexpr std::uint32_t kAppScriptedBit = 0x40000000u;
constexpr int kHandSelectors = 2;
constexpr int kHandStateSelector = 2;
constexpr int kFootSelector = 3;
constexpr int kFootVariantCode = 8;
constexpr int kFootVariantHandCode = 3;
constexpr int kExtraMeshes[3] = {25, 26, 2};

// The hand selector's variant for a hand weapon code (selector 0 or 1).
int HandVariantOfCode(int selector, int code)
{
    if (code == 2 || code == 16 || (selector == 0 && code == 3))
        return 3;
    if (code == 10 || code == 11 || (selector == 1 && code == 3))
        return 1;
    return 2;
}

} // namespace

// pl0000::ChooseMeshVariants. In: the scripted bit, the hide, stance and
// hand-state words, the active weapon codes. Out: the four selectors, the
// costume's mesh rules applied, the extra meshes hidden unless shown.
void pl0000::ChooseMeshVariants()
{
    const bool scripted = GameFlags::Test(kAppWord, kAppScriptedBit);
    const WeaponSetState& sets = gGameProgress.weaponSets;
    const int hand = sets.GetActiveWeapon(0);
    const int foot = sets.GetActiveWeapon(1);
    for (int s = 0; s < kHandSelectors; ++s) {
        int variant;
        if (scripted || handHide[0] != 0 || handHide[1] != 0)
            variant = 0;
        else if (mHoldStance[s] >= 1 && mHoldStance[s] <= 4)
            variant = mHoldStance[s] - 1;
        else if (frame.weaponHide[s] != 0)
            variant = 1;
        else
            variant = HandVariantOfCode(s, hand);
        mMeshCtrl[s].Select(variant);
    }
    int footVariant = 0;
    if (!scripted && mode != kModeEvent) {
        const cObj* first = mWeaponObj[sets.GetActiveSet()][0];
        const bool shown = first != nullptr && (first->flags.load() & kFlagActive) != 0;
        if (foot == kFootVariantCode || (hand == kFootVariantHandCode && shown))
            footVariant = kFootVariant;
    }
    mMeshCtrl[kFootSelector].Select(footVariant);
    mMeshCtrl[kHandStateSelector].Select(scripted || handState[0] != 0 || handState[1] != 0 ? 1 : 0);
    ApplyCostumeMeshRules();
    if (hideAllMeshes != 0)
        for (int m = 0; m < GetMeshCount(); ++m)
            HideMesh(m);
    if (mCostumeId == static_cast<std::int32_t>(kCostumeWithOwnMotion))
        return;
    const bool hide[3] = {extraMeshShown[0] == 0, extraMeshShown[1] == 0 || chapterFlagB != 0,
                          extraMeshShown[2] == 0 || chapterFlagA != 0};
    for (int i = 0; i < 3; ++i)
        if (hide[i])
            HideMesh(kExtraMeshes[i]);
}
