#pragma once
// The main action button (element 0x20000100): the icon of the action, the
// arrows of its prompt type (pad pictures or bound-key glyphs after
// UiInputMode), a caption child with the flash nodes, a key-prompt child
// for hold prompts, a rotating child and a charge gauge. The HUD manager
// feeds it every frame; it only draws.

#include "ui/element/cHudWork.h"

class cHudChargeGauge;

// The key prompt of hold directions (element 0x20000103).
class cHudActionKeyPrompt : public cHudWork {
public:
    static constexpr std::uint32_t kId = 0x20000103u;

    int Start() override;
    void OnInputModeChanged(int device) override;
    void SetKey(int promptType, int inputMode);
    int GetPromptType() const { return promptType; }

private:
    std::int32_t promptType = 23;
    std::int32_t inputMode = 0;
};

class cHudActionButton : public cHudWork {
public:
    static constexpr std::uint32_t kId = 0x20000100u;
    static constexpr std::uint32_t kCaptionId = 0x20000110u, kAccentId = 0x20000121u, kRotatingId = 0x20000105u,
                                   kIconId = 0x20000107u, kKeyPromptId = cHudActionKeyPrompt::kId,
                                   kChargeId = 0x20000019u;
    static constexpr int kNoGlyph = 56, kNoPromptType = 23;
    static constexpr int kCloseFramesShort = 70, kCloseFrames = 120, kShortCloseRoom = 0x150;
    static constexpr int kIconCue = 75, kEmphasisCue = 85, kOrdinaryCue = 89;

    // Where the button reads the room and the player's model variant.
    struct cSource {
        int (*room)() = nullptr;
        int (*modelVariant)() = nullptr;
        // The facade's close of the main button (room 0x150's self-close).
        void (*closeMain)() = nullptr;
    };
    static void SetSource(const cSource& source);

    int Start() override;
    void Update() override;
    void OnOpen() override;
    void OnClose() override;
    void OnInputModeChanged(int device) override;

    void SetAction(int glyph, int promptType, int style);
    void SetPosition(const D3DXVECTOR4& at);
    void SetLayerMask(int layer, std::uint32_t mask);
    void SetHighlight(int pressed);
    void SetCharge(float current, int maximum, int flagA, int flagB, int variantFlag);
    void SetChargeVisible(int visible);
    void SetRotatingStopped(int on);
    void SetDial(float value) { dial = value; }
    void ShowCaptionChild(int on);
    void FadeKeyChild();
    void BeginClose();
    int IsClosed() const;
    void StartCloseTimer();
    void ShowDirection(int promptType);

    // The game button whose bound key the keyboard arrows of a prompt type
    // show, -1 for none.
    static int KeyButtonOf(int promptType);
    // The icon cell of a glyph number, -1 for none.
    int IconOfGlyph(int glyph) const;
    void SetAlternateIcon(int on) { alternateIcon = on; }

    int GetIcon() const { return icon; }
    int GetGlyph() const { return glyph; }
    int GetPromptType() const { return promptType; }
    int GetArrowPart() const { return arrowPart; }
    int GetHold() const { return hold; }
    int GetCloseTimer() const { return closeTimer; }
    int IsClosing() const { return closing; }
    cHudWork* GetIconChild() const { return iconChild; }
    cHudWork* GetCaption() const { return caption; }
    cHudWork* GetRotating() const { return rotating; }
    cHudActionKeyPrompt* GetKeyPrompt() const { return keyPrompt; }
    cHudChargeGauge* GetCharge() const { return charge; }

    static constexpr int kArrowParts[4] = {10, 11, 12, 13};

private:
    void PlayCoreParts(int mode);
    void ShowKeyParts(int button, int nodePart);

    D3DXVECTOR4 reserved{0, 0, 0, 0};
    D3DXVECTOR4 padOffset{0, 0, 0, 0};
    D3DXVECTOR4 keyboardOffset{0, 0, 0, 0};
    std::int32_t icon = -1;
    std::int32_t spare = -1;
    std::int32_t glyph = kNoGlyph;
    std::int32_t promptType = kNoPromptType;
    std::int32_t style = 0;
    cHudWork* caption = nullptr;
    cHudWork* accentChild = nullptr;
    cHudWork* rotating = nullptr;
    cHudWork* iconChild = nullptr;
    cHudActionKeyPrompt* keyPrompt = nullptr;
    cHudChargeGauge* charge = nullptr;
    std::int32_t arrowPart = 10;
    std::int32_t closeTimer = 0;
    std::int32_t chargeA = 0, chargeB = 0;
    std::int32_t closing = 0;
    std::int32_t alternateIcon = 0;
    std::uint32_t displayMask = 0xFFFFFFFFu;
    float dial = 600.0f;
    std::int32_t buttonLayer = 0;
    std::int32_t lastFlag = 0;
    std::int32_t hold = 0;
};
