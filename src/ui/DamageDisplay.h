#pragma once
// The HUD's damage display, fed the drop of the player's shown vitality
// each frame it falls. Until the HUD draws it, the display keeps the total
// reported and the number of reports (tests read them).

#include <cstdint>

void ReportDamageDisplay(std::int32_t amount);

struct cDamageDisplayLog {
    std::int64_t total = 0;
    std::int32_t reports = 0;
};
cDamageDisplayLog& DamageDisplayLog();
