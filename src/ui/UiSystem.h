#pragma once
// UI life cycle driven by the game task. Stand-in: no layouts, messages or
// HUD; the steps do nothing and element creation gives null.

void UiSystemStart();
void UiPreStep();
void HudSystemStep();
void UiStep();
void UiEnd();
void IdGameTrans();
// Core-pack hand-over and the message and text players.
void UiCoreDataSet(const void* corePack);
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

// Layout files (kind, number): request, release and readiness. Stand-in:
// a request is held and ready at once until released.
namespace IdDataManager {
int Request(int kind, int number);
// Request, then the file system works a task turn at a time until the file
// has arrived: the ready state, 0 when the request fails.
int RequestWait(int kind, int number);
void Release(int kind, int number);
int IsReady(int kind, int number);
} // namespace IdDataManager
