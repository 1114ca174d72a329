/*
 * Plays one motion file per command on a loaded model, stepping through start, play, hide, wait
 * and dormant. SetActionNo, or Init for the self-starting variants, sets the start step; the next
 * Play turns the variant into a path with CommandOf and starts the motion. Without
 * retireAfterMotion the piece stays in the play step until commanded again; with it the later
 * steps lead to Retire. The event hooks are separate from this and only build and release mesh
 * palettes.
 */
#include "effectobj/et0020.h"

#include "effectobj/EffectActionRows.h"
#include "esp/EspCallEffect.h"
#include "event/EventSystem.h"
#include "file/FileRegistry.h"
#include "hw/memory/HwHeapLayout.h"
#include "hw/debug/HwDebug.h"
#include "model/cModelMesh.h"
#include "obj/OnMoveObjList.h"
#include "obj/Player.h"
#include "obj/RetireAfter.h"

#include <atomic>
#include <cstdio>

namespace {

constexpr int kPieceUnkeyed = static_cast<int>(0x80000000u);
constexpr int kDrawLayer = 7;
constexpr std::uint32_t kSortKey = 2;
constexpr std::uint32_t kBoneFlag = 1;
constexpr int kPaletteEvent = 47;
constexpr int kPaletteMeshes = 4;
constexpr std::uint32_t kShardFlags = 2;

std::atomic<bool> gPieceNoModelSaid{false};

using PieceActions = EffectActions<et0020, et0020::kId>;

constexpr PieceActions::Handler kPieceExec[PieceActions::kCount] = {&et0020::Play};

} // namespace

et0020::cCommand et0020::CommandOf(int c)
{
    // Zeroed first, so the branches set only what differs; a command that matches none keeps
    // member 0.
    cCommand out{};
    const char* pack = "et0020.dat";
    const char* stem = "et0020";
    int member = 0;
    if (c >= 1 && c <= 5) {
        member = c;
    } else if (c == 6) {
        pack = "ra40.dat";
        member = 6;
    } else if (c >= 7 && c <= 10) {
        // The member is printed in hex: command 7 gives 0x10 and the file et0020_010.mot, command
        // 10 gives et0020_013.mot.
        member = 0x10 + (c - 7);
    } else if (c >= 11 && c <= 26) {
        member = 0x15 + (c - 11);
    } else if (c == 27 || c == 28) {
        stem = c == 27 ? "et0020" : "et0021";
        member = 0x900;
        out.retires = true;
    } else if (c >= 29 && c <= 36) {
        member = 0x30 + (c - 29);
    } else if (c >= 37 && c <= 52) {
        pack = "em0100.dat";
        // Two runs of eight share the members 0x300 to 0x307: 37 and 45 both give 0x300, but only
        // 37 to 44 carry the flag. The first command of each run starts the shards.
        member = 0x300 + (c - 37) % 8;
        out.flags = c <= 44 ? kShardFlags : 0;
        out.shardEffect = c == 37 || c == 45;
    }
    std::snprintf(out.path, sizeof out.path, "%s\\%s_%03x.mot", pack, stem, member);
    return out;
}

void et0020::SetActionNo(cObj* piece, int command)
{
    if (piece == nullptr)
        return;
    piece->variant = command;
    // Play reads the variant only in the start step, so this reset is what makes a command take
    // effect, also when the same number is given twice.
    piece->SetAction(cObj::kModeNormal, 0, kStepStart, 0);
    piece->Activate();
}

int et0020::Init()
{
    std::uint32_t wmbSize = 0, wtbSize = 0;
    const void* wmb = FindFile("et0020.dat\\et0020.wmb", &wmbSize);
    const void* wtb = FindFile("et0020.dat\\et0020.wtb", &wtbSize);
    if (wmb == nullptr || wtb == nullptr || LoadModel(wmb, wmbSize, wtb, wtbSize) == 0) {
        if (!gPieceNoModelSaid.exchange(true))
            HwDebugPrint("[et0020] no model in et0020.dat: no piece is made\n");
        return 0;
    }
    timeScale = timeScaleHandle.SetChannel(1);
    SetDrawLayer(kDrawLayer);
    SetSortKey(kSortKey);
    retireAfterMotion = 0;
    SetAllBoneFlags(kBoneFlag);
    if (variant >= kFirstStarting && variant <= kLastStarting) {
        Activate();
        SetAction(kModeNormal, 0, kStepStart, 0);
        retireAfterMotion = 1;
    } else {
        Deactivate();
        SetAction(kModeNormal, 0, kStepDormant, 0);
    }
    SetMeshFlag8(0);
    OnMoveObjList::Add(this, 1, 1);
    return 1;
}

void et0020::Update()
{
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(1.0f);
    PieceActions::Run(*this, kPieceExec);
}

void et0020::Play()
{
    if (step == kStepStart) {
        const cCommand c = CommandOf(variant);
        // A missing member leaves the player without a motion: it reports
        // its end at once.
        if (PlayMotionFile(c.path, 0.0f, 0.0f, 1.0f, c.flags) == 0)
            motion.ClearChannels();
        if (c.shardEffect)
            EspManager::CallEffectOnObject(kShardBank, kShardEffect, &timeScaleHandle, this, kPieceUnkeyed, nullptr, 0);
        if (c.retires)
            retireAfterMotion = 1;
        if (gPlayer != nullptr)
            CopyGround(gPlayer);
        step = kStepPlay;
    }
    // The motion's first step in the frame it starts: no bind-pose frame.
    if (step == kStepPlay) {
        // While retireAfterMotion is 0 the step stays here after the end. Otherwise the hide step
        // runs in the next Update, because its branch is the else of this one, so the piece is
        // still active in the frame in which the motion ends.
        if (motion.Update() != 0 && retireAfterMotion != 0)
            step = kStepHide;
    } else if (step == kStepHide) {
        ClearGround();
        actionTimer = kHideFrames;
        Deactivate();
        step = kStepWait;
    }
    // Tested in the same call that hides the piece, so the 60 frames start counting at once.
    if (step == kStepWait && RetireAfter::Tick(actionTimer, timeScale)) {
        step = kStepDormant;
        Retire();
    }
    // Returns before the root motion, so a dormant piece is not moved by its motion.
    if (step == kStepDormant) {
        ClearGround();
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void et0020::PostUpdate()
{
    if (IsActive() != 0)
        UpdateMatrices();
}

void et0020::OnEventBegin(int kind)
{
    if (kind == 1 || GetCurrentEventNumber() != kPaletteEvent)
        return;
    Hw::cHeap* heap = Hw::GetGameHeap(Hw::kHeapScene);
    // Falls back to the default heap when there is no scene heap; a missing mesh is skipped.
    for (int i = 0; i < kPaletteMeshes; ++i)
        if (cModelMesh* mesh = GetMesh(i))
            mesh->BuildPalettes(heap != nullptr ? heap : Hw::GetDefaultHeap());
}

void et0020::OnEventEnd(int kind)
{
    static_cast<void>(kind);
    // Has no test of the event number, unlike the begin hook, so the release runs at the end of
    // every event.
    for (int i = 0; i < kPaletteMeshes; ++i)
        if (cModelMesh* mesh = GetMesh(i))
            mesh->ReleasePalettes();
}
