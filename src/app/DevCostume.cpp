/*
 * Applies two developer keys to the player: a cloth mode written in every step, and a costume part
 * that is requested, waited for and attached over several frames. Configure resets that progress;
 * Step does nothing until the player is a pl0000.
 */
#include "app/DevCostume.h"

#include "file/ObjFileManager.h"
#include "hw/debug/HwDebug.h"
#include "hw/os/DevSettings.h"
#include "obj/Player.h"
#include "player/pl0000.h"

namespace DevCostume {

namespace {

constexpr int kRibbonPart = 0x10012;
constexpr int kLastClothMode = 5;

struct cState {
    bool wanted = false;
    bool requested = false;
    bool bound = false;
    // -1 leaves the player's own cloth mode alone; 0 to 5 replace it.
    int clothMode = -1;
};
cState gState;

} // namespace

void Configure()
{
    gState = {};
    gState.wanted = DevSettings::GetBool("DEV_COSTUME_PART", 0) != 0;
    if (DevSettings::GetString("DEV_CLOTH_MODE") != nullptr) {
        const int mode = DevSettings::GetInt("DEV_CLOTH_MODE", -1);
        if (mode >= 0 && mode <= kLastClothMode)
            gState.clothMode = mode;
        else
            HwDebugPrint("[GameTask] DEV_CLOTH_MODE: not a cloth mode 0-5\n");
    }
}

void Step()
{
    auto* player = dynamic_cast<pl0000*>(gPlayer);
    if (player == nullptr)
        return;
    if (gState.clothMode >= 0)
        player->clothModeWord = gState.clothMode;
    if (!gState.wanted || gState.bound)
        return;
    // Requested once, then later steps only poll until the pack is loaded.
    if (!gState.requested) {
        ObjFileManager::Request(kRibbonPart, 0, 0);
        gState.requested = true;
    }
    if (ObjFileManager::IsLoaded(kRibbonPart, 0) == 0)
        return;
    // Set even when the player already wears a part, so the attach is tried at most once per
    // Configure.
    gState.bound = true;
    if (player->mCompanionPart == nullptr)
        player->AttachCostumePart(0, 1);
}

} // namespace DevCostume
