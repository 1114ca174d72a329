/*
 * Formats pad steps as one settings line, the held bits in hex; an empty list leaves the tag
 * alone.
 */
#include "demodata/DemoPadScript.h"

#include <cstdio>

namespace demodata {

std::string PadScriptText(const std::vector<cPadStep>& pad)
{
    std::string text = "[DEV_PAD] ";
    char line[96];
    for (std::size_t i = 0; i < pad.size(); ++i) {
        const cPadStep& p = pad[i];
        // A separator precedes each step but the first, so none trails.
        std::snprintf(line, sizeof line, "%s%d %d %x %g %g", i == 0 ? "" : ", ", p.start, p.frames, p.bits,
                      static_cast<double>(p.x), static_cast<double>(p.y));
        text += line;
    }
    return text + "\n";
}

} // namespace demodata
