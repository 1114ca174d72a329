/*
 * Keeps at most one layout file requested at a time, through a single state shared by all callers.
 * SetLayout records the choice and either requests the file at once or releases the held one and
 * starts a delay that Step counts down. IsReady reads the same state, so a page polls it while
 * calling Step.
 */
#include "ui/menu/ControllerDiagram.h"

#include "ui/element/HudWorkData.h"

namespace {

struct cDiagram {
    int layout = -1;
    int requested = -1;   // the layout whose file is requested
    int delay = 0;
};
cDiagram gDiagram;

} // namespace

std::uint32_t ControllerDiagram::LayoutFile(int layout)
{
    if (layout < 0 || layout >= kLayouts)
        return 0;
    return kFirstLayoutFile + 0x1000u * static_cast<std::uint32_t>(layout);
}

int ControllerDiagram::SetLayout(int layout)
{
    if (layout < 0 || layout >= kLayouts)
        return 0;
    if (layout == gDiagram.layout)
        return 1;
    const bool first = gDiagram.requested < 0;
    if (!first) {
        HudSystem::ReleaseWorkData(LayoutFile(gDiagram.requested));
        gDiagram.requested = -1;
    }
    gDiagram.layout = layout;
    if (first) {
        HudSystem::LoadWorkData(LayoutFile(layout));
        gDiagram.requested = layout;
        gDiagram.delay = 0;
    } else {
        // Switching from layout 0 to 2 has released 0x60101000 above; the fifth Step then requests
        // 0x60103000.
        gDiagram.delay = kSwitchDelay;
    }
    return 1;
}

int ControllerDiagram::GetLayout() { return gDiagram.layout; }

int ControllerDiagram::IsReady()
{
    if (gDiagram.layout < 0)
        return 1;
    if (gDiagram.delay > 0 || gDiagram.requested < 0)
        return 0;
    return HudSystem::IsWorkDataReady(LayoutFile(gDiagram.layout)) != 0 ? 1 : 0;
}

void ControllerDiagram::Step()
{
    if (gDiagram.delay <= 0)
        return;
    if (--gDiagram.delay == 0 && gDiagram.layout >= 0) {
        HudSystem::LoadWorkData(LayoutFile(gDiagram.layout));
        gDiagram.requested = gDiagram.layout;
    }
}

void ControllerDiagram::Release()
{
    // Nothing is held during the delay, so only a live request is given back.
    if (gDiagram.requested >= 0)
        HudSystem::ReleaseWorkData(LayoutFile(gDiagram.requested));
    gDiagram = cDiagram{};
}
