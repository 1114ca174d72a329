#include "ui/element/HudTrainingSource.h"

namespace {

cHudTrainingSource gTrainingSource;

// Entries 128.. of the class table, for actions of 5248 and above.
constexpr int kLateClasses[52] = {136, 138, 139, 141, 128, 129, 13,  -1,  144, -1,  146, 147, 143, 132, 133, -1, -1, -1,
                                  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  137, 145, 140, 142, 130, 131, 13, -1, 144, -1,
                                  146, 147, 143, 134, 135, -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1, -1};
constexpr int kLateBase = 5248;

} // namespace

namespace HudTrainingSource {

cHudTrainingSource& Get()
{
    return gTrainingSource;
}

void Reset()
{
    gTrainingSource = cHudTrainingSource{};
}

int UseCount(int action)
{
    return gTrainingSource.useCount != nullptr ? gTrainingSource.useCount(action) : 0;
}

} // namespace HudTrainingSource

int ComboClassOfAction(int action)
{
    if (action == cHudTrainingSource::kNoAction || action < 0)
        return -1;
    if (action >= kLateBase)
        return kLateClasses[(action - kLateBase) % 52];
    // Entry 4k + j is k + 16j, entry 64 + 4k + j is 64 + k + 16j.
    const int e = action % 128;
    const int half = e >= 64 ? 64 : 0;
    const int r = e - half;
    return half + r / 4 + 16 * (r % 4);
}
