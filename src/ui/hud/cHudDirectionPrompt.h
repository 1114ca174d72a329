#pragma once
// The stick-direction prompt (element 0x20000120): an arrow turned to one
// of four directions with the pad picture or the bound key's glyph; and
// the one-shot mash burst (0x20000112) that closes itself after 120
// frames.

#include "ui/element/cHudWork.h"

class cHudDirectionPrompt : public cHudWork {
public:
    static constexpr std::uint32_t kId = 0x20000120u;
    // The four directions: left, up, right, down.
    enum eDirection : int { kLeft, kUp, kRight, kDown };

    int Start() override;
    void OnInputModeChanged(int device) override;

    void SetAngle(float degrees);
    void ShowDirection(int direction);
    void HideBase() { SetPartVisible(400, 0, 1); }
    void Centre();
    // Direction type 0..3 -> game buttons 3, 1, 2, 0.
    void SetTypeGlyph(int type);
    // The direction of a prompt type 0..3 (the one whose key is the
    // type's glyph: down, right, left, up); other types keep the look.
    void ShowType(int type);
    int IsFinished() const { return IsGroupFinished(); }
    void PlayAccent() { PlayPart(170, kPlay, 1); }
    void SetLayerMask(int layer, std::uint32_t mask);

    int GetDirection() const { return direction; }
    float GetAngle() const { return angle; }

private:
    std::int32_t direction = -1;
    float angle = 0.0f;
    std::uint32_t displayMask = 0xFFFFFFFFu;
};

class cHudMashBurst : public cHudWork {
public:
    static constexpr std::uint32_t kId = 0x20000112u;
    static constexpr int kReverseFrame = 40, kLifeFrames = 120;

    int Start() override;
    void Update() override;
    int GetFrames() const { return frames; }

private:
    std::int32_t frames = 0;
};
