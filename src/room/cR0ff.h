#pragma once
// The fallback room script: every room id without a script of its own (the
// streamed sub-rooms of an area, the dummy rooms, the rooms whose scripts do
// not exist yet) runs it. It sets nothing up and runs no logic.

#include "scene/cRoom.h"

class cR0ff : public cRoom {
public:
    const char* ClassName() const override { return "cR0ff"; }
    void Start() override {}
    void Update() override {}
    void Release() override {}
};
