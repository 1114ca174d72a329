/*
 * Maps a weapon, accessory or item code to a pattern number and a layout id through fixed tables,
 * then loads that layout and shows the pattern on a picture element. The setters only record the
 * choice; Update does the loading, one state per call: open the loading element, wait for a layout
 * id, request it, wait until it is ready, swap in the picture. BeginClose jumps to the closing
 * state from wherever that sequence stands, and OnClose gives back whatever was acquired by then.
 */
#include "ui/element/cHudPicturePanel.h"

#include "ui/element/HudId.h"
#include "ui/element/HudWorkData.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/MenuCatalogue.h"

namespace {

struct cPictureRow {
    int code;
    int variantPattern;
    std::uint32_t variantLayout;
    int pattern;
    std::uint32_t layout;
};

// The codes have gaps (no 4, 5 or 12), so rows are found by comparing the code, not by index.
// Codes 10 and 11 share one picture.
constexpr cPictureRow kWeaponPictures[] = {
    {0, 540, 0x60b83000u, 520, 0x60b70000u},  {1, 541, 0x60b84000u, 521, 0x60b71000u},
    {2, 542, 0x60b85000u, 522, 0x60b72000u},  {3, 543, 0x60b86000u, 523, 0x60b73000u},
    {6, 547, 0x60b8a000u, 527, 0x60b77000u},  {7, 545, 0x60b88000u, 525, 0x60b75000u},
    {8, 544, 0x60b87000u, 524, 0x60b74000u},  {9, 546, 0x60b89000u, 526, 0x60b76000u},
    {10, 551, 0x60b8e000u, 531, 0x60b7b000u}, {11, 551, 0x60b8e000u, 531, 0x60b7b000u},
    {13, 553, 0x60b90000u, 534, 0x60b7d000u}, {14, 554, 0x60b91000u, 535, 0x60b7e000u},
    {15, 555, 0x60b92000u, 536, 0x60b7f000u}, {16, 549, 0x60b8c000u, 529, 0x60b79000u},
    {17, 548, 0x60b8b000u, 528, 0x60b78000u}, {18, 550, 0x60b8d000u, 530, 0x60b7a000u},
};
// Indexed by code - 1 in step with kAccessoryLayouts, so both arrays must keep the same order.
// Code 5 reads index 4: pattern 569 with layout 0x60ba6000.
constexpr int kAccessoryPatterns[12] = {562, 563, 564, 565, 569, 566, 567, 568, 570, 571, 573, 572};
constexpr std::uint32_t kAccessoryLayouts[12] = {0x60b99000u, 0x60ba0000u, 0x60ba1000u, 0x60ba2000u,
                                                 0x60ba6000u, 0x60ba3000u, 0x60ba4000u, 0x60ba5000u,
                                                 0x60ba7000u, 0x60ba8000u, 0x60baa000u, 0x60ba9000u};
struct cItemPicture {
    int code;
    int pattern;
    std::uint32_t layout;
};
constexpr cItemPicture kItemPictures[] = {
    {3, 579, 0x60bb0000u},  {4, 580, 0x60bb1000u},  {5, 581, 0x60bb2000u},  {6, 582, 0x60bb3000u},
    {7, 575, 0x60bac000u},  {8, 576, 0x60bad000u},  {9, 577, 0x60bae000u},  {10, 578, 0x60baf000u},
    {11, 587, 0x60bb8000u}, {12, 583, 0x60bb4000u}, {13, 586, 0x60bb7000u}, {15, 584, 0x60bb5000u},
    {17, 585, 0x60bb6000u}, {69, 588, 0x60bb9000u}, {70, 592, 0x60bbd000u}, {71, 589, 0x60bba000u},
    {72, 590, 0x60bbb000u}, {73, 591, 0x60bbc000u},
};
constexpr std::uint32_t kFirstPanelId = 0x60b00925u, kFirstPictureId = 0x60b00025u, kSecondPictureId = 0x60b00026u;

} // namespace

