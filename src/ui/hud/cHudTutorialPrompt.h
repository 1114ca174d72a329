#pragma once
// Two small records other objects embed: the tutorial's button prompt of a
// type, with an optional direction strip, sliding in from the left; and
// the number badge on the core badge element (HudId 4), rebuilt when the
// HUD style changes.

#include "ui/element/cHudWork.h"

#include <cstdint>

class cHudActionButton;
class cHudButtonPrompt;

class cHudTutorialPrompt {
public:
    static constexpr std::uint32_t kStripId = 0x80100020u;
    static constexpr float kSlideEnd = -502.0f, kSlideRate = 0.05f, kStripY = -260.0f;
    static constexpr int kPriority = 255;

    // The element of a prompt type.
    static std::uint32_t ElementOf(int type);

    void Open(int type, int kind);
    void SetVisible(int on);
    void RequestVisible() { visible = 1; }
    void StartSlide() { slid = 1; }
    void Close();
    void Restart();
    void Frame();
    void SetPositionSlot(int slot) { positionSlot = slot; }

    cHudWork* GetMain() const { return main; }
    cHudWork* GetStrip() const { return strip; }
    float GetSlideSpeed() const { return slideSpeed; }
    int GetType() const { return type; }

private:
    cHudWork* Create(std::uint32_t id) const;
    D3DXVECTOR4 MainPosition() const;
    void PlaceMain(const D3DXVECTOR4& at);

    cHudWork* main = nullptr;
    cHudWork* strip = nullptr;
    std::int32_t visible = 0;
    std::int32_t slid = 0;
    std::int32_t slideDone = 0;
    std::int32_t type = -1;
    std::int32_t kind = 0;
    float slideSpeed = 0.0f;
    cHudActionButton* actionButton = nullptr;
    cHudButtonPrompt* subButton = nullptr;
    cHudWork* twoButton = nullptr;
    cHudWork* stickPrompt = nullptr;
    cHudWork* triggerPrompt = nullptr;
    std::int32_t positionSlot = 0;
};

class cHudNumberBadge {
public:
    static constexpr std::uint32_t kId = 4u;
    static constexpr int kSlot = 18, kPriority = 255, kNumberPart = 10;
    static constexpr std::uint32_t kMask = 0xFFFF0010u;

    void Open();
    void Set(int n);
    void Frame();
    void Close();
    cHudWork* GetElement() const { return element; }
    int GetStyle() const { return style; }

private:
    void Restart();

    cHudWork* element = nullptr;
    std::int32_t style = 0;
};
