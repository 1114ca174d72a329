#pragma once
// Room 0x0f1: the player is put away and the default scene lighting asked
// for; while the room runs, GameFlags word 14 bit 31 follows the model
// shaders' pending work (or stays up when it was up at the start), and the
// room's release puts it back as it was at the start.

#include "scene/cRoom.h"

#include <cstdint>

class cR0f1 : public cRoom {
public:
    const char* ClassName() const override { return "cR0f1"; }
    void BeginLoad() override {}
    int IsReady() override { return 1; }
    void Start() override;
    void Update() override;
    void Release() override;

    // GameFlags word 14 bit 31 when the room started: 1 or 0.
    std::int32_t savedFlag;
};
