#pragma once
// The receiver of an object's motion-sequence events: the object's sounds,
// at its centre, on its sound part, from its motion's sound list.

#include "model/cSeqPlayer.h"
#include "obj/cObjMot.h"
#include "obj/ObjectSoundTable.h"

#include <cstdint>

class cObjSeqEvents : public cSeqEventOwner {
public:
    explicit cObjSeqEvents(cObjMot& object) : object_(object) {}
    const void* SoundObject() const override { return static_cast<const cObj*>(&object_); }
    const D3DXVECTOR4* SoundPosition() const override { return &object_.centre; }
    int SoundPart() const override { return object_.soundPart; }
    // The object maps the entry of the table the event names.
    int MapSoundIndex(std::uint32_t ownerId, int entry) override
    {
        return object_.MapSoundIndex(GetObjectSoundTable(&object_, ownerId), entry);
    }
    cMotionSoundList* MotionSounds() override { return &object_.motion.sounds; }

private:
    cObjMot& object_;
};
