/*
 * Runs a save or load session as a few words: Start opens it, a Step finishes it and Close wipes
 * it. ClearFinished makes an open session active again. The chosen slot carries over from one
 * Start to the next until Close sets it back to 0.
 */
#include "ui/SaveMenuController.h"

#include "hw/app/GameFlags.h"

namespace {

constexpr int kSceneWord = 2;
constexpr unsigned kMenuOpenBit = 0x1;
constexpr int kSlots = 30;

struct cController {
    int mode = SaveMenuController::kModeNone;
    int open = 0;
    int finished = 0;
    int slot = 0;
};

cController gController;

} // namespace

namespace SaveMenuController {

void Start(int mode)
{
    // An unknown mode leaves the current session as it was.
    if (mode != kModeSave && mode != kModeLoad)
        return;
    gController.mode = mode;
    gController.open = 1;
    gController.finished = 0;
}

void Step()
{
    if (gController.open)
        gController.finished = 1;
}

int HasElement()
{
    return gController.open;
}

int IsActive()
{
    return gController.open && !gController.finished ? 1 : 0;
}

void ClearFinished()
{
    gController.finished = 0;
}

void Close()
{
    gController = cController{};
    GameFlags::ClearBits(kSceneWord, kMenuOpenBit);
}

int Mode()
{
    return gController.mode;
}

void Choose(int slot)
{
    // A slot such as -1 or 30 keeps the earlier choice.
    if (slot >= 0 && slot < kSlots)
        gController.slot = slot;
}

int ChosenSlot()
{
    return gController.slot;
}

} // namespace SaveMenuController
