/*
 * Keeps UI switches in one file-local record: setters store a value, getters read it back, and a
 * reset replaces the whole record.
 */
#include "ui/FrontUi.h"

#include "ui/UiStandIn.h"


namespace {

constexpr int kLayers = 73;

struct cFrontUi {
    bool layers[kLayers] = {};
    int flowEnabled = 1;
    int menuParam = 0;
    int menuAllowed = 1;
    int resets = 0;
};

cFrontUi gUi;

} // namespace

namespace HudSystem {

void SetLayerVisible(int layer, int visible)
{
    // Layers outside 0 to 72 are ignored here and read back as 0, so the array is not indexed out
    // of range.
    if (layer >= 0 && layer < kLayers)
        gUi.layers[layer] = visible != 0;
}

int IsLayerVisible(int layer)
{
    return layer >= 0 && layer < kLayers && gUi.layers[layer] ? 1 : 0;
}

} // namespace HudSystem

namespace UiFlow {

void SetMenuParam(int value)
{
    gUi.menuParam = value;
}

int GetMenuParam()
{
    return gUi.menuParam;
}

void SetMenuAllowed(int on)
{
    gUi.menuAllowed = on != 0 ? 1 : 0;
}

int IsMenuAllowed()
{
    return gUi.menuAllowed;
}

} // namespace UiFlow

void UiFlowSetEnabled(int on)
{
    gUi.flowEnabled = on != 0 ? 1 : 0;
}

int UiFlowIsEnabled()
{
    return gUi.flowEnabled;
}

void HudResetAll()
{
    ++gUi.resets;
}

int HudResetAllCount()
{
    return gUi.resets;
}

void LoadingIconClose() {}

void FrontUiReset()
{
    // A fresh record brings back the member defaults: flow and menu on, layers hidden, reset count
    // 0.
    gUi = cFrontUi{};
}
