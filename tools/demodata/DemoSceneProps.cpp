/*
 * Packs a four-box model and a one-colour texture into a DAT for each scene prop; the id text
 * names both the pack's members and the meshes, so the two props differ only in id and colour.
 */
#include "demodata/DemoSceneProps.h"

#include "demodata/DemoBoxFaces.h"
#include "demodata/DemoData.h"
#include "fixtures/DatWriter.h"

#include <string>

namespace demodata {

using namespace fixtures;

Bytes DemoScenePropPack(const char* idText, std::uint32_t argb)
{
    const std::string id = idText;
    WmbModel m = BoxFrameModel({WmbBone{}});
    // A base, a top, and the two named meshes the hooks light and mark.
    const float half[3] = {0.3f, 0.2f, 0.3f};
    const float at[4][3] = {{0.0f, 0.2f, 0.0f}, {0.0f, 0.6f, 0.0f}, {-0.35f, 1.0f, 0.0f}, {0.35f, 1.0f, 0.0f}};
    const std::string names[4] = {id + "_base", id + "_top", id + "_lit", id + "_mark"};
    m.meshes.clear();
    // The order of the names fixes the mesh numbers: _lit must stay third and _mark fourth.
    for (int i = 0; i < 4; ++i)
        m.meshes.push_back(BoxMeshOn(m, names[i].c_str(), 0, at[i], half));
    // Counted after the loop, once the boxes are in.
    m.vertexCount = static_cast<std::uint32_t>(m.vertices.size());
    return BuildDat({{id + ".wmb", "wmb", WriteWmb(m).bytes}, {id + ".wtb", "wtb", SolidTexture(argb)}});
}

std::vector<cGameFile> DemoScenePropFiles()
{
    return {{kDemoEs0009Path, DemoScenePropPack("es0009", kDemoEs0009Argb)},
            {kDemoEs0005Path, DemoScenePropPack("es0005", kDemoEs0005Argb)}};
}

} // namespace demodata
