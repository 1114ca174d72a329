#include "demodata/DemoScreens.h"

#include "fixtures/DatWriter.h"

namespace demodata {

fixtures::HtlSpec DemoCore000Timeline()
{
    fixtures::HtlSpec s;
    s.endFrame = kDemoScreenFrames;
    s.mainLayout = kDemoScreenElement;
    fixtures::HtlTrackSpec banner;
    banner.id = 1;
    banner.elementId = kDemoScreenElement;
    banner.keys = {{1, 1, 0, kDemoScreenFrames}};
    s.tracks = {banner};
    return s;
}

std::vector<cGameFile> DemoScreenFiles()
{
    return {{kScreenPackPath, fixtures::BuildDat({{"core000.htl", "htl", fixtures::BuildHtl(DemoCore000Timeline())}})}};
}

} // namespace demodata
