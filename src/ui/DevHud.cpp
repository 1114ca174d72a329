/*
 * Creates one HUD element from a developer setting and watches it while it is open. Step requests
 * the element's data, waits for it, makes a single creation attempt and gives the request back;
 * later calls log a part's position and sweep the group's radial objects through DevLayout. End
 * closes the element and releases a request still pending.
 */
#include "ui/DevHud.h"

#include "hw/debug/HwDebug.h"
#include "hw/os/DevSettings.h"
#include "ui/DevLayout.h"
#include "ui/UiSystem.h"
#include "ui/element/HudWorkData.h"
#include "ui/element/HudWorkManager.h"
#include "ui/layout/IdWorkManager.h"
#include "ui/layout/cIdWorkBase.h"

#include <cstdio>
#include <cstdlib>

namespace DevHud {

namespace {

constexpr int kLoggedPart = 2;
constexpr int kLogInterval = 60;

struct cDevHud {
    int configured = 0;
    std::uint32_t id = 0;
    int requested = 0;
    int done = 0;
    int frames = 0;
    cHudWork* element = nullptr;
};

cDevHud gDevHud;

void LogPart()
{
    const cIdWorkBase* part = gDevHud.element != nullptr ? gDevHud.element->GetPart(kLoggedPart) : nullptr;
    if (part == nullptr)
        return;
    char line[128];
    std::snprintf(line, sizeof line, "[DevHud] frame %d: part %d at (%.1f, %.1f)", gDevHud.frames, kLoggedPart,
                  part->screenPosition.x, part->screenPosition.y);
    HwDebugNotice(line);
}

} // namespace

void Configure()
{
    gDevHud = cDevHud{};
    const char* value = DevSettings::GetString("DEV_HUD");
    if (value == nullptr)
        return;
    char* end = nullptr;
    const unsigned long id = std::strtoul(value, &end, 16);
    // strtoul leaves end at the start when it read no digits. The range test matters where
    // unsigned long has 64 bits, since the id is cut to 32 below.
    if (end == value || id > 0xFFFFFFFFul) {
        HwDebugPrint("[DevHud] [DEV_HUD] %s: not an element id", value);
        return;
    }
    gDevHud.configured = 1;
    gDevHud.id = static_cast<std::uint32_t>(id);
}

void Step()
{
    if (gDevHud.configured == 0 || HudWorkManager::IsStarted() == 0)
        return;
    // Done with no element means the creation failed; it is not tried again.
    if (gDevHud.done != 0) {
        if (gDevHud.element == nullptr)
            return;
        // Raised before the test, so the periodic lines come at frames 60, 120 and so on; frame 0
        // is logged at creation.
        if (++gDevHud.frames % kLogInterval == 0)
            LogPart();
        DevLayout::SweepRadials(gDevHud.element->GetGroupHandle(), gDevHud.frames);
        return;
    }
    // Requested once, then polled in the same call, so data already loaded gives the element
    // without a frame's delay.
    if (gDevHud.requested == 0) {
        gDevHud.requested = 1;
        HudSystem::LoadWorkData(gDevHud.id);
    }
    if (HudSystem::IsWorkDataReady(gDevHud.id) == 0)
        return;
    gDevHud.done = 1;
    gDevHud.element = HudSystem::CreateWork(gDevHud.id, HudWorkManager::kPriorityDefault);
    HudSystem::ReleaseWorkData(gDevHud.id);
    // Marks the request as given back, or End would release it a second time.
    gDevHud.requested = 0;
    char line[160];
    if (gDevHud.element == nullptr) {
        std::snprintf(line, sizeof line, "[DevHud] element %#x not created", gDevHud.id);
        HwDebugNotice(line);
        return;
    }
    const int group = gDevHud.element->GetGroupHandle();
    // A handle of -1 means the element has no group, and its objects are reported as 0 without
    // asking the manager.
    std::snprintf(line, sizeof line, "[DevHud] element %#x created: layer %d, priority %d, group %d, %d objects",
                  gDevHud.id, gDevHud.element->GetLayer(), gDevHud.element->GetPriority(), group,
                  group != -1 ? IdWorkManager::GetGroupCount(group) : 0);
    HwDebugNotice(line);
    LogPart();
}

void End()
{
    if (gDevHud.element != nullptr)
        gDevHud.element->Close();
    if (gDevHud.requested != 0)
        HudSystem::ReleaseWorkData(gDevHud.id);
    gDevHud = cDevHud{};
}

cHudWork* GetElement()
{
    return gDevHud.element;
}

} // namespace DevHud
