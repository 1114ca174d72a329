// pl0052: the outfit through the player's costume loader, the idle pose,
// its costume part and the mesh groups of cut-scenes.

#include "player/side/models/pl0052.h"

#include "esp/EspBankTable.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "obj/Player.h"
#include "player/BaseCostume.h"
#include "player/pl0000.h"
#include "player/side/SidePackFiles.h"

#include <atomic>

namespace {

constexpr int kAppWord = 2;
constexpr std::uint32_t kCutScene = 0x40000000u;
constexpr int kPauseWord = 6;
constexpr std::uint32_t kPaused = 0x20000000u;
constexpr int kDrawLayer = 7;
constexpr std::uint32_t kSortKey = 2;
constexpr char kPoseMotion[] = "pl0010.dat\\pl0010_910.mot";

// A double asked for without a player is told once.
std::atomic<bool> gNoPlayerReported{false};

} // namespace

// pl0052::Init. In: the player, outfit pl0052's files. Out: the outfit
// through the player's costume loader (model, cloths, banks, motion layers
// and the mesh-group controllers its post update selects), the pose played
// and stepped once; 0 without a player (told once) or the outfit.
int pl0052::Init()
{
    if (dynamic_cast<pl0000*>(gPlayer) == nullptr) {
        if (!gNoPlayerReported.exchange(true, std::memory_order_relaxed))
            HwDebugPrint("[pl0052] no player: no dressed double is made\n");
        return 0;
    }
    if (BaseCostume::LoadCostume(*this, static_cast<int>(kId), bankOwner) == 0) {
        HwDebugPrint("[pl0052] outfit pl0052 does not load\n");
        return 0;
    }
    stateWord |= 1u;
    SidePackFiles::PlayMotion(motion, kPoseMotion, nullptr, 0.0f, 0.0f, 1.0f, 0);
    motion.Update();
    pl0000::UpdateCarrierMeshes(*this, static_cast<std::int32_t>(kId), 0);
    UpdateMatrices();
    SetDrawLayer(kDrawLayer);
    SetLightMask(kSortKey);
    return 1;
}

void pl0052::CreateChildren()
{
    costumePart = pl0000::ResetCostumePart(*this, costumePart, static_cast<std::int32_t>(kId));
    cGameObj::SetMeshFlag10(1);
}

// pl0052::PostUpdate: matrices, expressions, the mesh groups of
// controllers 0-2 by whether a cut-scene plays, then the outfit's mesh and
// carrier-mesh steps.
void pl0052::PostUpdate()
{
    if (GameFlags::Test(kPauseWord, kPaused))
        return;
    UpdateMatrices();
    expression.Update();
    const int* groups = GameFlags::Test(kAppWord, kCutScene) ? kEventGroups : kPlainGroups;
    for (int c = 0; c < 3; ++c)
        mMeshCtrl[c].Select(groups[c]);
    pl0000::UpdateOutfitMeshes(*this, static_cast<std::int32_t>(kId), 0);
    pl0000::UpdateCarrierMeshes(*this, static_cast<std::int32_t>(kId), 0);
}

void pl0052::Release()
{
    if (costumePart != nullptr) {
        costumePart->Deactivate();
        costumePart->Retire();
        costumePart = nullptr;
    }
    for (std::uint32_t& owner : bankOwner) {
        if (owner != kNoBank)
            EspManager::ReleaseBank(owner, 0);
        owner = kNoBank;
    }
    cGameObj::Release();
}
