/*
 * Drops pieces of a structure as the player gains height, and plays or skips to its collapse on a
 * signal. CheckClimb runs every frame ahead of the action, whichever action is set, while
 * SetSwitch changes the action or the mesh display from outside. The reached words make each
 * height count once until Init clears them.
 */
#include "gimmick/gm01/gm018f.h"

#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/cHitScr.h"
#include "model/MotFile.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjSoundPort.h"
#include "obj/Player.h"

#include <cstdio>

namespace {

// Three rows, no guard: an action outside them runs nothing.
using ClimbActions = ObjActionTable<gm018f, gm018f::kActionCount, eActionGuard::kNoGuard>;
constexpr int kClimbChannel = 3;
constexpr std::uint32_t kClimbMotionFlags = 0x10;

} // namespace

int gm018f::Init()
{
    if (InitModel() == 0)
        return 0;
    SetHitMesh(CreateCollisionFromPack(0, -1, 1));
    LoadEffectBank(kId, "gm018f");
    timeScale = timeScaleHandle.SetChannel(kClimbChannel);
    SetAction(kModeNormal, kActionIdle, 0, 0);
    for (std::int32_t& r : reached)
        r = 0;
    UpdateMatrices();
    return 1;
}

void gm018f::Update()
{
    static constexpr ClimbActions::Handler kTable[kActionCount] = {&gm018f::ActIdle, &gm018f::ActCollapse,
                                                                   &gm018f::ActCollapsed};
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    CheckClimb();
    ClimbActions::RunEntry(*this, kTable);
    UpdateMatrices();
}

void gm018f::CheckClimb()
{
    cGameObj* player = gPlayer;
    if (player == nullptr)
        return;
    for (int i = 0; i < kHeights; ++i) {
        // The heights run from highest to lowest and are tested separately, so one frame can pass
        // several: a player 25 above the base marks entries 1 and 2, but not entry 0 at 32.
        if (reached[i] != 0 || player->Position().y < Position().y + kHeight[i])
            continue;
        reached[i] = 1;
        // Entry 0 has no cue, so it is marked without a sound or a hidden piece; its "_N00_"
        // meshes go in ActCollapse.
        if (kCue[i] < 0)
            continue;
        ObjSoundPlaySeOnObject("gm018f", kCue[i], this, -1);
        char name[8];
        std::snprintf(name, sizeof name, "_N%02d_", i);
        HideMeshesByName(name);
    }
}

void gm018f::ClearColAttr(int n)
{
    if (cHitScr* m = GetHitMesh())
        m->ClearAttrBitChain(n);
}

void gm018f::SetSwitch(int code)
{
    switch (code) {
    case 0: SetAction(kModeNormal, kActionCollapse, 0, 0); break;
    case 1: SetAction(kModeNormal, kActionCollapsed, 0, 0); break;
    // The reached words stay set, so CheckClimb doesn't hide the shown pieces again.
    case 10: ShowAllMeshes(); break;
    case 11: HideB001(); break;
    default: break;
    }
}

void gm018f::ActCollapse()
{
    if (step == 0) {
        PlayMotionFile(kMotion, 0.0f, 0.0f, 1.0f, kClimbMotionFlags);
        if (effectBank != 0)
            EspManager::CallEffectOnObject(effectBank, 0, &timeScaleHandle, this, 0, this, 0);
        HideMeshesByName("_N00_");
        step = 1;
    }
    StepScriptMotion();
}

void gm018f::ActCollapsed()
{
    if (step != 0)
        return;
    std::uint32_t size = 0;
    if (void* data = FindFile(kMotion, &size)) {
        // Starting at the end and updating once gives the final pose; later frames return early
        // and hold it. If the file isn't found, step still becomes 1 and the search isn't
        // repeated.
        motion.PlayFromEnd(MotFile::Make(data, size), 0.0f, 0.0f, kClimbMotionFlags, 0);
        motion.Update();
    }
    step = 1;
}
