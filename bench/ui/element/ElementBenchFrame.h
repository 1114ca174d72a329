#pragma once
// The element benchmarks' world: the layout world with one layout file
// registered from memory and the object and element managers started; all
// shut down in reverse at its end. `ready` is false when any step failed.

#include "ui/element/HudMenuInput.h"
#include "ui/element/HudWorkFactory.h"
#include "ui/element/HudWorkManager.h"
#include "ui/layout/IdWorkManager.h"
#include "ui/layout/LayoutBenchWorld.h"

struct cElementBenchFrame : cLayoutBenchWorld {
    bool ready = false;

    cElementBenchFrame(int kind, int fileNumber, fixtures::IddSpec spec)
    {
        ready = Register(kind, fileNumber, std::move(spec)) && IdWorkManager::Startup(&heap) == 1 &&
                HudWorkManager::Startup(&heap) == 1;
    }
    ~cElementBenchFrame()
    {
        HudWorkFactory::SetTestCreator(nullptr);
        HudMenuInputReset();
        HudWorkManager::Shutdown();
        IdWorkManager::Shutdown();
    }
};
