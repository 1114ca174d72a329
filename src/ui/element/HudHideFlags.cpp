/*
 * Keeps an enable word and the last value set, and mirrors that value as bits in two game flag
 * words; Set works only between Init and Term.
 */
#include "ui/element/HudHideFlags.h"

#include "hw/app/GameFlags.h"

namespace HudHideFlags {

namespace {

struct cHideFlags {
    std::int32_t enabled = 0;
    std::int32_t value = 0;
    std::int32_t words[4] = {};
};

cHideFlags gHide;

} // namespace

void Init()
{
    if (gHide.enabled != 0)
        return;
    // A repeated Init returns above and keeps the current value.
    gHide = cHideFlags{};
    gHide.enabled = 1;
}

void Term()
{
    // The stored value and the game flag bits stay as they are.
    gHide.enabled = 0;
}

void Set(int value)
{
    if (gHide.enabled == 0)
        return;
    gHide.value = value;
    if (value != 0) {
        GameFlags::SetBits(15, kWord15Bits);
        GameFlags::SetBits(14, kWord14Bits);
    } else {
        GameFlags::ClearBits(15, kWord15Bits);
        GameFlags::ClearBits(14, kWord14Bits);
    }
}

int IsEnabled()
{
    return gHide.enabled;
}

int GetValue()
{
    return gHide.value;
}

} // namespace HudHideFlags
