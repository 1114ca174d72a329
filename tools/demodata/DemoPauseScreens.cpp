/*
 * Builds the pause menu's demo data in memory: timelines that start its screens, layouts with the
 * pictures they show, and a filter bank that darkens the scene. Pictures are painted texel by
 * texel into an encoded DDS image, and patterns then cut the same picture into cells by texture
 * coordinates, so the painting and the pattern must agree on the count and order of cells. Scenes
 * place quads of those patterns, turning screen rectangles (top left origin) into offsets from the
 * centre at 640, 360 with y upwards. The low 12 bits of an element id give the number of its
 * scene, which ties the timelines to the layouts.
 */
#include "demodata/DemoPauseScreens.h"

#include "demodata/DemoWindowLayout.h"
#include "fixtures/ByteWriter.h"
#include "fixtures/DdsWriter.h"
#include "fixtures/HtlWriter.h"
#include "fixtures/IddWriter.h"
#include "fixtures/WtbWriter.h"
#include "render/filter/FilterBank.h"
#include "render/filter/cFilterParam.h"
#include "uidata/GlyphRenderer.h"

#include <iterator>
#include <string>

namespace demodata {

namespace {

// Byte offset of the first texel: the 4 byte magic and the 124 byte header come before it. The
// icon grid uses it too.
constexpr std::size_t kTabLabelTexels = 128; // the DDS header
constexpr int kTabLabelTextPixels = 30;
constexpr std::uint16_t kTabLabelPattern = 800, kIconPattern = 801;
constexpr int kIconTextPixels = 56;
constexpr std::uint32_t kTabPanelArgb = 0xFF283850u;
// 0x60B01001 & 0xFFF is 1, so the bar's scene number follows its element id.
constexpr std::uint32_t kTabBarScene = kDemoPauseTabBarElement & 0xFFFu, kTabScene = 3, kTabFrameScene = 100;
// The tab element of the bar's code (its file holds the frame too).
constexpr std::uint32_t kTabElement = 0x60B00003u;

// A timeline of one control track that names no element. The key's last value, 1000001, is one
// past the end frame.
fixtures::HtlSpec PauseControlOnly()
{
    fixtures::HtlSpec s;
    s.endFrame = kDemoPauseScreenFrames;
    fixtures::HtlTrackSpec t;
    t.id = 1;
    t.control = 1;
    t.keys = {{1, 1, 0, kDemoPauseScreenFrames + 1}};
    s.tracks = {t};
    return s;
}

} // namespace

// The picture is one strip, as wide as the labels together. The header and size are written first,
// then the texels are set in place, so the byte image must already have its full length when the
// loops run.
fixtures::Bytes DemoLabelTexture(const std::vector<std::string>& labels, int width, int height, int textPixels,
                                 std::uint32_t panelArgb)
{
    fixtures::cDdsSpec spec;
    spec.width = static_cast<std::uint32_t>(width * static_cast<int>(labels.size()));
    spec.height = static_cast<std::uint32_t>(height);
    fixtures::Bytes dds = fixtures::WriteDds(spec);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const uidata::cCoverage text = uidata::RenderText(labels[i], textPixels, width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // Coverage of another size than the cell is not read at all: the label becomes
                // bare panel instead of indexing outside the rendered text.
                const int a = text.width == width && text.height == height ? text.At(x, y) : 0;
                // Alpha starts opaque and the loop touches just the three colour bytes, so the
                // alpha of panelArgb has no effect.
                std::uint32_t argb = 0xFF000000u;
                for (int shift : {0, 8, 16}) {
                    const int panel = static_cast<int>((panelArgb >> shift) & 0xFF);
                    // Moves the channel from the panel towards white by the coverage. For a panel
                    // channel of 40 and a coverage of 128: 40 + 215 * 128 / 255 = 147, while 0
                    // keeps 40 and 255 gives 255.
                    argb |= static_cast<std::uint32_t>(panel + (255 - panel) * a / 255) << shift;
                }
                // Rows run across the whole strip, not one label. With four labels of 256 texels,
                // label 2's first texel in row 1 is 1024 + 512 = 1536, at byte 128 + 6144 = 6272.
                const std::size_t at = static_cast<std::size_t>(y) * spec.width +
                                       i * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
                fixtures::SetLE32(dds, kTabLabelTexels + 4 * at, argb);
            }
    }
    return dds;
}

// The bank holds one picture, which is why DemoLabelPattern's texture defaults to 0.
fixtures::Bytes DemoLabelBank(const std::vector<std::string>& labels, int width, int height, int textPixels,
                              std::uint32_t panelArgb)
{
    return fixtures::WtbWriter({{DemoLabelTexture(labels, width, height, textPixels, panelArgb), 0}}).bytes;
}

