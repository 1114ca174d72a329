/*
 * Applies queued display and state commands ahead of the base update. Any non-zero display value
 * becomes 1, a state outside 0 to kStates - 1 is dropped, and stateChanges also counts repeats of
 * the same state.
 */
#include "prop/ScenePropWords.h"

#include "obj/ObjManager.h"

void es0024::Update()
{
    ObjCommandQueue::Drain(
        *this,
        [](cObj& target, const ObjCommandQueue::cCommand& c, void*) {
            auto& p = static_cast<es0024&>(target);
            if (c.command == kSetDisplay) {
                p.display = c.value != 0 ? 1 : 0;
            } else if (c.command == kSetState && c.value >= 0 && c.value < kStates) {
                p.state = c.value;
                ++p.stateChanges;
            }
        },
        nullptr);
    cGameObj::Update();
}
