/*
 * Builds a worn accessory from the table row its object id selects, then keeps it on its wearer.
 * Init turns the row into a model, cloths and bone links. PostUpdate settles visibility first, and
 * poses the accessory only if it is still active; UpdateCloth steps the cloths separately, and the
 * pause bit stops both. One id also scrolls two meshes and owns an effect and its bank, which
 * Release gives back.
 */
#include "prop/item/it0360.h"

#include "file/FileRegistry.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "model/cCloth.h"
#include "model/cModelMesh.h"
#include "obj/ObjEffectPort.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/cBankHolderObj.h"
#include "state/GameProgress.h"
#include "state/TimeScale.h"

#include <cmath>
#include <cstdio>

namespace {

// A bone of the accessory and the bone of its wearer that it follows.
struct Link {
    std::int16_t own, parent;
};

// linkCount must match the pairs filled in, at most 8: Init links exactly that many, and a count
// too high would link the zeroed rest.
struct AccessoryRow {
    std::uint32_t id;
    const char* tag;
    int cloths; // "<tag>_0_0.clp" ... into cloths 0..n-1
    int linkCount;
    Link links[8];
};

constexpr AccessoryRow kRows[] = {
    {0x90360, "it0360", 4, 4, {{1, 10}, {10, 16}, {30, 29}, {31, 31}}},
    {0x90361, "it0361", 0, 8, {{1, 10}, {2, 16}, {3, 11}, {4, 17}, {5, 12}, {6, 18}, {30, 30}, {31, 32}}},
    {0x90362, "it0362", 2, 6, {{1, 10}, {19, 30}, {39, 29}, {2, 16}, {20, 32}, {40, 31}}},
    {0x90363, "it0363", 0, 4, {{1, 10}, {2, 16}, {30, 29}, {31, 31}}},
    {0x90364, "it0364", 0, 4, {{1, 10}, {2, 16}, {30, 30}, {31, 32}}},
    {0x90365, "it0365", 0, 4, {{1, 10}, {2, 16}, {30, 30}, {31, 32}}},
    {0x90366, "it0366", 0, 4, {{1, 10}, {2, 16}, {30, 29}, {31, 31}}},
    {0x90367, "it0367", 0, 4, {{1, 10}, {2, 16}, {30, 29}, {31, 31}}},
    {0x90368, "it0368", 4, 4, {{1, 10}, {11, 16}, {30, 29}, {31, 31}}},
    {0x90369, "it0369", 0, 4, {{1, 10}, {2, 16}, {3, 29}, {4, 31}}},
    {0x9036a, "it036a", 4, 2, {{1, 30}, {2, 32}}},
    {0x9036b, "it036b", 1, 2, {{0, 0}, {1, 19}}},
};

const AccessoryRow* RowOf(std::uint32_t id)
{
    for (const AccessoryRow& r : kRows)
        if (r.id == id)
            return &r;
    return nullptr;
}

// it0369's bank keeps the name it was always registered under.
constexpr char kScrollBankName[] = "it0396";
constexpr std::uint32_t kClhCloth = 0x9036b;

// Read inline: the accessories ask every frame.
bool AccessoryPaused()
{
    return (GameFlags::FixedWord<6>().load(std::memory_order_acquire) & it0360::kPauseBit) != 0;
}

} // namespace

int it0360::Init()
{
    const AccessoryRow* row = RowOf(objId);
    if (row == nullptr)
        return 0;
    char wmb[48], wtb[48];
    std::snprintf(wmb, sizeof wmb, "%s.dat\\%s.wmb", row->tag, row->tag);
    std::snprintf(wtb, sizeof wtb, "%s.dat\\%s.wtb", row->tag, row->tag);
    // The object's own model is the fallback, so Init fails only when both loads do.
    if (LoadModelFiles(*this, wmb, wtb) == 0 && LoadOwnModel() == 0) {
        HwDebugPrint("[it0360] model %s does not load\n", wmb);
        return 0;
    }
    for (int i = 0; i < row->cloths; ++i) {
        char clp[48], clh[48];
        std::snprintf(clp, sizeof clp, "%s.dat\\%s_0_%d.clp", row->tag, row->tag, i);
        std::snprintf(clh, sizeof clh, "%s.dat\\%s_0_%d.clh", row->tag, row->tag, i);
        // Only this one id gets its .clh file, and only while a player exists; the other cloths
        // are loaded with null in its place.
        const bool withClh = objId == kClhCloth && gPlayer != nullptr;
        LoadCloth(i, clp, withClh ? clh : nullptr, nullptr, gPlayer);
    }
    if (objId == kScrollId) {
        std::uint32_t size = 0;
        // Without the file bankRegistered stays 0, so Release does not give back a bank that was
        // never registered.
        if (const void* eff = FindFile("it0369.dat\\it0369.eff", &size)) {
            ObjRegisterEffectBank(kScrollId, kScrollBankName, eff, size);
            bankRegistered = 1;
        }
    }
    AllocBoneLinks(row->linkCount, ObjManager::Heap().GetHeap());
    // The parent bones are read from whatever the accessory is attached to
    // at the time (no pointer kept past its life).
    for (int i = 0; i < row->linkCount; ++i)
        AddBoneLink(row->links[i].own, row->links[i].parent, nullptr);
    SetMeshFlag8(0);
    SetDrawLayer(7);
    SetSortKey(2);
    flags.fetch_or(kObjFlag80000);
    effectStarted = 0;
    return 1;
}

