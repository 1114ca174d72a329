/*
 * Gives a HUD benchmark a running world: the constructor registers the HUD's layout files, starts
 * the object and element managers on the world's heap and resets the HUD. A benchmark tests ok
 * first, then may call Register for further layouts before it creates elements from them. The
 * destructor resets the HUD managers before it stops the two managers beneath them.
 */
#pragma once
// The HUD benchmarks' frame: the layout world with the HUD's layouts
// (Register adds more), the object and element managers.

#include "fixtures/IddWriter.h"
#include "hw/graphic/HwGraphicDevice.h"
#include "ui/element/HudId.h"
#include "ui/element/HudWorkManager.h"
#include "ui/hud/HudFacade.h"
#include "ui/hud/HudManagerSet.h"
#include "ui/layout/IdWorkManager.h"
#include "ui/layout/LayoutBenchWorld.h"

#include <vector>

namespace hud_bench {

using namespace fixtures;

inline IddScene HudScene(std::uint32_t scene, const std::vector<int>& numbers)
{
    return NumberedScene(scene, numbers, 1);
}

struct cHudBenchFrame : cLayoutBenchWorld {
    bool ok = false;

    // Hides the base's function of the same name, so the call below must name cLayoutBenchWorld.
    bool Register(std::uint32_t id, std::vector<IddScene> scenes)
    {
        IddSpec spec;
        spec.scenes = std::move(scenes);
        return cLayoutBenchWorld::Register(HudId::GetDataKind(id), HudId::GetFileNumber(id), std::move(spec));
    }

    cHudBenchFrame()
    {
        std::vector<int> currency = {1, 2, 3, 300};
        // Adds eight pairs, 101 and 201 up to 108 and 208, to the four fixed numbers.
        for (int i = 0; i < 8; ++i) {
            currency.push_back(101 + i);
            currency.push_back(201 + i);
        }
        if (!Register(0x10000000u, {HudScene(0, currency)}) ||
            !Register(0x30000015u, {HudScene(15, {1, 10, 11, 12}),
                                    HudScene(29, {1, 10, 11, 100, 101, 102, 200, 201, 300, 301}), HudScene(16, {1, 100, 101, 102, 103, 301, 302}),
                                    HudScene(27, {1}), HudScene(25, {1, 2, 11}), HudScene(26, {1}),
                                    HudScene(30, {1, 2}), HudScene(22, {1, 100, 900}), HudScene(23, {1})}))
            return;
        // HudWorkManager is started only once IdWorkManager has reported 1.
        ok = IdWorkManager::Startup(&heap) == 1 && HudWorkManager::Startup(&heap) == 1;
        HudReset();
    }
    ~cHudBenchFrame()
    {
        HudManagerResetAll();
        HudWorkManager::Shutdown();
        IdWorkManager::Shutdown();
    }
};

} // namespace hud_bench
