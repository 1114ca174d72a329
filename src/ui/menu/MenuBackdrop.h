#pragma once
// The backdrop behind the option pages: element 0x60300010 over the menu
// rooms (room id -1, 1..255, 0xA60, 0xC00), else the stage-room backdrop
// 0x60300002; created with alpha 1.0 on layer 44. Its alpha follows a
// tween: SetAlpha with the animate flag reaches the target in 10 frames
// (t grows by 0.1 a frame), without it at once.

#include "ui/menu/HudTween.h"

#include <cstdint>

class cHudWork;

struct MenuBackdrop {
    static constexpr std::uint32_t kPlainId = 0x60300010u, kStageId = 0x60300002u;
    static constexpr float kAlphaStep = 0.1f;

    static std::uint32_t ElementFor(int roomId);
    static void SetRoom(int roomId);
    static void Prepare();
    static void Release();
    // Creates the element once its layout is ready (1 then), and shows it.
    static int Show(int priority);
    static void Hide();
    static void SetAlpha(float alpha, int animate);
    static float Alpha();
    // Each frame: the tween advances and the alpha goes to the element.
    static void Step();
    static cHudWork* Element();
    // Forgets everything (tests, shut-down).
    static void Reset();
};
