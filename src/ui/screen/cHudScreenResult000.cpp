/*
 * Fills the parts of a card's HUD element from a choice stored beforehand. SetWeapon and
 * SetSpecial only record the mode and value; OnTrackStart reads them when the card track starts,
 * so the choice has to be made before that. Update then drives the pulse part for as long as the
 * pulse flag is set.
 */
#include "ui/screen/cHudScreenResult000.h"

#include "state/GameProgress.h"
#include "ui/element/HudIconCell.h"
#include "ui/element/MenuCatalogue.h"
#include "ui/element/cHudWork.h"

namespace {
struct cCardTitle {
    int code, variant1, other;
};
constexpr cCardTitle kCardTitles[] = {
    {0, 540, 520},  {1, 541, 521},  {2, 542, 522},  {3, 543, 523},  {6, 547, 527},  {7, 545, 525},
    {8, 544, 524},  {9, 546, 526},  {10, 551, 531}, {11, 551, 531}, {13, 553, 534}, {14, 554, 535},
    {15, 555, 536}, {16, 549, 529}, {17, 548, 528}, {18, 550, 530},
};
constexpr int kCardDefaultTitle = 540;
constexpr int kCardSpecialPattern = 586, kCardButtonPattern = 307, kCardFramePattern = 18;
constexpr int kCardSpecialWeapon = 18, kCardSpecialValue = 13;
} // namespace

int cHudScreenResult000::TitlePattern(int code, int variant)
{
    // A code without a row, such as 12, gets 540 whatever the variant; code 13 gives 553 for
    // variant 1 and 534 otherwise.
    for (const cCardTitle& t : kCardTitles)
        if (t.code == code)
            return variant == 1 ? t.variant1 : t.other;
    return kCardDefaultTitle;
}

void cHudScreenResult000::OnStart()
{
    // Only the pulse is cleared, so a card chosen before the start is kept.
    pulse = 0;
}

void cHudScreenResult000::SetWeapon(int code)
{
    mode = kWeaponCard;
    weapon = code;
}

void cHudScreenResult000::SetSpecial(int value)
{
    mode = kSpecialCard;
    special = value;
}

void cHudScreenResult000::OnTrackStart(int track)
{
    if (track != kCardTrack)
        return;
    cHudWork* work = GetTrackWork(track);
    if (work == nullptr)
        return;
    work->SetPartPattern(21, kCardFramePattern, 0, 1, 0);
    // The pulse part starts hidden; Update shows it once the pulse is set.
    work->SetPartVisible(kPulsePart, 0, 1);
    if (mode == kSpecialCard) {
        work->SetPartPattern(10, kCardSpecialPattern, 0, 1, 0);
        work->SetPartPattern(11, kCardButtonPattern, HudIconCellOf(special), 1, 0);
        return;
    }
    const int cell = MenuCatalogue::GetWeaponCell(weapon);
    work->SetPartPattern(10, TitlePattern(weapon, PlayerModelVariant()), cell, 1, 0);
    work->SetPartCell(11, cell, 1, 0);
}

void cHudScreenResult000::Update()
{
    cHudScreen::Update();
    if (pulse == 0)
        return;
    if (cHudWork* work = GetTrackWork(kCardTrack)) {
        work->SetPartVisible(kPulsePart, 1, 1);
        work->PlayPart(kPulsePart, cHudWork::kStop, 1);
        work->PlayPart(kPulsePart, cHudWork::kPlay, 1);
    }
}

void Result000ShowWeaponCard(cHudScreenResult000* screen, int code)
{
    if (screen == nullptr)
        return;
    // Until weapon 18 is owned it takes the ordinary path, with its own title row (550 or 530).
    if (code == kCardSpecialWeapon && gGameProgress.weaponSets.IsWeaponOwned(kCardSpecialWeapon) != 0)
        screen->SetSpecial(kCardSpecialValue);
    else
        screen->SetWeapon(code);
}
