#pragma once
// Area room 0x100: a plain script that sets nothing up and runs no logic.

#include "scene/cRoom.h"

class cR100 : public cRoom {
public:
    const char* ClassName() const override { return "cR100"; }
    void Start() override {}
    void Update() override {}
    void Release() override {}
};
