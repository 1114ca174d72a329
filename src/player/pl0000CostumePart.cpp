// The companion costume part that follows the player, the costume tint of
// the listed meshes, and the cloth step.

#include "player/pl0000.h"
#include "player/BaseCostume.h"
#include "player/pl0021.h"

#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "model/cModelMesh.h"
#include "obj/ObjManager.h"
#include "player/side/costume/cCostumePart.h"
#include "state/GameProgress.h"
#include "state/WeaponSetState.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <span>

namespace {

constexpr int kCompanionAccessory = 11;
constexpr int kCompanionBone = 6;
constexpr std::uint32_t kNoPart = 0;

// Ids of the part: with mode 1, with accessory 11, otherwise (0: none).
struct cPartRule {
    std::span<const std::uint32_t> costumes;
    std::uint32_t modeOne, accessory, otherwise;
};
constexpr std::uint32_t kMainCostume[] = {0x10000};
constexpr std::uint32_t kSecondGroupParts[] = {0x10020, 0x10060, 0x10061, 0x10062, 0x10067, 0x10068,
                                               0x10069, 0x1006a, 0x1006e, 0x10070, 0x10072, 0x10075};
constexpr std::uint32_t kAlternateLooks[] = {0x10025, 0x10026, 0x10027, 0x1002a, 0x1002c, 0x1002d,
                                             0x1002e, 0x1002f, 0x10083, 0x10085, 0x10087, 0x1008a};
constexpr std::uint32_t kOwnPart[] = {0x10030};
constexpr std::uint32_t kSecondMain[] = {0x1004b, 0x10052, 0x10064};
const cPartRule kPartRules[] = {
    {kMainCostume, 0x10011, 0x10013, 0x10012},
    {kSecondGroupParts, 0x10053, 0x10054, kNoPart},
    {kAlternateLooks, 0x10011, 0x10013, kNoPart},
    {kOwnPart, 0x10031, 0x10031, 0x10031},
    {kSecondMain, 0x10053, 0x10054, 0x1004c},
};

// The part ids, each logged once when it cannot be made.
constexpr std::uint32_t kPartIds[] = {0x10011, 0x10012, 0x10013, 0x10031, 0x1004c, 0x10053, 0x10054};
std::atomic<std::uint32_t> gUnmadeLogged{0};

void LogUnmadePart(std::uint32_t id)
{
    const auto* at = std::find(std::begin(kPartIds), std::end(kPartIds), id);
    const std::uint32_t bit = 1u << static_cast<unsigned>(at - std::begin(kPartIds));
    if ((gUnmadeLogged.fetch_or(bit) & bit) == 0)
        HwDebugPrint("[pl0000] costume part pl%04x not made: the player wears none\n", static_cast<unsigned>(id & 0xffffu));
}

} // namespace

void pl0000::ResetCostumePartReports()
{
    gUnmadeLogged.store(0);
}

namespace {

const cPartRule* PartRuleOf(std::uint32_t costume)
{
    for (const cPartRule& r : kPartRules)
        if (std::find(r.costumes.begin(), r.costumes.end(), costume) != r.costumes.end())
            return &r;
    return nullptr;
}

// The tinted meshes of the costumes.
struct cTintRule {
    std::span<const std::uint32_t> costumes;
    std::span<const int> meshes;
};
constexpr std::uint32_t kTintMain[] = {0x10000, 0x1004b, 0x10052, 0x10064};
constexpr int kTintMainMeshes[] = {1, 3, 4, 5, 6, 7, 12, 13, 4, 7, 12};
constexpr std::uint32_t kTintSecond[] = {0x10020, 0x10060, 0x10061, 0x10062, 0x10066, 0x10067,
                                         0x10068, 0x10069, 0x1006a, 0x1006e, 0x10070, 0x10072};
constexpr int kTintSecondMeshes[] = {1, 12, 13};
constexpr std::uint32_t kTintAlternate[] = {0x10025, 0x10026, 0x10027, 0x1002a, 0x1002c, 0x1002d,
                                            0x1002e, 0x1002f, 0x10083, 0x10085, 0x10087};
constexpr int kTintAlternateMeshes[] = {1, 6, 7, 12, 13};
constexpr std::uint32_t kTint30[] = {0x10030};
constexpr int kTint30Meshes[] = {1, 6, 13};
constexpr std::uint32_t kTint75[] = {0x10075};
constexpr int kTint75Meshes[] = {1, 5, 6, 7, 12, 13};
constexpr std::uint32_t kTint8a[] = {0x1008a};
constexpr int kTint8aMeshes[] = {1, 4, 6, 7, 12, 13};
const cTintRule kTintRules[] = {
    {kTintMain, kTintMainMeshes}, {kTintSecond, kTintSecondMeshes}, {kTintAlternate, kTintAlternateMeshes},
    {kTint30, kTint30Meshes},     {kTint75, kTint75Meshes},         {kTint8a, kTint8aMeshes},
};

// The costumes whose companion A keeps its own look beside the part.
constexpr std::int32_t kCompanionShownCostumes[] = {0x10000, 0x1004b, 0x10064};

constexpr int kClothWord = 6;
constexpr std::uint32_t kClothStopped = 0x40000000u;

} // namespace

