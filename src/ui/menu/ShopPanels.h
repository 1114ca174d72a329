#pragma once
// The shop's three panels, opened and closed by the shop facade: the tab
// panel (0x60200100) with its three children, the item grid (0x60200101,
// cShopItemGrid) and the item detail (0x60200102) with the picture, the
// frame, the price and the name and description texts.

#include "ui/element/cHudWork.h"

class cShopItemGrid;

class cShopTabPanel : public cHudWork {
public:
    static constexpr std::uint32_t kId = 0x60200100u, kBarId = 0x60200001u, kTabsId = 0x60200002u,
                                   kSourceId = 0x60200003u;
    static constexpr int kTabStep = 10, kTabSourcePart = 900;
    static constexpr std::uint32_t kTabMask = 0x800u, kTabFlags = 16u;

    int Start() override;
    void OnClose() override;
    void Open(int tab);
    int GetTab() const { return tab; }
    cHudWork* GetChild(int i) const { return i >= 0 && i < 3 ? children[i] : nullptr; }

private:
    std::int32_t tab = 0;
    cHudWork* children[3] = {};
};

class cShopItemDetail : public cHudWork {
public:
    static constexpr std::uint32_t kId = 0x60200102u, kBackgroundId = 0x60200004u, kPictureId = 0x60200005u,
                                   kFrameId = 0x60200006u, kPriceId = 0x60200013u, kColourId = 0x60200015u;
    static constexpr int kWeaponPicture = 999, kItemPicture = 950, kOtherPicture = 960;
    static constexpr int kNamePart = 51, kDescriptionPart = 52, kPriceAnchor = 50;

    int Start() override;
    void OnClose() override;
    void Fill(int category, int index);
    int GetCategory() const { return category; }
    int GetIndex() const { return index; }
    cHudWork* GetPicture() const { return picture; }
    cHudWork* GetFrame() const { return frame; }
    cHudWork* GetPrice() const { return price; }

private:
    std::int32_t category = 0;
    std::int32_t index = 0;
    cHudWork* background = nullptr;
    cHudWork* picture = nullptr;
    cHudWork* frame = nullptr;
    cHudWork* price = nullptr;
    cHudWork* colour = nullptr;
    cHudWork* linked = nullptr;
    std::uint32_t nameMessage = 0;
    std::uint32_t descriptionMessage = 0;
};

namespace ShopPanels {
void OpenTabPanel(int tab);
void CloseTabPanel();
void OpenGrid(int category);
void CloseGrid();
// The grid's input step: 1 chosen or left, 0 otherwise and with no grid.
int GridInput();
void OpenDetail(int category, int index);
void CloseDetail();
void CloseAll();
// A panel closing by any path is forgotten.
void Forget(const cHudWork* panel);
cShopTabPanel* GetTabPanel();
cShopItemGrid* GetGrid();
cShopItemDetail* GetDetail();
} // namespace ShopPanels
