/*
 * The save subsystem is tied to start-up and to the frame here: start-up declares the storage and
 * sets the progress defaults, and SaveFrameStep then drives the services in a fixed order.
 */
#include "save/SaveOperations.h"

#include "save/AchievementNotice.h"
#include "save/Achievements.h"
#include "save/SaveRecord.h"
#include "save/SaveSequencer.h"
#include "save/ServiceLayer.h"
#include "state/GameProgress.h"

namespace {

constexpr std::uint32_t kBit31 = 0x80000000u, kBit30 = 0x40000000u, kBit29 = 0x20000000u;

struct cLayerState {
    int layerFlag = 0;
};

cLayerState gLayer;

} // namespace

std::uint32_t GetDeclaredStorage()
{
    return ServiceStorageTotal();
}

int DeclareSaveStorage()
{
    ResetSaveServices();
    ServiceResetStorageTotal();
    ServiceDeclareStorage(kSaveStorageBytes, 0, 1);
    return 1;
}

void SetSaveLayerFlag(int on)
{
    gLayer.layerFlag = on != 0 ? 1 : 0;
}

int GetSaveLayerFlag()
{
    return gLayer.layerFlag;
}

void ResetSaveServices()
{
    gLayer.layerFlag = 0;
}

int IsSaveBusy()
{
    return IsSaveIdle() ? 0 : 1;
}

void SaveFrameStep()
{
    ServiceUpdate();
    // Play time advances by one per call, so a second SaveFrameStep in the same frame would count
    // that frame twice.
    PlayTimeTick();
    SaveSequencer::Step();
    AchievementStep();
    AchievementNotice::Step();
}

void ResetProgressToDefaults()
{
    if (IsUserSignedIn()) {
        cGameProgress::Clear();
        if (!GetPlatformSettingsFlag()) {
            // Set after the clear, which would wipe them. From zero, optionsB becomes 0x60000000
            // and optionsA 0xA0000000.
            gGameProgress.optionsB |= kBit30 | kBit29;
            gGameProgress.optionsA |= kBit31 | kBit29;
        }
    } else {
        cGameProgress::ResetKeepOptions();
    }
}

void InitProgressAtStart()
{
    ResetProgressToDefaults();
    cGameProgress::ApplyDisplaySettings();
}
