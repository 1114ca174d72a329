/*
 * Lays out the option, pause and small helper screens as quads and writes each layout with the
 * core layout's patterns. Positions are given in screen pixels and turned into centred coordinates
 * as each quad is added. The main layout needs a larger texture bank, because the pause labels
 * bring a texture of their own; the others reuse the core's bank as it is. The part numbers are
 * the scenes' interface, so they follow fixed steps per row.
 */
#include "demodata/DemoOptionLayouts.h"

#include "demodata/DemoLayout.h"
#include "demodata/DemoPauseSubScreen.h"
#include "demodata/DemoWindowLayout.h"
#include "fixtures/IddWriter.h"
#include "fixtures/WtbWriter.h"

namespace demodata {

namespace {

// The core layout's checker.
constexpr std::uint16_t kOptionPattern = kPatChecker;

// Centred coordinates (y up) of a screen point.
float CentredX(float x) { return x - 640.0f; }
// Screen y runs down and layout y runs up, hence the flip: a row at 140 lands at 220, and one at
// 360 at 0.
float CentredY(float y) { return 360.0f - y; }

// Collects one scene's quads. The index rises with each call, so the order of the calls is the
// order of the nodes, whatever their part numbers are.
struct cOptionNodes {
    fixtures::IddScene scene;
    int index = 0;
    void Quad(int part, float x, float y, float w, float h)
    {
        scene.nodes.push_back(
            DemoQuadNode(static_cast<std::uint32_t>(part), index++, CentredX(x), CentredY(y), kOptionPattern, w, h));
    }
};

fixtures::IddScene MenuScene()
{
    cOptionNodes n{{0, {}, {}}};
    n.Quad(1, 640.0f, 360.0f, 1.0f, 1.0f);
    // Six rows 50 pixels apart, from y 140 to 390. Label, cursor and arrow of a row share its y,
    // and their parts are 10, 800 and 810 plus the row.
    for (int i = 0; i < 6; ++i) {
        const float y = 140.0f + 50.0f * static_cast<float>(i);
        n.Quad(10 + i, 600.0f, y, 200.0f, 30.0f);
        n.Quad(800 + i, 600.0f, y, 220.0f, 36.0f);
        n.Quad(810 + i, 720.0f, y, 20.0f, 20.0f);
    }
    n.Quad(999, 640.0f, 60.0f, 400.0f, 8.0f);
    return n.scene;
}

// A page: item rows 101.., cursor parts 800.., two choices per row and
// the two sliders.
fixtures::IddScene PageScene(std::uint32_t number, int rows)
{
    cOptionNodes n{{number, {}, {}}};
    n.Quad(1, 640.0f, 360.0f, 1.0f, 1.0f);
    for (int i = 0; i < rows; ++i) {
        const float y = 140.0f + 50.0f * static_cast<float>(i);
        n.Quad(101 + i, 560.0f, y, 160.0f, 30.0f);
        n.Quad(800 + i, 560.0f, y, 180.0f, 36.0f);
    }
    // Always four rows of choices, whatever the page's item count: the page with three items has
    // them too, and the one with eight has none beyond its fourth. Parts step by 10 a row, so row
    // 2 has choices 421 and 422 with cursors 831 and 832.
    for (int r = 0; r < 4; ++r) {
        const float y = 140.0f + 50.0f * static_cast<float>(r);
        n.Quad(401 + 10 * r, 930.0f, y, 50.0f, 24.0f);
        n.Quad(402 + 10 * r, 1000.0f, y, 50.0f, 24.0f);
        n.Quad(811 + 10 * r, 930.0f, y, 60.0f, 30.0f);
        n.Quad(812 + 10 * r, 1000.0f, y, 60.0f, 30.0f);
    }
    // The knobs start at the left end of their travel. The bars are centred at 968 and 300 wide,
    // so they span 818 to 1118, just past the knob centres' range of 820 to 1115. The second
    // slider is one row lower, with part numbers 10 higher.
    n.Quad(201, kOptionSliderLeft, kOptionSliderY, 16.0f, 32.0f);
    n.Quad(211, kOptionSliderLeft, kOptionSliderY + 50.0f, 16.0f, 32.0f);
    n.Quad(301, 968.0f, kOptionSliderY, 300.0f, 6.0f);
    n.Quad(311, 968.0f, kOptionSliderY + 50.0f, 300.0f, 6.0f);
    n.Quad(980, 800.0f, 335.0f, 4.0f, 4.0f);
    n.Quad(981, 1140.0f, 335.0f, 4.0f, 4.0f);
    return n.scene;
}

// For scenes whose parts only need to exist: they all lie on the screen's centre as 8-pixel quads,
// in the order listed.
fixtures::IddScene SmallScene(std::uint32_t number, std::initializer_list<int> parts)
{
    cOptionNodes n{{number, {}, {}}};
    for (int part : parts)
        n.Quad(part, 640.0f, 360.0f, 8.0f, 8.0f);
    return n.scene;
}

// The scenes over the core layout's texture bank and patterns.
fixtures::Bytes Layout(std::vector<fixtures::IddScene> scenes)
{
    // Built on the first call and kept, as this function runs once for each small layout. It is
    // const, so a call copies the bank and patterns and cannot alter them for the next.
    static const fixtures::IddSpec core = DemoCoreLayoutSpec();
    fixtures::IddSpec spec;
    spec.textureBank = core.textureBank;
    spec.patterns = core.patterns;
    spec.scenes = std::move(scenes);
    return fixtures::WriteIdd(spec).bytes;
}

// "subscr300.idd": the option pages' scenes over the core's textures and
// patterns, and the pause screen's over its labels, the bank's fifth texture.
fixtures::Bytes OptionAndPauseLayout()
{
    static const fixtures::IddSpec core = DemoCoreLayoutSpec();
    std::vector<fixtures::FixtureTexture> textures = DemoLayoutTextures();
    // The label texture has to come last: the core patterns refer to the textures before it by
    // position, and the label cells below are made for the place after them.
    textures.push_back({DemoPauseLabelTexture(), 0});
    fixtures::IddSpec spec;
    spec.textureBank = fixtures::WtbWriter(textures).bytes;
    spec.patterns = core.patterns;
    // Appended, so that the core patterns keep their numbers and kOptionPattern still means the
    // checker here.
    spec.patterns.push_back(DemoPauseLabelCells(kBannerTextures));
    spec.scenes = {MenuScene(), PageScene(110, 3), PageScene(120, 6), PageScene(130, 4), PageScene(160, 8),
                   SmallScene(103, {1, 903, 905}), SmallScene(201, {1, 911, 912, 920, 921, 930, 931}),
                   SmallScene(10, {1}), SmallScene(6, {1, 100, 101, 601}), SmallScene(180, {1})};
    for (fixtures::IddScene& scene : DemoPauseScreenScenes())
        spec.scenes.push_back(std::move(scene));
    return fixtures::WriteIdd(spec).bytes;
}

} // namespace

std::vector<cGameFile> DemoOptionFiles()
{
    std::vector<cGameFile> files;
    files.push_back({"data/id/jp/subscr300.idd", OptionAndPauseLayout()});
    files.push_back({"data/id/jp/subscr301.idd", Layout({SmallScene(0, {1})})});
    files.push_back({"data/id/jp/save200.idd", Layout({SmallScene(0, {1})})});
    // The four diagrams differ only in file name; each has the same single scene 0.
    for (const char* name : {"data/id/jp/subscr101.idd", "data/id/jp/subscr102.idd", "data/id/jp/subscr103.idd",
                             "data/id/jp/subscr104.idd"})
        files.push_back({name, Layout({SmallScene(0, {1, 100, 101, 601})})});
    return files;
}

} // namespace demodata
