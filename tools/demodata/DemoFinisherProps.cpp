#include "demodata/DemoFinisherProps.h"

#include "demodata/DemoData.h"
#include "demodata/DemoTumbleBox.h"
#include "fixtures/DatWriter.h"

#include <cstdio>

namespace demodata {

std::vector<cGameFile> DemoFinisherPropFiles()
{
    std::vector<cGameFile> files;
    const fixtures::Bytes model = BoxModel(kFinisherPropHalfSize), texture = SolidTexture(kFinisherPropArgb);
    for (std::uint32_t id : kFinisherPropIds) {
        char name[16], path[32];
        std::snprintf(name, sizeof name, "et%04x", static_cast<unsigned>(id & 0xffffu));
        std::snprintf(path, sizeof path, "data/et/%s.dat", name);
        const std::string base(name);
        files.push_back({path, fixtures::BuildDat({{base + ".wmb", "wmb", model}, {base + ".wtb", "wtb", texture}})});
    }
    return files;
}

} // namespace demodata