// Cuts the strip into cells of equal width and full height. For 4 labels with half of the width
// shown, the margin is 0.25 and cell 1 runs from 1.25 / 4 = 0.3125 to 1.75 / 4 = 0.4375. Here
// total is the number of labels in the picture, not in the pattern, so a pattern may cover a part
// of a longer strip.
fixtures::IddPattern DemoLabelPattern(std::uint16_t id, int count, int first, int total, float shown, int texture)
{
    // Resolved before the loop, because total is the divisor of the coordinates below.
    if (total < 0)
        total = count;
    // The middle `shown` of each label's width.
    const float margin = (1.0f - shown) * 0.5f;
    fixtures::IddPattern labels{id, {}};
    for (int i = 0; i < count; ++i) {
        const float left = static_cast<float>(first + i) + margin, right = static_cast<float>(first + i + 1) - margin;
        labels.cells.push_back({static_cast<std::uint8_t>(i), static_cast<std::uint16_t>(texture),
                                left / static_cast<float>(total), 0.0f, right / static_cast<float>(total), 1.0f});
    }
    return labels;
}

namespace {

// The four labels side by side, each white text on a dark panel.
fixtures::Bytes TabLabelBank()
{
    return DemoLabelBank(std::vector<std::string>(std::begin(kDemoPauseTabLabels), std::end(kDemoPauseTabLabels)),
                         kDemoPauseTabWidth, kDemoPauseTabHeight, kTabLabelTextPixels, kTabPanelArgb);
}

// The weapon icon cells: a 4 x 4 grid of light orange tiles, each with
// its cell number in white.
fixtures::IddSpec IconLayoutSpec()
{
    // Four columns of 128 texels make a 512 x 512 picture, which the 16 cells fill exactly. More
    // cells or a larger icon need a matching change here, or the texel writes run past the image.
    constexpr int kColumns = 4, kSide = kDemoPauseIconSize * kColumns;
    fixtures::cDdsSpec spec;
    spec.width = spec.height = static_cast<std::uint32_t>(kSide);
    fixtures::Bytes dds = fixtures::WriteDds(spec);
    fixtures::IddPattern icons{kIconPattern, {}};
    for (int cell = 0; cell < kDemoPauseIconCells; ++cell) {
        // Cells are numbered row by row: cell 6 is column 2 of row 1, so its corner is at 256,
        // 128.
        const int cx = cell % kColumns * kDemoPauseIconSize, cy = cell / kColumns * kDemoPauseIconSize;
        const uidata::cCoverage text =
            uidata::RenderText(std::to_string(cell), kIconTextPixels, kDemoPauseIconSize, kDemoPauseIconSize);
        for (int y = 0; y < kDemoPauseIconSize; ++y)
            for (int x = 0; x < kDemoPauseIconSize; ++x) {
                const int a =
                    text.width == kDemoPauseIconSize && text.height == kDemoPauseIconSize ? text.At(x, y) : 0;
                std::uint32_t argb = 0xFF000000u;
                for (int shift : {0, 8, 16}) {
                    const int tile = static_cast<int>((kDemoPauseIconArgb >> shift) & 0xFF);
                    argb |= static_cast<std::uint32_t>(tile + (255 - tile) * a / 255) << shift;
                }
                const std::size_t at =
                    static_cast<std::size_t>(cy + y) * spec.width + static_cast<std::size_t>(cx + x);
                fixtures::SetLE32(dds, kTabLabelTexels + 4 * at, argb);
            }
        // The same corner as a fraction of the picture: cell 6 starts at 0.5, 0.25 and ends a
        // quarter further on, at 0.75, 0.5.
        const float u0 = static_cast<float>(cx) / kSide, v0 = static_cast<float>(cy) / kSide;
        icons.cells.push_back({static_cast<std::uint8_t>(cell), 0, u0, v0, u0 + 1.0f / kColumns, v0 + 1.0f / kColumns});
    }
    fixtures::IddSpec layout;
    layout.textureBank = fixtures::WtbWriter({{dds, 0}}).bytes;
    layout.patterns = {icons};
    // 0x60B11004 & 0xFFF makes this scene 4.
    fixtures::IddScene slots{kDemoPauseSlotsElement & 0xFFFu, {}, {}};
    for (int i = 0; i < kDemoPauseSlots; ++i) {
        const cDemoScreenRect& r = kDemoPauseSlotRects[i];
        // The node sits at the middle of its rectangle: slot 0, with its centre at 168, 248, goes
        // to -472, 112. The size passed is the cell's 128 texels although the rectangle is 64
        // wide.
        slots.nodes.push_back(DemoQuadNode(static_cast<std::uint32_t>(kDemoPauseSlotParts[i]), i,
                                           (r.x0 + r.x1) * 0.5f - 640.0f, 360.0f - (r.y0 + r.y1) * 0.5f, kIconPattern,
                                           kDemoPauseIconSize, kDemoPauseIconSize));
    }
    layout.scenes = {slots};
    return layout;
}

// The common base of the tab's and the bar's files: both carry their own copy of the label bank
// and pattern, and the caller fills in the scenes.
fixtures::IddSpec TabLayoutSpec()
{
    fixtures::IddSpec spec;
    spec.textureBank = TabLabelBank();
    spec.patterns = {DemoLabelPattern(kTabLabelPattern, kDemoPauseTabs)};
    return spec;
}

} // namespace

