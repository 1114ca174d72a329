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

void es010c::SetOwner(cObj* prop, const cObj* owner)
{
    ObjCommandQueue::Push(prop, kSetOwner, owner != nullptr ? static_cast<std::int32_t>(owner->serial) : 0);
}

void es010c::Update()
{
    ObjCommandQueue::Drain(
        *this,
        [](cObj& target, const ObjCommandQueue::cCommand& c, void*) {
            auto& p = static_cast<es010c&>(target);
            if (c.command != kSetOwner)
                return;
            p.owner.Clear();
            if (c.value != 0)
                if (cObj* o = ObjManager::FindBySerial(static_cast<std::uint32_t>(c.value)))
                    p.owner.Set(o);
        },
        nullptr);
    cGameObj::Update();
}
