/*
 * Take turns the layout's byte colour into factors, and Apply turns them back into bytes scaled by
 * the current alpha. Apply does nothing before Take, and a call without the part does not use up
 * the skipped frame.
 */
#include "ui/element/cHudPartShade.h"

#include "ui/element/cHudWork.h"

void cHudPartShade::Take(const cHudWork* element, int part, const D3DXVECTOR4& missing)
{
    colour = missing;
    if (element != nullptr && element->HasPart(part) != 0)
        colour = element->GetPartBaseColor(part) * (1.0f / 255.0f);
    taken = true;
    skipped = false;
}

void cHudPartShade::Apply(cHudWork* element, int part)
{
    if (!taken || element == nullptr || element->HasPart(part) == 0)
        return;
    if (!skipped) {
        skipped = true;
        return;
    }
    // For a factor of 0.5 and a current alpha of 0.4 the shade is 102 and the tint 51.
    const float shade = element->GetPartCurrentColor(part)->w * 255.0f;
    const float alpha = element->GetPartBaseColor(part).w;
    element->SetPartTint(part, D3DXVECTOR4(colour.x * shade, colour.y * shade, colour.z * shade, alpha));
}
