/*
 * Plays a list of timed menu presses into the menu words and the mapper's record. Add and AddText
 * fill the list, and Apply, run once a frame, takes back its previous bits through Withdraw before
 * it puts in the steps now due. Steps are taken in list order, so they must be added with frames
 * that never decrease.
 */
#include "ui/element/cMenuInputScript.h"

#include "hw/debug/HwDebug.h"
#include "hw/input/cInputMapper.h"
#include "ui/element/HudMenuInput.h"

#include <cstdio>

void cMenuInputScript::Add(int frames, std::uint32_t trigger, std::uint32_t direction)
{
    if (count_ < kSteps)
        steps_[count_++] = {frames, trigger, direction};
}

int cMenuInputScript::AddText(const char* text)
{
    if (text == nullptr)
        return 0;
    const char* p = text;
    while (*p != '\0') {
        int frames = 0, used = 0;
        unsigned trigger = 0, direction = 0;
        // %n is not counted in the result, so a full step gives 3.
        if (std::sscanf(p, " %d %x %x%n", &frames, &trigger, &direction, &used) != 3)
            return 0;
        Add(frames, trigger, direction);
        p += used;
        while (*p == ' ' || *p == ',')
            ++p;
    }
    return 1;
}

void cMenuInputScript::Withdraw()
{
    HudMenuTrigger &= ~trigger_;
    HudMenuDirection &= ~direction_;
    gInputMapper.recordB.pressed &= ~padTrigger_;
    gInputMapper.recordB.repeat &= ~padDirection_;
    trigger_ = direction_ = padTrigger_ = padDirection_ = 0;
}

void cMenuInputScript::Apply(const char* tag)
{
    Withdraw();
    ++polls_;
    // A step for frame 3 added after one for frame 5 waits behind it; both go in at poll 5.
    while (next_ < count_ && steps_[next_].frames <= polls_) {
        const cStep& step = steps_[next_++];
        HudMenuTrigger |= step.trigger;
        HudMenuDirection |= step.direction;
        trigger_ |= step.trigger;
        direction_ |= step.direction;
        Hw::cPadState& menu = gInputMapper.recordB;
        // Must be read before the ORs below: afterwards the bits would look already set, and
        // Withdraw would leave them in.
        padTrigger_ |= step.trigger & ~menu.pressed;
        padDirection_ |= step.direction & ~menu.repeat;
        menu.pressed |= step.trigger;
        menu.repeat |= step.direction;
        HwDebugPrint("[%s] frame %d: trigger 0x%x direction 0x%x", tag, polls_, step.trigger, step.direction);
    }
}
