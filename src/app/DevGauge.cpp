#include "app/DevGauge.h"

#include "app/DevPlayFrame.h"
#include "hw/debug/HwDebug.h"
#include "hw/os/DevSettings.h"
#include "state/GameProgress.h"
#include "scene/SceneManager.h"

#include <cstdio>

namespace DevGauge {

namespace {

struct cDevGauge {
    // Due on the first frame of play.
    cDevPlayFrame at;
    int units = 0;
};
cDevGauge gDevGauge;

} // namespace

void Configure()
{
    gDevGauge = cDevGauge{};
    const char* value = DevSettings::GetString("DEV_GAUGE_UNITS");
    if (value == nullptr)
        return;
    int units = 0;
    if (std::sscanf(value, "%d", &units) != 1 || units < 1 || units > kMaxUnits) {
        HwDebugNotice("[DevGauge] DEV_GAUGE_UNITS wants units from 1 to 24: ignored");
        return;
    }
    gDevGauge.units = units;
    gDevGauge.at.frame = 0;
}

// DevGauge::Step. In: the scene manager's state. Out: the gauge units set
// once, on the first frame of play, and the gauge clamped to their cap.
void Step()
{
    if (gDevGauge.at.Due() == 0)
        return;
    gDevGauge.at.Fire();
    const int before = cGameProgress::GetGaugeUnits();
    cGameProgress::SetGaugeUnits(gDevGauge.units);
    cGameProgress::ClampGauge();
    char line[96];
    std::snprintf(line, sizeof line, "[DevGauge] gauge units %d -> %d, capacity %d", before,
                  cGameProgress::GetGaugeUnits(), static_cast<int>(cGameProgress::GetGaugeCap()));
    HwDebugNotice(line);
}

} // namespace DevGauge
