/*
 * Carries objects in the slots of a hand prop and moves them with it. TakeObject fills a slot,
 * each Update copies the prop's pose onto the slot's object, and DropCarried or the object's
 * retirement empties it. Queued commands are applied before the update that should show their
 * effect.
 */
#include "prop/HandProp.h"

#include "obj/ObjCommandQueue.h"
#include "obj/PropCommands.h"

void HandProp::Update()
{
    // The base update runs first, so carried objects get the pose it leaves and not the one from
    // the update before.
    cPairedProp::Update();
    for (cCarrySlot& s : carry) {
        auto* o = dynamic_cast<cGameObj*>(s.object.Get());
        if (o == nullptr || o->IsRetired()) {
            s.flag = 0;
            s.object.Clear();
            continue;
        }
        if (s.flag == 0)
            continue;
        o->Position() = Position();
        o->Angles() = Angles();
        o->SetRotationMatrix(RotationMatrix());
        // The inverse belongs to the matrix just replaced, so it is rebuilt after the copy.
        o->RebuildInverseRotation();
    }
}

int HandProp::TakeObject(cObj* object, int slot)
{
    if (object == nullptr || slot < 0 || slot >= kSlots)
        return 0;
    // An occupied slot is simply overwritten; the object it held stops following the prop.
    carry[slot].flag = 1;
    carry[slot].object.Set(object);
    step = 0;
    return 1;
}

int HandProp::IsCarrying() const
{
    for (const cCarrySlot& s : carry) {
        const cObj* o = s.object.Get();
        if (s.flag != 0 && o != nullptr && !o->IsRetired())
            return 1;
    }
    return 0;
}

void HandProp::DropCarried()
{
    for (cCarrySlot& s : carry) {
        s.flag = 0;
        s.object.Clear();
    }
}

HandProp* AsHandProp(cObj* object)
{
    if (object == nullptr || (object->objId != et0062::kId && object->objId != et0062::kTwinId))
        return nullptr;
    return dynamic_cast<HandProp*>(object);
}

void et0062::SetStep(int k)
{
    // Steps are stored doubled, so k = 3 gives step 6; a k out of range leaves the step alone.
    if (k >= 0 && k < kRideSteps)
        step = 2 * k;
}

void et0062::ApplyCommand(std::int32_t command, std::int32_t value)
{
    if (command == PropCommands::kSetStep)
        SetStep(value);
    else if (command == PropCommands::kSteer)
        steering = CommandFloat(value);
    else
        PropCommands::ApplyPose(*this, command, value);
}

void et0062::Update()
{
    ObjCommandQueue::Drain(
        *this,
        [](cObj& target, const ObjCommandQueue::cCommand& c, void*) {
            static_cast<et0062&>(target).ApplyCommand(c.command, c.value);
        },
        nullptr);
    HandProp::Update();
}
