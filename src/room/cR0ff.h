#pragma once
// The fallback room script: every room id without a script of its own (the
// streamed sub-rooms of an area, the dummy rooms) runs it. Stand-in until
// the room scripts exist: every row of the factory table creates it, and
// it sets nothing up and runs no logic.

#include "scene/cRoom.h"

class cR0ff : public cRoom {
public:
    void Start() override {}
    void Update() override {}
    void Release() override {}
};
