/*
 * Validates the light type at the start and, after drawing, offers the particle's position, scale
 * and colour to the shared light list. Type 1 is reported but still starts; other non-zero types
 * fail the start.
 */
#include "esp/type/EspPointLight.h"

#include "model/light/LightList.h"

int EspPointLight::Start(const Ef2::EmitterEntry& e, cObj* parent, const D3DXMATRIX& matrix,
                         const D3DXVECTOR4& rotation, std::uint32_t seed)
{
    if (EspParticle::Start(e, parent, matrix, rotation, seed) == 0)
        return 0;
    lightPriority = 0;
    lightType = 0;
    if (!HasWords())
        return 1;
    lightPriority = Word(0);
    const int type = Word(1);
    if (type == 1) {
        lightType = 1;
        Report("ライトタイプ[%d](Wk1)の、ＰＬに当たらないライトは現在非対応です", type);
    } else if (type != 0) {
        Report("ライトタイプ[%d](Wk1)が不正です", type);
        return 0;
    }
    return 1;
}

void EspPointLight::DrawPost()
{
    // Alpha scales the colour, so a fading particle dims its light.
    const float a = colour.w;
    LightList::SetEffectLight(worldPos, scaleX, colour.x * a, colour.y * a, colour.z * a,
                             static_cast<std::int16_t>(lightPriority));
}
