#pragma once
// The arena's counting time dial: the shown time runs to its target in 30
// frames, shown in hundredths of seconds with a turning hand, and a pop.

#include "platform/math/D3DXMath.h"

#include <cstdint>

class cHudWork;

class cHudTimeDial {
public:
    static constexpr int kSlot = 14;
    static constexpr std::uint32_t kDialId = 0x10010007u, kPopId = 0x10010006u;
    static constexpr std::uint32_t kMask = 0xFFFF0010u;
    static constexpr float kCountFrames = 30.0f;
    static constexpr int kJumpFrames = 60, kJumpCue = 934, kPopCue = 939;

    // The dial's hundredths of seconds for a time in frames.
    static std::uint32_t Hundredths(float frames);

    void Start();
    void Set(float value, float target);
    void Pop();
    void Close();
    void Frame() {}
    void Forget(const cHudWork* work);

    float GetShown() const { return shown; }
    std::uint32_t GetShownNumber() const { return shownNumber; }
    float GetAngle() const { return angle; }
    cHudWork* GetDial() const { return dial; }
    cHudWork* GetPop() const { return pop; }

private:
    D3DXVECTOR4 base{0.0f, -106.0f, 0.0f, 1.0f};
    float shown = 0.0f;
    float target = 0.0f;
    float step = 0.0f;
    std::int32_t lastValue = -1;
    cHudWork* dial = nullptr;
    cHudWork* pop = nullptr;
    std::uint32_t shownNumber = 0;
    float angle = 0.0f;
};
