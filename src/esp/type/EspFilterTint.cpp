/*
 * Multiplies the particle's colour into a run of the filter manager's tint slots, after Start has
 * read the run from the effect's words and refused a negative or reversed one.
 */
#include "esp/type/EspFilterTint.h"

#include "hw/color/cColor.h"
#include "render/filter/cFilterManager.h"
#include "render/filter/cFilterParam.h"

#include <algorithm>

int EspFilterTint::Start(const Ef2::EmitterEntry& e, cObj* parent, const D3DXMATRIX& matrix,
                         const D3DXVECTOR4& rotation, std::uint32_t seed)
{
    if (EspParticle::Start(e, parent, matrix, rotation, seed) == 0)
        return 0;
    firstFilter = lastFilter = gradient = 0;
    // Without words the range stays 0 to 0, so Draw tints slot 0 alone.
    if (!HasWords())
        return 1;
    firstFilter = Word(0);
    lastFilter = Word(1);
    const int g = Word(2);
    if (g == 1)
        gradient = 1;
    else if (g != 0)
        Report("WK2:グラデーション色フラグが不正です");
    if (firstFilter < 0) {
        Report("WK0:開始フィルタ番号が０より小さいです。");
        return 0;
    }
    if (firstFilter > lastFilter) {
        Report("WK1:終了フィルタ番号が開始フィルタ番号より小さいです。");
        return 0;
    }
    return 1;
}

void EspFilterTint::Draw()
{
    // Alpha blends from white, which leaves a slot unchanged, to the full colour: red 0.2 at alpha
    // 0.25 gives 0.05 + 0.75 = 0.8.
    const float a = colour.w;
    const Hw::cColor c(colour.x * a + (1.0f - a), colour.y * a + (1.0f - a), colour.z * a + (1.0f - a), 1.0f);
    cFilterManager& filters = FilterManager();
    if (!filters.Started())
        return;
    // The range names tint slots: past the manager's last there are none.
    const int last = std::min(lastFilter, cFilterParam::kFogSlots - 1);
    for (int i = firstFilter; i <= last; ++i)
        filters.MultiplyFilterColor(i, c);
    if (gradient == 1)
        filters.SetGradientColor(Hw::cColor(1.0f, 1.0f, 1.0f, 1.0f - a));
}
