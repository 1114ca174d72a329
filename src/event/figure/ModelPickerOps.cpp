/*
 * Fills a table of callbacks through which the chapter menu drives the wheel while holding just a
 * cObj pointer. Each callback checks the type first, so a null or different object makes the
 * command do nothing.
 */
#include "event/figure/ModelPickerOps.h"

#include "event/figure/id8000.h"
#include "ui/screen/ChapterModelPicker.h"

namespace {

id8000* AsWheel(cObj* object)
{
    return dynamic_cast<id8000*>(object);
}

const id8000* AsWheel(const cObj* object)
{
    return dynamic_cast<const id8000*>(object);
}

} // namespace

void InstallModelPickerOps()
{
    ChapterModelPicker::cOps ops;
    ops.setGroupCount = [](cObj* o, int n) {
        if (id8000* w = AsWheel(o))
            w->SetAvailableCount(n);
    };
    ops.show = [](cObj* o) {
        if (id8000* w = AsWheel(o))
            w->OpenLid();
    };
    ops.isReady = [](const cObj* o) {
        // An object that is no wheel counts as ready, so a menu waiting on it isn't held up.
        const id8000* w = AsWheel(o);
        return w == nullptr || w->IsDone() != 0 ? 1 : 0;
    };
    ops.turn = [](cObj* o, int direction) {
        if (id8000* w = AsWheel(o))
            w->Turn(direction);
    };
    ops.hide = [](cObj* o) {
        if (id8000* w = AsWheel(o))
            w->Close();
    };
    ChapterModelPicker::Install(ops);
}
