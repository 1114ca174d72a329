/*
 * Makes the epilogue's layout files out of generated art. DemoEpilogueFiles lists the scenes of
 * each file, built by Small (tiny placeholder quads) or Stage (25 drifting thumbnails), and
 * EpilogueLayout packs them with a painted texture bank and the patterns that cut it into cells.
 * The nodes refer to patterns by id, so an id used in Small or Stage must also be in
 * EpilogueLayout's list.
 */
#include "demodata/DemoEpilogue.h"

#include "demodata/DemoWindowLayout.h"
#include "fixtures/DdsWriter.h"
#include "fixtures/IddWriter.h"
#include "fixtures/WtbWriter.h"

namespace demodata {

namespace {

constexpr int kPanelSide = 64, kPanels = 8;
constexpr std::size_t kEpilogueTexels = 128; // the DDS header
constexpr std::uint16_t kEpiloguePattern = 900;

// Eight panels side by side, each a colour with a lighter frame and a
// diagonal, so a drifting thumbnail reads as a picture.
fixtures::Bytes EpilogueBank()
{
    fixtures::cDdsSpec spec;
    spec.width = kPanelSide * kPanels;
    spec.height = kPanelSide;
    fixtures::Bytes dds = fixtures::WriteDds(spec);
    constexpr std::uint32_t kColours[kPanels] = {0xFFD04040u, 0xFF40A040u, 0xFF4060D0u, 0xFFD0A030u,
                                                 0xFFA040C0u, 0xFF30B0B0u, 0xFFE07020u, 0xFF8080F0u};
    // Overwrites the texels behind the header in place. At x = 70, y = 10 the texel is column 6 of
    // panel 1, off the frame and the diagonal, so it takes kColours[1] at byte 128 + 4 * (10 * 512
    // + 70) = 20888.
    for (int y = 0; y < kPanelSide; ++y)
        for (int x = 0; x < kPanelSide * kPanels; ++x) {
            const int px = x % kPanelSide;
            const bool edge = px < 4 || px >= kPanelSide - 4 || y < 4 || y >= kPanelSide - 4 || px == y;
            const std::uint32_t argb = edge ? 0xFFF0F0E0u : kColours[x / kPanelSide];
            fixtures::SetLE32(dds, kEpilogueTexels + 4 * (static_cast<std::size_t>(y) * spec.width + x), argb);
        }
    return fixtures::WtbWriter({{dds, 0}}).bytes;
}

fixtures::IddPattern StagePattern(std::uint16_t id)
{
    fixtures::IddPattern p{id, {}};
    // There are more cells than panels, so the pictures repeat: cell 9 shows panel 1, u from 0.125
    // to 0.25.
    for (int i = 0; i < 25; ++i) {
        const int panel = i % kPanels;
        p.cells.push_back({static_cast<std::uint8_t>(i), 0, static_cast<float>(panel) / kPanels, 0.0f,
                           static_cast<float>(panel + 1) / kPanels, 1.0f});
    }
    return p;
}

// Thumbnail i drifts left to right on its own row, spread along the way.
fixtures::IddNode Thumbnail(int i, int index)
{
    fixtures::IddNode n =
        DemoQuadNode(static_cast<std::uint32_t>(101 + i), index, 0.0f, 0.0f, 660, 250.0f, 140.0f);
    fixtures::IddPositionBlockSpec drift;
    drift.flags = Idd::kTrackKeysOn | Idd::kTrackLinear | IdPositionBlock::kPathLinear;
    // Seven rows and thirteen starting points share no factor, so no two of the 25 thumbnails get
    // the same pair. Thumbnail 3 runs on y = 0 from x = -626 to 1174.
    const float y = -270.0f + 90.0f * static_cast<float>(i % 7);
    const float start = -900.0f + 137.0f * static_cast<float>((i * 5) % 13);
    drift.points = {{start, y, 0.0f, 0.0f}, {start + 1800.0f, y, 0.0f, 0.0f}};
    drift.keys = {{0.0f, 0}, {1.0f, static_cast<std::uint32_t>(kEpilogueDriftFrames)}};
    n.blocks[Idd::kBlockC] = drift.Image();
    return n;
}

fixtures::IddScene Small(std::uint32_t number, std::initializer_list<int> parts)
{
    fixtures::IddScene s{number, {}, {}};
    int index = 0;
    for (int part : parts) {
        // The index must follow the node's place in the scene, which is why it rises with each
        // push.
        s.nodes.push_back(DemoQuadNode(static_cast<std::uint32_t>(part), index, 0.0f, 0.0f, kEpiloguePattern, 1.0f,
                                       1.0f));
        ++index;
    }
    return s;
}

fixtures::IddScene Stage(std::uint32_t number)
{
    fixtures::IddScene s{number, {}, {}};
    s.nodes.push_back(DemoQuadNode(1, 0, 0.0f, 0.0f, kEpiloguePattern, 1.0f, 1.0f));
    // The quad above is node 0, so thumbnail i takes index i + 1 and part 101 + i.
    for (int i = 0; i < 25; ++i)
        s.nodes.push_back(Thumbnail(i, 1 + i));
    return s;
}

fixtures::Bytes EpilogueLayout(std::vector<fixtures::IddScene> scenes)
{
    fixtures::IddSpec spec;
    spec.textureBank = EpilogueBank();
    // The last pattern samples only the top-left corner of the bank, which lies in the pale frame
    // of the first panel.
    spec.patterns = {StagePattern(660), StagePattern(661), StagePattern(662), StagePattern(663),
                     {kEpiloguePattern, {{0, 0, 0.0f, 0.0f, 0.01f, 0.01f}}}};
    spec.scenes = std::move(scenes);
    return fixtures::WriteIdd(spec).bytes;
}

} // namespace

std::vector<cGameFile> DemoEpilogueFiles()
{
    std::vector<cGameFile> files;
    files.push_back({"data/id/jp/chapter800.idd",
                     EpilogueLayout({Small(0, {1}), Small(6, {1}), Small(10, {1, 10, 11, 200}), Small(11, {1}),
                                     Small(12, {1, 100, 101, 102}), Small(16, {1}), Small(17, {1}), Stage(21),
                                     Small(23, {1}), Stage(24), Small(30, {1})})});
    // These four need only a scene 0 with one quad, yet each still carries its own copy of the
    // bank.
    for (const char* name : {"data/id/jp/chapter802.idd", "data/id/jp/chapter803.idd", "data/id/jp/chapter804.idd",
                             "data/id/jp/chapter805.idd"})
        files.push_back({name, EpilogueLayout({Small(0, {1})})});
    return files;
}

} // namespace demodata