void it0360::UpdateCloth()
{
    if (AccessoryPaused() || clothEnabled == 0 || IsActive() == 0)
        return;
    const float scale = GlobalTimeScaleHandles[0].GetScale();
    // Ends at the first null cloth, so cloths must fill the slots from 0 without a gap.
    for (int i = 0; cCloth* c = Cloth(i); ++i)
        c->Simulate(scale);
    ++clothSteps;
}

// Mode 0 picks mesh 0, mode 1 picks mesh 1 and mode 2 shows all. The scrolling accessory adds the
// mesh two further on, so its mode 1 picks meshes 1 and 3.
void it0360::ShowByMode()
{
    if (displayMode == 2) {
        ShowAllMeshes();
        return;
    }
    const int first = displayMode == 1 ? 1 : 0;
    ShowOnlyMeshes(first, objId == kScrollId ? first + 2 : -1);
}

void it0360::PostUpdate()
{
    if (AccessoryPaused())
        return;
    // The parent's state is copied first so that the event and costume tests below can override
    // it; in the other order a visible wearer would bring the accessory back.
    if (cGameObj* parent = GetAttachParent()) {
        if (parent->IsActive() != 0)
            Activate();
        else
            Deactivate();
    }
    const bool eventHide = (GameFlags::FixedWord<2>().load(std::memory_order_acquire) & kHideBits) != 0;
    if (eventHide || gGameProgress.variant == kHidingCostume)
        Deactivate();
    // Logs only when the state changes, not on every hidden frame.
    if (eventHide != hiddenForEvent_)
        HwDebugPrint(eventHide ? "[it0360] hidden event\n" : "[it0360] shown after event\n");
    hiddenForEvent_ = eventHide;
    if (IsActive() != 0) {
        // Nothing below reads the meshes' shown bits.
        ShowByMode();
        UpdateAttach();
        UpdateMatrices();
        if (boneLinkCount > 0)
            ApplyBoneLinks(0);
    }
    // Runs for a hidden accessory too, since this is where its effect gets killed.
    if (objId == kScrollId)
        StepScrollAndEffect();
}

void it0360::StepScrollAndEffect()
{
    for (int i = 0; i < 2; ++i) {
        scroll[i][0] += kScrollU;
        scroll[i][1] += kScrollV;
        // Keeps each offset from 0 up to 1: 0.95 plus 0.1 gives 1.05, which wraps to 0.05.
        for (float& c : scroll[i])
            c -= std::floor(c);
        if (cModelMesh* m = GetMesh(2 + i))
            m->SetUvScroll(scroll[i][0], scroll[i][1]);
    }
    if (IsActive() != 0) {
        // Starts the effect once per showing. The display mode is read only here, so a later mode
        // change reaches the effect when it next starts.
        if (effectStarted == 0) {
            ObjCallEffectOnHandle(&effect, kScrollId, displayMode == 1 ? 1 : 0, &timeScaleHandle, this, 0, nullptr, 0);
            effectStarted = 1;
        }
    } else if (effectStarted != 0) {
        effect.KillAll(0);
        effectStarted = 0;
    }
}

// The effect is killed before its bank goes, and the cleared flag keeps a second call from
// releasing the bank twice.
void it0360::Release()
{
    effect.KillAll(1);
    effectStarted = 0;
    cGameObj::Release();
    if (bankRegistered != 0) {
        bankRegistered = 0;
        ObjReleaseEffectBank(kScrollId, 0);
    }
}
