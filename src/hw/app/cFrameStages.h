#pragma once
// The frame rate by stage of a run: every present is counted under the
// stage the caller names (an int code), each change of stage begins a new
// span, and the first presents of a span are left out (a room's first
// draws, a menu's build). Stages keep the order they were first seen in.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Hw {

class cFrameStages {
public:
    // The presents of a span that are not counted; the first present's
    // interval straddles the change and is never counted.
    static constexpr int kSkippedPresents = 30;

    struct cStage {
        int code = 0;
        std::uint64_t frames = 0;
        double seconds = 0.0; // the counted intervals
        double busy = 0.0;    // their part before the pacer's wait (s)
        double worst = 0.0;   // the longest interval (ms)
    };

    // A present at clock time now (ms) that waited `waited` ms for its
    // target before it, under stage `code`.
    void Present(int code, double now, double waited);
    const std::vector<cStage>& Stages() const { return stages_; }
    void Clear() { *this = cFrameStages{}; }

private:
    std::vector<cStage> stages_;
    bool seen_ = false;
    int span_ = 0;
    int presentsInSpan_ = 0;
    double last_ = 0.0;
};

} // namespace Hw
