/*
 * Converts between slider positions, their values and a horizontal coordinate.
 */
#include "ui/menu/MenuSlider.h"

namespace MenuSlider {

// The top position gives 16 / 17, about 0.94, so the result never reaches 1.
float Value(int position)
{
    if (position < 0)
        position = 0;
    if (position > kLast)
        position = kLast;
    return static_cast<float>(position) * kStep;
}

int PositionOf(float value)
{
    for (int i = 0; i < kLast; ++i) {
        // Each position owns half a step either side of its value: 0.3 x 17 = 5.1 lies between 4.5
        // and 5.5 and gives 5.
        const float low = Value(i) - kStep * 0.5f;
        const float high = Value(i + 1) - kStep * 0.5f;
        if (low <= value && value < high)
            return i;
    }
    return kLast;
}

int PositionAt(float x, float left, float width)
{
    if (!(width > 0.0f))
        return 0;
    const float f = (x - left) / width * static_cast<float>(kPositions);
    // Written as a negated test so that NaN also ends here and never reaches the cast.
    if (!(f >= 0.0f))
        return 0;
    if (f >= static_cast<float>(kLast))
        return kLast;
    return static_cast<int>(f);
}

} // namespace MenuSlider