// Pairs with DemoPauseLayouts: the elements named on the tracks here are the ones whose scenes are
// built there.
std::vector<fixtures::DatMember> DemoPauseTimelines()
{
    const fixtures::Bytes timeline = fixtures::BuildHtl(PauseControlOnly());
    std::vector<fixtures::DatMember> members = {
        // Track 3 the bar whose parts 10-13 are the tabs' places; the tabs'
        // file is the main layout.
        {"subscr080.htl", "htl", fixtures::BuildHtl(DemoOneTrackTimeline(kTabElement, kDemoPauseTabBarElement, 3))}};
    // Track 4 of the weapon set page: its slots.
    members.push_back({"subscr085.htl", "htl",
                       fixtures::BuildHtl(DemoOneTrackTimeline(kDemoPauseSlotsElement, kDemoPauseSlotsElement, 4))});
    // These four pages share identical bytes, encoded once above; they differ by name alone.
    for (const char* name : {"subscr086", "subscr087", "subscr088", "subscr089"})
        members.push_back({std::string(name) + ".htl", "htl", timeline});
    return members;
}

std::vector<cGameFile> DemoPauseLayouts()
{
    // The tab (scene 3: its label, part 1, shows cell i) and the frame
    // (scene 100, a speck).
    fixtures::IddSpec tabs = TabLayoutSpec();
    // The tab is drawn at full size about the origin, since the bar's parts supply the places. The
    // frame's quad at x = -700 lies beyond the left edge at -640, so it stays out of view.
    tabs.scenes = {{kTabScene,
                    {DemoQuadNode(1, 0, 0.0f, 0.0f, kTabLabelPattern, kDemoPauseTabWidth, kDemoPauseTabHeight)},
                    {}},
                   {kTabFrameScene, {DemoQuadNode(1, 0, -700.0f, 0.0f, kTabLabelPattern, 1.0f, 1.0f)}, {}}};
    // The bar (scene 1): a speck root and the tabs' places, parts 10-13.
    fixtures::IddSpec bar = TabLayoutSpec();
    // The root takes index 0 and is kept off screen like the frame, which is why the places below
    // count from i + 1.
    fixtures::IddScene barScene{kTabBarScene, {DemoQuadNode(1, 0, -700.0f, 0.0f, kTabLabelPattern, 1.0f, 1.0f)}, {}};
    for (int i = 0; i < kDemoPauseTabs; ++i) {
        const cDemoScreenRect& r = kDemoPauseTabRects[i];
        // Tab 0, with its centre at 180, 80, becomes -460, 280. The quad is a mere 1 x 1: it marks
        // a place rather than showing the label.
        barScene.nodes.push_back(DemoQuadNode(static_cast<std::uint32_t>(10 + i), i + 1, (r.x0 + r.x1) * 0.5f - 640.0f,
                                              360.0f - (r.y0 + r.y1) * 0.5f, kTabLabelPattern, 1.0f, 1.0f));
    }
    bar.scenes = {barScene};
    return {{"data/id/jp/subscrb00.idd", fixtures::WriteIdd(tabs).bytes},
            {"data/id/jp/subscrb01.idd", fixtures::WriteIdd(bar).bytes},
            {"data/id/jp/subscrb11.idd", fixtures::WriteIdd(IconLayoutSpec()).bytes}};
}

std::vector<fixtures::DatMember> DemoPauseFilterMembers()
{
    // The defaults must be set before the scaling, as they would overwrite it otherwise. Red,
    // green and blue are scaled by 0.45 and alpha is left alone.
    cFilterParam dim;
    dim.SetDefaults();
    dim.materialColor.r *= kDemoPauseDimming;
    dim.materialColor.g *= kDemoPauseDimming;
    dim.materialColor.b *= kDemoPauseDimming;
    // The bank: its header, one {key, offset} entry, the record.
    fixtures::Bytes bank;
    fixtures::PutLE(bank, FilterBank::kTagFls, 4);
    fixtures::PutLE(bank, 1, 4);
    fixtures::PutLE(bank, kDemoPauseFilterSet, 4);
    // The record starts right after the header and the single entry. Another filter set would need
    // its own entry, and this offset would have to grow with it.
    fixtures::PutLE(bank, FilterBank::kHeaderSize + FilterBank::kEntrySize, 4);
    const auto* record = reinterpret_cast<const std::uint8_t*>(&dim);
    // The record is the struct's raw memory, so the bytes in the bank follow the layout of
    // cFilterParam directly.
    bank.insert(bank.end(), record, record + sizeof dim);
    return {{"menu.fls", "fls", bank}};
}

} // namespace demodata
