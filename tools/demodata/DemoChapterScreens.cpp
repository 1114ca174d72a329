#include "demodata/DemoChapterScreens.h"

#include "demodata/DemoPauseScreens.h"
#include "demodata/DemoWindowLayout.h"
#include "fixtures/HtlWriter.h"
#include "fixtures/IddWriter.h"
#include "fixtures/WtbWriter.h"

#include <initializer_list>
#include <string>

namespace demodata {

namespace {

constexpr int kKeyHold = 1;
// A screen action event: its code and first parameter.
constexpr int kScreenTarget = 1, kScreenHook = 5;
// A part parked off the screen.
constexpr float kOffScreenX = -700.0f;

// An element's scene: the id's last three hex digits read as decimal.
constexpr std::uint32_t SceneOf(std::uint32_t element)
{
    return ((element >> 8) & 0xFu) * 100u + ((element >> 4) & 0xFu) * 10u + (element & 0xFu);
}

// Centred layout coordinates (y up) of a design rectangle's middle.
float MidX(const cDemoScreenRect& r)
{
    return (r.x0 + r.x1) * 0.5f - 640.0f;
}

float MidY(const cDemoScreenRect& r)
{
    return 360.0f - (r.y0 + r.y1) * 0.5f;
}

// A quad over the rectangle showing the pattern's cell.
fixtures::IddNode CellQuad(std::uint32_t part, int index, const cDemoScreenRect& r, std::uint16_t pattern, int cell)
{
    fixtures::IddNode n = DemoQuadNode(part, index, MidX(r), MidY(r), pattern, r.x1 - r.x0, r.y1 - r.y0);
    fixtures::IddPatternBlockSpec cells{pattern};
    cells.firstCell = static_cast<std::uint8_t>(cell);
    n.blocks[Idd::kBlockA] = cells.Image();
    return n;
}

void AddSpecks(fixtures::IddScene& scene, std::initializer_list<std::uint32_t> parts, std::uint16_t pattern)
{
    for (std::uint32_t part : parts) {
        const int index = static_cast<int>(scene.nodes.size());
        scene.nodes.push_back(DemoQuadNode(part, index, kOffScreenX, 0.0f, pattern, 1.0f, 1.0f));
    }
}

cDemoScreenRect Below(const cDemoScreenRect& r, float dy)
{
    return {r.x0, r.y0 + dy, r.x1, r.y1 + dy};
}

// ---- the chapter menu

// Label cells: the list's entries by their cells (difficulty, menu, chapter
// select, ranking, quit, costume, records), then the top entries.
constexpr std::uint16_t kChapterLabels = 1;
// Twice the rows' size: the list's rows take their cells with the size.
constexpr int kChapterLabelWidth = 512, kChapterLabelHeight = 80, kChapterLabelPixels = 52;
enum : int { kLabelStart = 7, kLabelShop, kLabelSave, kChapterLabelCount };
const std::vector<std::string> kChapterLabelTexts = {"DIFFICULTY", "MENU", "CHAPTERS", "RANKING", "QUIT",
                                                     "COSTUME",    "RECORDS", "START", "SHOP", "SAVE"};
constexpr std::uint32_t kTopElement = 0x70100001u, kShortTopElement = 0x70100004u, kListHighlight = 0x70100015u;

// The top entries top to bottom: {part, label}.
struct cTopRow {
    std::uint32_t part;
    int label;
};

fixtures::IddScene TopScene(std::uint32_t element, std::initializer_list<cTopRow> rows)
{
    fixtures::IddScene scene{SceneOf(element), {}, {}};
    scene.nodes.push_back(DemoQuadNode(1, 0, 0.0f, 0.0f, kChapterLabels, 1.0f, 1.0f));
    int row = 0;
    for (const cTopRow& r : rows) {
        const int index = static_cast<int>(scene.nodes.size());
        scene.nodes.push_back(CellQuad(r.part, index, Below(kDemoChapterTopRow, kDemoChapterTopStep * static_cast<float>(row++)),
                                       kChapterLabels, r.label));
    }
    DemoLinkUnderRoot(scene.nodes);
    return scene;
}

// The list: faded out at frame 0 of its root, in at the fade's end (played
// forward as the list opens, backwards as it closes).
fixtures::IddScene ListScene()
{
    fixtures::IddScene scene{SceneOf(kDemoChapterListElement), {}, {}};
    fixtures::IddNode root = DemoQuadNode(1, 0, 0.0f, 0.0f, kChapterLabels, 1.0f, 1.0f);
    fixtures::IddColorBlockSpec fade;
    fade.alphaFlags = Idd::kTrackKeysOn | Idd::kTrackLinear;
    fade.alphaKeys = {{0.0f, 0}, {255.0f, kDemoChapterListFadeFrames}};
    root.blocks[Idd::kBlockF] = fade.Image();
    scene.nodes.push_back(root);
    for (int i = 0; i < kDemoChapterListRows; ++i)
        scene.nodes.push_back(CellQuad(10u + static_cast<std::uint32_t>(i), i + 1, DemoChapterListRow(i), kChapterLabels, 0));
    AddSpecks(scene, {100, 101, 102, 103}, kChapterLabels);
    DemoLinkUnderRoot(scene.nodes);
    return scene;
}

fixtures::IddSpec ChapterMenuLayout()
{
    fixtures::IddSpec spec;
    spec.textureBank = DemoLabelBank(kChapterLabelTexts, kChapterLabelWidth, kChapterLabelHeight, kChapterLabelPixels,
                                     kDemoChapterPanelArgb);
    spec.patterns = {DemoLabelPattern(kChapterLabels, kChapterLabelCount)};
    fixtures::IddScene highlight{SceneOf(kListHighlight), {}, {}};
    AddSpecks(highlight, {400, 401}, kChapterLabels);
    spec.scenes = {TopScene(kTopElement, {{11, kLabelShop}, {10, kLabelStart}, {12, kLabelSave}}),
                   TopScene(kShortTopElement, {{10, kLabelStart}, {12, kLabelSave}}), ListScene(), highlight};
    return spec;
}

fixtures::HtlTrackSpec ElementTrack(int id, std::uint32_t element, int frames, int priority = -1)
{
    fixtures::HtlTrackSpec t;
    t.id = id;
    t.elementId = element;
    fixtures::HtlKeySpec key{1, 1, 0, frames + 1};
    key.priorityBase = priority;
    t.keys = {key};
    return t;
}

fixtures::HtlSpec ChapterMenuTimeline()
{
    fixtures::HtlSpec s = DemoOneTrackTimeline(kDemoChapterListElement, kDemoChapterListElement, kDemoChapterListTrack);
    s.tracks.push_back(ElementTrack(1, kTopElement, kDemoPauseScreenFrames));
    s.tracks.push_back(ElementTrack(4, kShortTopElement, kDemoPauseScreenFrames));
    return s;
}

// ---- the chapter's result

constexpr std::uint16_t kResultDigits = 1, kResultGrades = 2, kResultPanels = 3;
constexpr int kResultLabelWidth = 200, kResultLabelHeight = 64, kResultLabelPixels = 40;
// Labels: the digits 0-9, the bare panel, the captions.
constexpr int kPanelLabel = 10, kGrades = 6, kCaptionLabels = 11;
const std::vector<std::string> kResultLabelTexts = {"0", "1", "2", "3", "4",    "5",      "6",    "7",
                                                    "8", "9", "",  "COMBO", "TIME", "DAMAGE", "BONUS"};
constexpr int kResultLabelCount = 15;
// The grade letters: a picture of their own, its cells twice the grade's
// size (the grade takes its cell with the size).
const std::vector<std::string> kGradeTexts = {"S", "A", "B", "C", "D", "-"};
constexpr int kGradeWidth = 240, kGradeHeight = 320, kGradePixels = 240;
// How much of a label's width a digit and a grade letter show.
constexpr float kDigitShown = 0.2f;
constexpr std::uint32_t kResultPanel = 0x50900001u, kResultSpeck = 0x50900003u, kResultFigures = 0x50900006u,
                        kResultGradeElement = 0x50900025u, kResultTally = 0x50900013u, kResultVerse = 0x50900011u;
constexpr int kResultPanelTrack = 1, kResultSpeckTrack = 3, kResultFiguresTrack = 6;
// Priorities: the grade is made 10 above track 3's element.
constexpr int kPanelPriority = 100, kSpeckPriority = 120, kFiguresPriority = 130;
constexpr float kDigitWidth = 36.0f, kDigitStep = 38.0f, kClockGap = 16.0f;
constexpr float kCaptionLeft = 240.0f, kCaptionWidth = 200.0f;

// The digit in column c of a row (0 the leftmost).
fixtures::IddNode Digit(std::uint32_t part, int index, eDemoResultRow row, int column, float gap = 0.0f)
{
    const cDemoScreenRect& r = kDemoResultRows[row];
    const float x0 = r.x0 + kDigitStep * static_cast<float>(column) + gap;
    return CellQuad(part, index, {x0, r.y0, x0 + kDigitWidth, r.y1}, kResultDigits, 0);
}

fixtures::IddScene PanelScene()
{
    fixtures::IddScene scene{SceneOf(kResultPanel), {}, {}};
    scene.nodes.push_back(CellQuad(1, 0, kDemoResultPanel, kResultPanels, 0));
    for (int row = 0; row < kDemoResultRowCount; ++row) {
        const cDemoScreenRect& r = kDemoResultRows[row];
        scene.nodes.push_back(
            CellQuad(2u + static_cast<std::uint32_t>(row), row + 1, {kCaptionLeft, r.y0, kCaptionLeft + kCaptionWidth, r.y1},
                     kResultPanels, 1 + row));
    }
    return scene;
}

fixtures::IddScene FiguresScene()
{
    fixtures::IddScene scene{SceneOf(kResultFigures), {}, {}};
    int index = 0;
    // Combo: part 128 the leftmost, 120 the units.
    for (int c = 0; c < 9; ++c)
        scene.nodes.push_back(Digit(128u - static_cast<std::uint32_t>(c), index++, kDemoResultCombo, c));
    // Time: hours 140 141, minutes 142 143, seconds 144 145, hundredths 146 147.
    for (int c = 0; c < 8; ++c)
        scene.nodes.push_back(
            Digit(140u + static_cast<std::uint32_t>(c), index++, kDemoResultTime, c, kClockGap * static_cast<float>(c / 2)));
    for (int c = 0; c < 7; ++c)
        scene.nodes.push_back(Digit(156u - static_cast<std::uint32_t>(c), index++, kDemoResultDamage, c));
    // The bonus total counts down from its units, part 285.
    for (int c = 0; c < 6; ++c)
        scene.nodes.push_back(Digit(280u + static_cast<std::uint32_t>(c), index++, kDemoResultBonus, c));
    return scene;
}

fixtures::IddSpec ResultLayout()
{
    fixtures::IddSpec spec;
    spec.textureBank =
        fixtures::WtbWriter({{DemoLabelTexture(kResultLabelTexts, kResultLabelWidth, kResultLabelHeight,
                                               kResultLabelPixels, kDemoResultPanelArgb),
                              0},
                             {DemoLabelTexture(kGradeTexts, kGradeWidth, kGradeHeight, kGradePixels, kDemoResultPanelArgb),
                              0}})
            .bytes;
    spec.patterns = {DemoLabelPattern(kResultDigits, 10, 0, kResultLabelCount, kDigitShown),
                     DemoLabelPattern(kResultGrades, kGrades, 0, kGrades, 1.0f, 1)};
    // The bare panel, then the captions.
    fixtures::IddPattern panels = DemoLabelPattern(kResultPanels, 1, kPanelLabel, kResultLabelCount);
    const fixtures::IddPattern captions = DemoLabelPattern(kResultPanels, 4, kCaptionLabels, kResultLabelCount);
    for (const fixtures::IddCell& c : captions.cells) {
        panels.cells.push_back(c);
        panels.cells.back().id = static_cast<std::uint8_t>(panels.cells.size() - 1);
    }
    spec.patterns.push_back(panels);
    fixtures::IddScene grade{SceneOf(kResultGradeElement), {}, {}};
    grade.nodes.push_back(CellQuad(10, 0, kDemoResultGrade, kResultGrades, kGrades - 1));
    fixtures::IddScene speck{SceneOf(kResultSpeck), {}, {}};
    AddSpecks(speck, {1}, kResultPanels);
    fixtures::IddScene tally{SceneOf(kResultTally), {}, {}};
    AddSpecks(tally, {1, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}, kResultPanels);
    fixtures::IddScene verse{SceneOf(kResultVerse), {}, {}};
    AddSpecks(verse, {1, 10}, kResultPanels);
    spec.scenes = {PanelScene(), speck, FiguresScene(), grade, tally, verse};
    return spec;
}

// The control keys, ids as indexes: 0 starts the phases (hook 0); 1 holds
// over the verse medals, 2 over the tally, 5 over the reward and 9 once
// the figures are shown, till the room closes the screen; 3, 4 and 6-8 play
// the figures' sections.
fixtures::HtlSpec ResultTimeline()
{
    struct cSpan {
        int start, end, endAction;
    };
    constexpr int kSection = 20;
    const cSpan spans[10] = {{0, 10, 0},
                             {10, 11, kKeyHold},
                             {20, 21, kKeyHold},
                             {30, 30 + kSection, 0},
                             {30 + kSection, 30 + 2 * kSection, 0},
                             {70, 71, kKeyHold},
                             {80, 80 + kSection, 0},
                             {80 + kSection, 80 + 2 * kSection, 0},
                             {80 + 2 * kSection, 80 + 3 * kSection, 0},
                             {80 + 3 * kSection, 80 + 4 * kSection, kKeyHold}};
    fixtures::HtlSpec s;
    s.endFrame = spans[9].end + 10;
    s.mainLayout = kResultFigures;
    fixtures::HtlTrackSpec control;
    control.id = 0;
    control.control = 1;
    for (int k = 0; k < 10; ++k) {
        fixtures::HtlKeySpec key{k, 1, spans[k].start, spans[k].end};
        key.endAction = spans[k].endAction;
        control.keys.push_back(key);
    }
    fixtures::HtlEventSpec start;
    start.keyId = 0;
    start.target = kScreenTarget;
    start.thenAction = kScreenHook;
    start.thenParams[0] = 0;
    control.events = {start};
    s.tracks = {control, ElementTrack(kResultPanelTrack, kResultPanel, s.endFrame, kPanelPriority),
                ElementTrack(kResultSpeckTrack, kResultSpeck, s.endFrame, kSpeckPriority),
                ElementTrack(kResultFiguresTrack, kResultFigures, s.endFrame, kFiguresPriority)};
    return s;
}

} // namespace

std::vector<fixtures::DatMember> DemoChapterScreenTimelines()
{
    return {{"chapter100.htl", "htl", fixtures::BuildHtl(ChapterMenuTimeline())},
            {"result900.htl", "htl", fixtures::BuildHtl(ResultTimeline())}};
}

std::vector<cGameFile> DemoChapterScreenLayouts()
{
    return {{"data/id/jp/chapter100.idd", fixtures::WriteIdd(ChapterMenuLayout()).bytes},
            {"data/id/jp/result900.idd", fixtures::WriteIdd(ResultLayout()).bytes}};
}

} // namespace demodata
