/*
 * Draws one weapon or accessory icon by switching the visibility, cell and colour of a fixed set
 * of parts. ShowWeapon clears the parts and then applies one row of a table picked by display
 * kind, while ShowAccessory handles its few kinds directly. Tinted kinds copy their colour from a
 * separate element that OnOpen creates and OnClose closes. StartSwap and Update run a timed
 * two-step change, and PlayUseMarks relies on the weapon code stored by the last ShowWeapon.
 */
#include "ui/element/cHudWeaponIcon.h"

#include "ui/element/HudWorkManager.h"
#include "ui/element/MenuCatalogue.h"

#include <initializer_list>

namespace {

constexpr int kColourSourcePriority = 255;

// Per display kind: the parts shown, the parts whose cell is set and the
// parts that take the source colour (0 ends a list).
struct cIconKind {
    int shown[3];
    int cells[2];
    int coloured[3];
};

// Indexed by the kind given to ShowWeapon, so the order of rows matters. Kind 6 shows 100, 400 and
// 901, sets the cell on 100 and 401, and tints 100 and 901.
constexpr cIconKind kIconKinds[cHudWeaponIcon::kKinds] = {
    {{300}, {300}, {}},
    {{300, 901}, {300}, {}},
    {{300, 901}, {300}, {300, 200, 901}},
    {{300, 901}, {300}, {}},
    {{100, 400}, {100, 401}, {}},
    {{100, 400, 901}, {100, 401}, {}},
    {{100, 400, 901}, {100, 401}, {100, 901}},
    {{100, 400, 901}, {100, 401}, {}},
    {{100, 400, 901}, {100, 401}, {400}},
    {{300, 901}, {300}, {901}},
};

} // namespace

void cHudWeaponIcon::OnOpen()
{
    // Owned by this icon. CopySourceColour does nothing when the pointer is null, so a failed
    // creation only loses the tint.
    colourSource = HudWorkManager::Create(kColourSourceId, kColourSourcePriority, -1);
    anchor = nullptr;
    swapActive = 0;
}

void cHudWeaponIcon::OnClose()
{
    if (colourSource != nullptr) {
        colourSource->Close();
        colourSource = nullptr;
    }
}

void cHudWeaponIcon::Update()
{
    if (swapActive == 0)
        return;
    swapCounter += 1.0f;
    // Counts calls of Update, and the comparison is strict: a delay of 0 ends the swap on the next
    // Update, a delay of 10 on the eleventh.
    if (swapCounter > swapDelay) {
        ShowPartFromAll(kSwap, colourSource, kSwapFinalPart, kPlay, 0, 0);
        swapActive = 0;
    }
}

void cHudWeaponIcon::StartSwap(float delay)
{
    // Starting again during a swap resets the counter, so the final part waits the full new delay.
    swapDelay = delay;
    swapCounter = 0.0f;
    swapActive = 1;
    ShowPartFromAll(kSwap, colourSource, kSwapFirstPart, kPlay, 0, 0);
}

int cHudWeaponIcon::AttachTo(cHudWork* element, int part)
{
    // A null element leaves the previous anchor and position as they were.
    if (element == nullptr)
        return 0;
    anchor = element;
    SetPartPosition(kRoot, *element->GetPartPosition(part));
    return 1;
}

void cHudWeaponIcon::CopySourceColour(int part)
{
    if (colourSource == nullptr)
        return;
    // The current colour is in factors 0..1, as SetPartColor takes them.
    if (const D3DXVECTOR4* colour = colourSource->GetPartCurrentColor(kSourceColourPart))
        SetPartColor(part, *colour);
}

void cHudWeaponIcon::ShowWeapon(int code, int kind)
{
    weaponCode = code;
    // An icon can be reused for another weapon, so what an earlier kind showed or tinted is undone
    // before the table row is applied.
    for (int part : {kMarkA, kMarkB, kMarkC, kMarkD, kWeaponBase, kAccessoryBase, kAccessoryFrame, kFrame})
        SetPartVisible(part, 0, 1);
    SetPartVisible(kPicture, 0, 0);
    PlayPart(kFrame, kPlay, 0);
    for (int part : {kWeaponBase, kAccessoryBase, kAccessoryFrame, kFrame})
        ResetPartColor(part);
    const int cell = MenuCatalogue::GetWeaponCell(code);
    SetPartCell(kPicture, cell, 1, 0);
    // Code 0 in kind 2 uses row 9, which shows the same parts but tints only 901, leaving 300 and
    // 200 in their own colour.
    if (code == 0 && kind == 2)
        kind = 9;
    // An unknown kind ends here with the parts still hidden, though the code and the picture's
    // cell are already set.
    if (kind < 0 || kind >= kKinds)
        return;
    const cIconKind& k = kIconKinds[kind];
    for (int part : k.shown)
        if (part != 0)
            SetPartVisible(part, 1, 1);
    for (int part : k.cells)
        if (part != 0)
            SetPartCell(part, cell, 1, 0);
    for (int part : k.coloured)
        if (part != 0)
            CopySourceColour(part);
}

void cHudWeaponIcon::ShowAccessory(int code, int kind)
{
    accessoryCode = code;
    SetPartVisible(kFrame, 0, 1);
    SetPartVisible(kPicture, 0, 0);
    // Code 0 leaves the frame, the picture and the base hidden, so the icon shows no accessory.
    if (code == 0) {
        SetPartVisible(kWeaponBase, 0, 1);
        return;
    }
    const int cell = MenuCatalogue::GetAccessoryCell(code);
    SetPartCell(kPicture, cell, 1, 0);
    SetPartCell(kWeaponBase, cell, 1, 0);
    if (kind == 1 || kind == 3)
        SetPartVisible(kFrame, 1, 1);
    if (kind == 2) {
        CopySourceColour(kPicture);
        CopySourceColour(kWeaponBase);
    }
    SetPartVisible(kWeaponBase, 1, 1);
}

void cHudWeaponIcon::PlayUseMarks()
{
    for (int part : {kMarkA, kMarkB, kMarkC, kMarkD})
        SetPartVisible(part, 1, 1);
    const int c = weaponCode;
    // These codes leave the four marks visible but start or stop nothing on them.
    if (c > 18 || c == 4 || c == 5 || c == 10 || c == 11 || c == 12)
        return;
    // At most one of the two marks plays: code 8 plays the first, codes 2, 3, 9 and 16 the second,
    // and a code such as 1 stops both.
    int a = kStop, b = kStop;
    if (c == 2 || c == 3 || c == 9 || c == 16)
        b = kPlay;
    else if (c == 8)
        a = kPlay;
    PlayPart(kMarkA, a, 0);
    PlayPart(kMarkB, b, 0);
}
