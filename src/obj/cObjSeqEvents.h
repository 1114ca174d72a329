#pragma once
// The receiver of an object's motion-sequence events: the object's sounds,
// at its centre, on its sound part, from its motion's sound list.

#include "model/cSeqPlayer.h"
#include "obj/cObjMot.h"

class cObjSeqEvents : public cSeqEventOwner {
public:
    explicit cObjSeqEvents(cObjMot& object) : object_(object) {}
    const void* SoundObject() const override { return static_cast<const cObj*>(&object_); }
    const D3DXVECTOR4* SoundPosition() const override { return &object_.centre; }
    int SoundPart() const override { return object_.soundPart; }
    int MapSoundIndex(std::uint32_t ownerId, int entry) override
    {
        static_cast<void>(ownerId);
        return object_.MapSoundIndex(nullptr, entry);
    }
    cMotionSoundList* MotionSounds() override { return &object_.motion.sounds; }

private:
    cObjMot& object_;
};
