#include "ui/RecordIconPattern.h"

namespace RecordIconPattern {

namespace {

// Patterns by icon set and mode (mode 3 the general one).
constexpr int kPatterns[kIconSets][kModes] = {{60, 61, 62, 63}, {64, 65, 66, 67}};

} // namespace

cIcon Get(int recordType, int iconSet, int mode)
{
    if (iconSet < 0 || iconSet >= kIconSets)
        iconSet = 0;
    if (mode < 0 || mode >= kModes)
        mode = kGeneralMode;
    return {kPatterns[iconSet][mode], recordType < 0 ? 0 : recordType};
}

} // namespace RecordIconPattern
