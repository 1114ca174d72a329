#pragma once
// UI life cycle driven by the game task. The layout file cache, the layout
// object manager and the room layout preloads are started and ended here,
// the resident "core" layout and the core pack's effect textures
// registered; the pre-frame step pumps the cache and prepares the layout
// frame, the frame step steps the layout objects the scene did not, and
// the transfer step builds the layout draw list and its draw records. The
// element manager, the number popups and the element holders start and end
// with it; the pre-frame step updates the elements and sweeps the dead ones
// before the layout objects are split for the frame; the glyph tag
// animations are read once the resident layouts are in. Every hook does
// nothing while the UI is not running (before UiStartup, after
// UiShutdown).

#include "ui/element/cHudWork.h"
#include "ui/layout/IdDataManager.h"

class cDatPack;

void UiStartup();
// Before the tasks, scenes and objects of a frame.
void IdPreApp();
// IdPreApp's ordered pair: the HUD and holders' group, then the flow step;
// under the UI order switch (GameFlags word 2 bit 0x200) the flow step
// first, and the group only while game-state flag 22 is clear.
void UiOrderedFrameSteps(void (*group)(), void (*flow)());
// After them: the overlay element, then the layout objects (unless the
// scene set the skip word for this frame).
void IdApp();
void UiShutdown();
void IdGameTrans();
// Core-pack hand-over: the combo layout, then the resident layouts.
void UiCoreDataSet(const cDatPack& corePack);
void UiLoadComboLayout();
void UiLoadResidentLayouts(const cDatPack& corePack);
// The message cache and the text players: start-up (the cache, the pool,
// the subtitle player), the "common" and "core" files (once the archives
// are mounted), the frame's pump and the pool's and the subtitle player's
// updates, shut-down.
void MessagePlayersStart();
void MessageSystemFilesLoad();
void MessagePlayersStep(bool textPlayersToo);
void MessagePlayersEnd();

namespace HudSystem {
// HudWorkManager::Create (id, priority, no position offset); the element or
// null.
cHudWork* CreateWork(unsigned hudId, int priority);
cHudWork* CreateWorkEx(unsigned hudId, int priority, int offsetIndex);
// The caller forgets the element: the manager keeps it until it is closed
// and swept.
void ReleaseWork(cHudWork* work);
// The per-frame steps: the screens, the elements' updates, then the sweeps
// of dead elements and screens.
void Update();
// Tests: who makes and takes back elements in place of the element manager
// (none: the manager).
struct cWorkFactory {
    cHudWork* (*create)(unsigned hudId, int priority) = nullptr;
    void (*release)(cHudWork* work) = nullptr;
};
void SetWorkFactory(const cWorkFactory& factory);
}
