#pragma once
// The info panel (0x60b00020, 0x60b00021): the icon and description of a
// weapon, accessory or item, its description pushed on the help message
// stack, and the page indicator of the text. Close pops the text and plays
// the panel out over 20 frames.

#include "ui/element/cHudBasicWork.h"

class cMessPlayerHud;

class cHudInfoPanel : public cHudBasicWork {
public:
    static constexpr std::uint32_t kFirstId = 0x60b00020u, kSecondId = 0x60b00021u;
    static constexpr std::uint32_t kConfirmMask = 0x10u | 0x20u | 0x40u | 0x80u;
    static constexpr std::uint32_t kShopAccessoryText = 0x4000017au;
    static constexpr int kCloseFrames = 20;

    void Update() override;
    void Close() override;
    // The page arrows of the device's kind: pad 22/24, keyboard 21/23.
    void OnInputModeChanged(int device) override;

    void ShowWeapon(int weapon);
    void ShowAccessory(int accessory);
    void ShowItem(int item);
    // 1 when a confirm or cancel trigger is set this frame.
    static int AnyConfirm();
    std::uint32_t GetShownText() const { return shownText; }

private:
    int Placement() const { return GetHudId() == kFirstId ? 6 : 5; }
    void PushText(std::uint32_t text);
    void ShowPages();

    std::uint32_t shownText = 0;
    // The text's player while its message is the help stack's top.
    cMessPlayerHud* text = nullptr;
    std::int32_t pushed = 0;
    std::int32_t closing = 0;
};
