#pragma once
// The action prompt that enemies pop up (element 0x20000104): a key of the
// prompt's mode, then an arrow (0x20000108) or a direction child
// (0x20000120) that times out; its key children 0x20000108 and 0x20000115.

#include "ui/element/cHudWork.h"

class cHudDirectionPrompt;

// The arrow key of the action prompt (0x20000108).
class cHudActionPromptKey : public cHudWork {
public:
    static constexpr std::uint32_t kId = 0x20000108u;

    int Start() override;
    void OnInputModeChanged(int device) override { Layout(mode, device); }
    void Layout(int mode, int inputMode);
    int GetMode() const { return mode; }

private:
    std::int32_t mode = -1;
};

// The key of mode 2 (0x20000115).
class cHudActionPromptKeyAlt : public cHudWork {
public:
    static constexpr std::uint32_t kId = 0x20000115u;

    int Start() override;
    void OnInputModeChanged(int device) override { Layout(device); }
    void Layout(int inputMode);
};

class cHudActionPrompt : public cHudWork {
public:
    static constexpr std::uint32_t kId = 0x20000104u;
    static constexpr std::uint32_t kKeyId = cHudActionPromptKeyAlt::kId, kArrowId = cHudActionPromptKey::kId,
                                   kDirectionId = 0x20000120u;
    static constexpr int kArrowFrames = 60, kDirectionFrames = 120;

    // Where the prompt reads the HUD's block (HudIsBlocked; none: never).
    static void SetBlockedSource(int (*blocked)());

    int Start() override;
    void Update() override;
    void OnClose() override;
    void OnInputModeChanged(int device) override;

    // Prompt type 2 -> mode 0, 0 -> 1, 13 -> 2, 15 -> 3, other -> 0.
    static int ModeOfType(int promptType);
    void SetKind(int promptType);
    void ShowArrow();
    void ShowDirection();
    int IsDone() const;
    void Hide() { SetAllVisible(0); }
    void FadeKey(int on);
    void SetPosition(const D3DXVECTOR4& at);
    void SetLayerMask(int layer, std::uint32_t mask);

    int GetMode() const { return mode; }
    int GetTimer() const { return timer; }
    cHudActionPromptKeyAlt* GetKey() const { return key; }
    cHudActionPromptKey* GetArrow() const { return arrow; }
    cHudDirectionPrompt* GetDirection() const { return direction; }

private:
    cHudActionPromptKeyAlt* key = nullptr;
    cHudActionPromptKey* arrow = nullptr;
    cHudDirectionPrompt* direction = nullptr;
    std::int32_t mode = -1;
    std::int32_t timer = -1;
    std::uint32_t displayMask = 0xFFFFFFFFu;
    std::int32_t promptLayer = 0;
};