cObj* BaseCostume::AttachCostumePart(cGameObj& wearer, cObj* current, std::int32_t costume, int mode)
{
    const cPartRule* rule = PartRuleOf(static_cast<std::uint32_t>(costume));
    if (current != nullptr) {
        if (rule == nullptr || rule->otherwise == kNoPart)
            current->Deactivate();
        current->Retire();
    }
    return rule != nullptr ? pl0000::MakeCostumePart(wearer, costume, mode) : nullptr;
}

// pl0000::AttachCostumePart. In: the mode, the costume, accessory 11. Out:
// the previous part retired, the costume's part (or none) made and attached
// at bone 6; the mode kept for the mesh rules.
void pl0000::AttachCostumePart(int newMode, int force)
{
    if (mCompanionMode == 1 && newMode == 0 && force == 0)
        return;
    mCompanionMode = newMode;
    mCompanionPart = BaseCostume::AttachCostumePart(*this, mCompanionPart, mCostumeId, newMode);
}

// The stored form back to 0 and the part of form 0 made in place of the
// current one, which is retired rather than dropped.
void pl0000::ResetCostumePart()
{
    mCompanionMode = 0;
    AttachCostumePart(0, 1);
}

cObj* pl0000::ResetCostumePart(cGameObj& wearer, cObj* current, std::int32_t costume)
{
    return BaseCostume::AttachCostumePart(wearer, current, costume, 0);
}

// pl0000::MakeCostumePart. In: the wearer, its costume, the mode, accessory
// 11. Out: the costume's part made, on the wearer's bone 6 with its cloth
// set up; null when the costume has none (or it cannot be made: told once).
cObj* pl0000::MakeCostumePart(cGameObj& wearer, std::int32_t costume, int mode)
{
    const cPartRule* rule = PartRuleOf(static_cast<std::uint32_t>(costume));
    if (rule == nullptr)
        return nullptr;
    const std::uint32_t id = mode == 1 ? rule->modeOne
                             : gGameProgress.weaponSets.IsAccessoryEquipped(kCompanionAccessory) != 0
                                 ? rule->accessory
                                 : rule->otherwise;
    if (id == kNoPart)
        return nullptr;
    cObj* made = ObjManager::Create(id, nullptr, ObjManager::kCategoryAsTable);
    if (made == nullptr) {
        LogUnmadePart(id);
        return nullptr;
    }
    if (auto* part = dynamic_cast<cGameObj*>(made))
        part->AttachToBone(&wearer, kCompanionBone);
    if (cCostumePart* part = AsCostumePart(made))
        part->SetupCloth();
    return made;
}

// The costume part's words of the frame: its wind set (0 in events), shown,
// its cloths off while the secondary motion layer plays. While companion A
// is out its carrier-bone meshes stand in for the ribbon's (both read bone
// 149): the part's hide request for the frame, and for the other costumes
// companion A hides.
void pl0000::UpdateCostumePart()
{
    cCostumePart* part = AsCostumePart(mCompanionPart);
    if (cObj* a = companionModelA.Get(); a != nullptr && !a->IsRetired()) {
        if (part != nullptr)
            part->meshHideRequest = 1;
        if (std::find(std::begin(kCompanionShownCostumes), std::end(kCompanionShownCostumes), mCostumeId) ==
            std::end(kCompanionShownCostumes))
            pl0021::RequestHide(a);
    }
    if (part == nullptr)
        return;
    part->visibleFlag = costumePartShown;
    part->clothOff = layerDActive != 0 ? 1 : 0;
    part->SetClothMode(mode == kModeEvent ? 0 : std::clamp(clothModeWord, 0, 5), 0);
}

void pl0000::TintCostumeMeshes()
{
    for (const cTintRule& r : kTintRules) {
        if (std::find(r.costumes.begin(), r.costumes.end(), static_cast<std::uint32_t>(mCostumeId)) == r.costumes.end())
            continue;
        for (int n : r.meshes)
            if (cModelMesh* mesh = GetMesh(n))
                mesh->SetColorRgb(formColour[0] * mCostumeTint[0], formColour[1] * mCostumeTint[1],
                                  formColour[2] * mCostumeTint[2]);
        return;
    }
}

// The cloth step: the six cloths moved by the frame's movement, then one
// solver step each at the time scale.
void pl0000::StepCloths()
{
    BaseCostume::StepCloths(*this, clothPosition, clothPositionSet,
                            GameFlags::Test(kClothWord, kClothStopped) || clothOff != 0);
}

void pl0000::UpdateCloth()
{
    StepCloths();
}
