#include "demodata/DemoBlades.h"

#include "demodata/DemoBoxFigure.h"
#include "demodata/DemoData.h"

namespace demodata {

std::vector<fixtures::DatMember> BladeModelMembers()
{
    const std::vector<cFigureBone> bones{{0, -1, 0.0f, 0.0f, 0.0f}};
    const cFigureBox box{0, 0.0f, 0.0f, 0.0f, 0.05f, 0.1f, 0.25f};
    return {{"et0040.wmb", "wmb", BoxFigure(bones, &box, 1, "et0040_")},
            {"et0040.wtb", "wtb", SolidTexture(kBladeArgb)}};
}

} // namespace demodata