// Clears the selection too, so a setter has to be called after Start; a code set earlier would be
// lost.
int cHudPicturePanel::Start()
{
    pattern = kind = code = requested = closeFrames = 0;
    layoutId = 0;
    loading = picture = nullptr;
    SetStateQuiet(0);
    return cHudMenuWork::Start();
}

// Kind and code change even when found is 0, while pattern and layoutId stay. If nothing valid was
// ever set, layoutId is still 0 and Update keeps waiting in state 1.
void cHudPicturePanel::Set(int k, int c, int found, int p, std::uint32_t layout)
{
    kind = k;
    code = c;
    // A code outside its table keeps the previous picture.
    if (found == 0)
        return;
    pattern = p;
    layoutId = layout;
}

void cHudPicturePanel::SetWeapon(int c)
{
    // Only the value 1 selects the variant columns. Code 6 then gives pattern 547 instead of 527,
    // each with its own layout.
    const int variant = HudVariant::Get() == 1 ? 1 : 0;
    for (const cPictureRow& row : kWeaponPictures)
        if (row.code == c) {
            Set(kWeapon, c, 1, variant != 0 ? row.variantPattern : row.pattern,
                variant != 0 ? row.variantLayout : row.layout);
            return;
        }
    Set(kWeapon, c, 0, 0, 0);
}

void cHudPicturePanel::SetAccessory(int c)
{
    const int found = c >= 1 && c <= 12 ? 1 : 0;
    Set(kAccessory, c, found, found != 0 ? kAccessoryPatterns[c - 1] : 0, found != 0 ? kAccessoryLayouts[c - 1] : 0);
}

void cHudPicturePanel::SetItem(int c)
{
    for (const cItemPicture& row : kItemPictures)
        if (row.code == c) {
            Set(kItem, c, 1, row.pattern, row.layout);
            return;
        }
    Set(kItem, c, 0, 0, 0);
}

void cHudPicturePanel::BeginClose()
{
    SetStateQuiet(kClosingState);
    closeFrames = 0;
    if (picture != nullptr)
        picture->PlayAll(kPlayReverse);
}

void cHudPicturePanel::OnClose()
{
    // The release is paired with the request made in state 1, so a panel closed before that
    // releases nothing.
    if (requested != 0)
        HudSystem::ReleaseWorkData(layoutId);
    requested = 0;
    HudCloseHeld(loading);
    HudCloseHeld(picture);
}

void cHudPicturePanel::Update()
{
    cHudMenuWork::Update();
    switch (GetState()) {
    case 0:
        loading = HudWorkManager::Create(kLoadingId, GetPriority() + 1, -1);
        SetStateQuiet(1);
        return;
    case 1:
        // Layout id 0 means no picture chosen yet; the loading element stays up until a setter
        // finds one.
        if (layoutId == 0)
            return;
        HudSystem::LoadWorkData(layoutId);
        requested = 1;
        SetStateQuiet(2);
        return;
    case 2:
        if (HudSystem::IsWorkDataReady(layoutId) != 0)
            SetStateQuiet(3);
        return;
    case 3: {
        HudCloseHeld(loading);
        // The picture is created only once its layout is ready. Each of the two panel ids has its
        // own picture element.
        picture = HudWorkManager::Create(GetHudId() == kFirstPanelId ? kFirstPictureId : kSecondPictureId,
                                         GetPriority() + 1, -1);
        // Items have no cell lookup and use cell 0.
        int cell = 0;
        if (kind == kWeapon)
            cell = MenuCatalogue::GetWeaponCell(code);
        else if (kind == kAccessory)
            cell = MenuCatalogue::GetAccessoryCell(code);
        if (picture != nullptr)
            picture->SetPartPattern(kPicturePart, pattern, cell, 1, 0);
        SetStateQuiet(4);
        return;
    }
    // Counts one per Update, so Close comes on the 20th call after BeginClose.
    case kClosingState:
        if (++closeFrames >= kCloseFrames)
            Close();
        return;
    default:
        return;
    }
}
