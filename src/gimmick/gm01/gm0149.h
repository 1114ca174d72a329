#pragma once
// gm0149: the single-leaf gate. Shut, its leaf (bone 0) rattles in its
// frame with an ambient effect and sound; opened (OpenHeld from a script,
// the player's door action or a hit: the rules of gm0210), the ambient
// effect fades over 32 frames, the sound stops as the leaf moves, and the
// leaf swings 70 degrees about its z axis, shakes and stays open for good.
// While the player stands at the shut gate it asks the game camera to
// show it: a take-over request that the camera takes as its next update
// starts (never a write into the camera from the gate's phase); of two
// gates asking, the later placed one wins.

#include "camera/CameraObjectRequests.h"
#include "gimmick/gm02/gm0210.h"

#include <cstdint>

class gm0149 : public gm0210 {
public:
    using gm0210::gm0210;

    static constexpr std::uint32_t kId = 0x50149;
    static constexpr float kOpenAngle = 1.22173f; // 70 degrees
    static constexpr float kFadeFrames = 32.0f;
    static constexpr float kRattleStep = 0.0349066f;
    static constexpr float kRattleKick = 0.0872665f;
    static constexpr float kRattleDecay = 0.8f;
    static constexpr int kCueAmbient = 3;

    // What the gate asks of the game camera while the player stands at it
    // (asked as the camera's take-over; `on` while asked this frame).
    struct cCameraRequest : CameraObjectRequests::cTakeover {
        cCameraRequest()
        {
            pitch = -0.20944f;
            pitchLimit = 4.5f;
        }
        std::uint32_t on = 0;
    };

    int Init() override;
    void PostUpdate() override;
    void Swing() override;

    // Every mesh's colour r = g = b = percent / 100 (its low byte).
    void SetTint(int percent);
    // The leaf's z rotation (bone 0; 0 without it).
    float LeafAngle();

    float rattleAngle = 0.0f;
    float rattleFrames = 0.0f;
    float cameraZoneRadius = 3.0f;
    float cameraZoneAngle = 6.2831855f;
    float baseAngle = 0.0f;
    float counter2 = 0.0f;
    cCameraRequest cameraRequest;
    // 1 once the ambient effect was told to fade.
    std::uint32_t ambientFaded = 0;

private:
    void FadeAmbient();
    void SetLeafAngle(float z);
    void Rattle();
    void UpdateCameraZone();
};
