#pragma once
// The health gauge the HUD shows over a strong enemy. Stand-in until the
// HUD parts exist: an element only remembers what it was told, and the
// HUD counts the elements alive, for the tests.

#include <cstdint>

class HudEnemyGauge {
public:
    enum eFrame : int { kFrameNone = 0, kFrameBoss = 100, kFrameFamilyA = 101, kFrameFamilyB = 102 };

    // Made and destroyed by the HUD; null when it has no room.
    static HudEnemyGauge* Create();
    static void Destroy(HudEnemyGauge* gauge);
    static int LiveCount();

    void Show() { shown = 1; }
    void Hide() { shown = 0; }
    void Update(int max, int hp, int flashing)
    {
        lastMax = max;
        lastHp = hp;
        lastFlashing = flashing;
        ++updates;
    }
    void SetStyle(int s) { style = s; }
    // The enemy's own style word, given to every new gauge.
    void SetStyleArgument(int a) { styleArgument = a; }
    void SetFrame(int f) { frame = f; }
    void BringToFront() { ++frontCalls; }
    void SetFlags(std::uint32_t bits) { flags |= bits; }
    void ClearFlags(std::uint32_t bits) { flags &= ~bits; }
    void StartFadeOut(float start, float frames, float frames2, float step)
    {
        fadeStart = start;
        fadeFrames = frames;
        fadeFrames2 = frames2;
        fadeStep = step;
    }

    int shown = 1;
    int lastMax = 0;
    int lastHp = 0;
    int lastFlashing = 0;
    int updates = 0;
    int style = 0;
    int styleArgument = 0;
    int frame = kFrameNone;
    int frontCalls = 0;
    // The drop-size words: size 0 and size 1.
    int sizeWords[2] = {0, 0};
    std::uint32_t flags = 0;
    float fadeStart = 0.0f;
    float fadeFrames = 0.0f;
    float fadeFrames2 = 0.0f;
    float fadeStep = 0.0f;
};
