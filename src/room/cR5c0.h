#pragma once
// Room 0x5c0, the epilogue: the player floats round the origin, put back at
// jump entry 0 when it drifts beyond 550 units; touching a marker gm0025
// starts the epilogue music.

#include "scene/cRoom.h"

#include <cstdint>

class cR5c0 : public cRoom {
public:
    static constexpr int kRoom = 0x5c0;
    static constexpr int kFlagStart = 3200;
    static constexpr float kDriftLimit = 550.0f;
    static constexpr float kHoverHeight = 26.5f;
    static constexpr float kCameraDistance = 14.0f;
    static constexpr std::uint32_t kHoverObject = 0x50570;

    static void RegisterSceneFlags();

    const char* ClassName() const override { return "cR5c0"; }
    void BeginLoad() override;
    void Start() override;
    void Update() override;
    void Release() override;

    void StartEpilogueOnTouch();
    void EpilogueTask(int);

    // Word 0: the placed latch (0: the player is put at jump entry 0).
    std::int32_t roomWords[2];
    std::int32_t hoverStarted;
    std::uint32_t epilogueTask;
};

// Room 0x5f0: an empty script.
class cR5f0 : public cRoom {
public:
    static constexpr int kRoom = 0x5f0;
    const char* ClassName() const override { return "cR5f0"; }
    void Start() override {}
    void Update() override {}
    void Release() override {}
};
