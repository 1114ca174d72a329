#pragma once
// UI life cycle driven by the game task. The layout file cache, the layout
// object manager and the room layout preloads are started and ended here,
// the resident "core" layout and the core pack's effect textures
// registered; the pre-frame step pumps the cache and prepares the layout
// frame, the frame step steps the layout objects the scene did not, and
// the transfer step builds the layout draw list and its draw records.
// UiPreStep is the pre-frame hook ("IdPreApp"), HudSystemStep and UiStep
// together the frame hook ("IdApp"). Stand-in otherwise: no messages or
// HUD; the other steps do nothing and element creation gives null.

#include "ui/layout/IdDataManager.h"

class cDatPack;

void UiSystemStart();
void UiPreStep();
void HudSystemStep();
void UiStep();
void UiEnd();
void IdGameTrans();
// Core-pack hand-over (the resident layouts) and the message and text
// players.
void UiCoreDataSet(const cDatPack& corePack);
void MessagePlayersStep(bool textPlayersToo);
void MessagePlayersEnd();

class cHudWork {
public:
    virtual ~cHudWork() = default;
    virtual void Close() = 0;
    virtual void PlayAll(int playMode) = 0;
    virtual void StartSlide() = 0;
    virtual void SetPriority(int) {}
    virtual void SetGroupParam(int) {}
    // One part of the element: whether it has played out, playing it in a
    // mode, and its two end values.
    virtual int IsPartFinished(int) const { return 1; }
    virtual void PlayPart(int, int) {}
    virtual void SetEndValues(float, float) {}
};

namespace HudSystem {
cHudWork* CreateWork(unsigned hudId, int priority);
// Hands a created element back to the element manager.
void ReleaseWork(cHudWork* work);
// Tests: who makes and takes back elements (null: nobody, CreateWork gives
// null).
struct cWorkFactory {
    cHudWork* (*create)(unsigned hudId, int priority) = nullptr;
    void (*release)(cHudWork* work) = nullptr;
};
void SetWorkFactory(const cWorkFactory& factory);
}
