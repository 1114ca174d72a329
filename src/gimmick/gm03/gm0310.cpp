/*
 * Keeps one effect running on the object while it is enabled and not stopped, starting or ending
 * it from Update when effectRunning disagrees with those two flags.
 */
#include "gimmick/gm03/gm0310.h"

#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"

int gm0310::Init()
{
    if (LoadOwnModel() == 0)
        return 0;
    Deactivate();
    std::uint32_t size = 0;
    if (const void* eff = FindFile("gm0310.dat\\gm0310.eff", &size))
        EspManager::RegisterBank(kId, "gm0310", eff, size);
    timeScale = timeScaleHandle.SetChannel(3);
    return 1;
}

void gm0310::Update()
{
    timeScale = timeScaleHandle.GetScale();
    UpdateEffect();
}

void gm0310::UpdateEffect()
{
    if (enabled != 0 && stopped == 0) {
        if (effectRunning == 0) {
            EspManager::CallEffectOnObject(kId, 0, &timeScaleHandle, this, 0, this, 0);
            effectRunning = 1;
        }
        return;
    }
    if (effectRunning != 0) {
        EspManager::EndByKey(kEndFrames, 0, this, 0);
        effectRunning = 0;
        // Latched even when it was enabled that dropped to 0, and no method here clears it, so
        // EnableEffect alone does not bring the effect back.
        stopped = 1;
    }
}

void gm0310::PostUpdate()
{
    UpdateMatrices();
}

void gm0310::Release()
{
    cCatalogueObj<cGameObj>::Release();
    EspManager::ReleaseBank(kId, 0);
}
