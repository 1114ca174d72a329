#pragma once
// The scripted pad's settings line ("[DEV_PAD] start frames bits x y, ..."):
// the demo writers build their pad scripts as steps and write them here.

#include <string>
#include <vector>

namespace demodata {

// One step of a scripted pad: from frame `start` for `frames` frames, the
// bits held and the left stick (y pushed away).
struct cPadStep {
    int start, frames;
    unsigned bits;
    float x, y;
};

// "[DEV_PAD] " and the steps, comma-separated, ending the line.
std::string PadScriptText(const std::vector<cPadStep>& pad);

} // namespace demodata
