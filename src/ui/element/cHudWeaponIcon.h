#pragma once
// The icon of one weapon or accessory in the equipment and weapon-set
// panels: it switches its parts by a display kind, takes icon cells from
// the menu catalogue, borrows the colour of its colour source (element
// 0x60000111, part 110), and can swap its picture after a delay.
// cHudStaticPicture plays its picture once from the start and stays until
// its owner closes it.

#include "ui/element/cHudBasicWork.h"

class cHudWeaponIcon : public cHudWork {
public:
    static constexpr std::uint32_t kColourSourceId = 0x60000111u;
    static constexpr int kRoot = 1, kSwap = 2, kMarkA = 10, kMarkB = 11, kAccessoryBase = 100, kPicture = 200,
                         kWeaponBase = 300, kMarkC = 301, kMarkD = 302, kAccessoryFrame = 400,
                         kAccessoryCell = 401, kFrame = 901;
    static constexpr int kSourceColourPart = 110, kSwapFinalPart = 111, kSwapFirstPart = 112;
    static constexpr int kKinds = 10;

    void Update() override;
    void OnOpen() override;
    void OnClose() override;

    void StartSwap(float delay);
    int AttachTo(cHudWork* element, int part);
    void ShowWeapon(int code, int kind);
    void ShowAccessory(int code, int kind);
    int GetWeaponCode() const { return weaponCode; }
    int GetAccessoryCode() const { return accessoryCode; }
    void ShowPicture() { SetPartVisible(kPicture, 1, 0); }
    void HidePicture() { SetPartVisible(kPicture, 0, 0); }
    void PlayUseMarks();
    cHudWork* GetColourSource() const { return colourSource; }
    int IsSwapActive() const { return swapActive; }

private:
    void CopySourceColour(int part);

    std::int32_t weaponCode = 0;
    std::int32_t accessoryCode = 0;
    cHudWork* colourSource = nullptr;
    cHudWork* anchor = nullptr;
    float swapDelay = 0.0f;
    float swapCounter = 0.0f;
    std::int32_t swapActive = 0;
};

class cHudStaticPicture : public cHudBasicWork {
public:
    void Update() override {}
};
