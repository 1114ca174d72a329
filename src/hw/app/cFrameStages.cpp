/*
 * Sorts the intervals between presents into totals per stage. A change of code opens a span and
 * makes sure the stage has an entry; later presents of the span add to it.
 */
#include "hw/app/cFrameStages.h"

#include <algorithm>

namespace Hw {

void cFrameStages::Present(int code, double now, double waited)
{
    const auto ofCode = [code](const cStage& s) { return s.code == code; };
    if (!seen_ || code != span_) {
        seen_ = true;
        span_ = code;
        presentsInSpan_ = 0;
        last_ = now;
        if (std::none_of(stages_.begin(), stages_.end(), ofCode))
            stages_.push_back(cStage{code});
        return;
    }
    const double interval = now - last_;
    last_ = now;
    // The present that opens the span is not numbered, so the 31st after it is the first counted.
    if (++presentsInSpan_ <= kSkippedPresents)
        return;
    // The entry exists: the start of the span added it.
    cStage& stage = *std::find_if(stages_.begin(), stages_.end(), ofCode);
    ++stage.frames;
    stage.seconds += interval / 1000.0;
    // An interval of 16 ms with a wait of 12 adds 4 ms; a wait longer than the interval adds 0.
    stage.busy += std::clamp(interval - waited, 0.0, std::max(interval, 0.0)) / 1000.0;
    stage.worst = std::max(stage.worst, interval);
}

} // namespace Hw
