#pragma once
// The scripted pad record of the demo play tests and the action trace it
// leaves: a walk, a jump, the full ground hand string and the kick string.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace play_record {

// A stretch of the record: frames with the stick pushed forward at walking
// speed or let go, and the logical button held (-1: none), or tapped every
// `every` frames (0: held throughout).
struct cSegment {
    int frames;
    bool forward;
    int button;
    int every;
};

inline constexpr cSegment kRecord[] = {
    {40, true, -1, 0},    // walk
    {20, false, -1, 0},   // stop
    {8, false, 3, 0},     // jump
    {60, false, -1, 0},   // fall and land
    {70, false, 0, 14},   // P, PP, PPP, PPPP, PPPPP
    {200, false, -1, 0},  // the barrage runs out
    {42, false, 1, 14},   // K, KK, KKK
    {160, false, -1, 0},  // recovery and rest
};

// Whether the segment's button is down on its frame f.
inline bool ButtonDown(const cSegment& s, int f)
{
    return s.button >= 0 && (s.every == 0 || f % s.every == 0);
}

struct cTraceEntry {
    int action;
    int parameter;
    bool operator==(const cTraceEntry&) const = default;
};

// Appends the player's action when it changed.
inline void Note(std::vector<cTraceEntry>& trace, int action, int parameter)
{
    const cTraceEntry e{action, parameter};
    if (trace.empty() || !(trace.back() == e))
        trace.push_back(e);
}

inline std::string Show(const std::vector<cTraceEntry>& trace)
{
    std::string s;
    for (const cTraceEntry& e : trace)
        s += std::to_string(e.action) + "/" + std::to_string(e.parameter) + " ";
    return s;
}

inline bool Contains(const std::vector<cTraceEntry>& trace, const std::vector<cTraceEntry>& run)
{
    for (std::size_t i = 0; i + run.size() <= trace.size(); ++i)
        if (std::equal(run.begin(), run.end(), trace.begin() + static_cast<std::ptrdiff_t>(i)))
            return true;
    return false;
}

inline void ExpectWalkJumpHandAndKickStrings(const std::vector<cTraceEntry>& trace)
{
    SCOPED_TRACE(Show(trace));
    EXPECT_TRUE(Contains(trace, {{3, 0}})) << "a walk";
    EXPECT_TRUE(Contains(trace, {{11, 0}})) << "a jump";
    EXPECT_TRUE(Contains(trace, {{55, 0}, {55, 1}, {55, 2}, {55, 3}, {67, 0}})) << "the hand string";
    EXPECT_TRUE(Contains(trace, {{78, 0}, {78, 1}, {78, 2}})) << "the kick string";
}

} // namespace play_record
