/*
 * Builds the jukebox screen's demo data in memory: a timeline member, a layout file and a message
 * file. Timeline and layout share the name subscr900, and the message file holds the texts by
 * index. Each scene builder returns one finished scene, and DemoJukeboxFiles joins them to the
 * core layout's textures and patterns. The messages take their track names from
 * DemoJukeboxTrackName, so other callers of it get the same words.
 */
#include "demodata/DemoJukebox.h"

#include "demodata/DemoLayout.h"
#include "demodata/DemoMessages.h"
#include "demodata/DemoWindowLayout.h"
#include "fixtures/HtlWriter.h"
#include "fixtures/IddWriter.h"
#include "fixtures/MesWriter.h"

#include <initializer_list>

namespace demodata {

namespace {

// Used for both the timeline's mainLayout and its list track, which must name the same element.
constexpr std::uint32_t kJukeboxListElement = 0x60900022u;
constexpr int kJukeboxTracks = 127;
// With 127 tracks the names fill 0x01 to 0x7f and the subtitles 0x9e to 0x11c. Beyond 157 tracks
// the names would run into the subtitles.
constexpr int kJukeboxFirstName = 0x01, kJukeboxFirstSubtitle = 0x9e;
constexpr int kJukeboxPages = 7;

const char* const kJukeboxWordsA[] = {"Amber", "Cobalt", "Distant", "Ember", "Faded", "Glass", "Hollow", "Iron",
                                      "Jade", "Lone", "Quiet", "Rust", "Silver", "Tidal", "Velvet", "Winter"};
const char* const kJukeboxWordsB[] = {"Harbour", "Lantern", "Bridge", "Garden", "Tower", "River", "Gate", "Field",
                                      "Station"};

// Gives each listed part a 1 by 1 quad at the origin, numbered in list order. The nodes are not
// linked under a root as the row's are.
fixtures::IddScene JukeboxSpecks(std::uint32_t number, std::initializer_list<std::uint32_t> parts)
{
    fixtures::IddScene scene{number, {}, {}};
    int index = 0;
    for (std::uint32_t part : parts)
        scene.nodes.push_back(DemoQuadNode(part, index++, 0.0f, 0.0f, kPatChecker, 1.0f, 1.0f));
    return scene;
}

// The list frame: slot 10 one step above the first visible row (slot 2),
// slots 2-6 the five visible rows, slot 20 one step below.
fixtures::IddScene JukeboxFrameScene()
{
    fixtures::IddScene scene{22, {}, {}};
    int index = 0;
    scene.nodes.push_back(DemoQuadNode(1, index++, 0.0f, 0.0f, kPatChecker, 1.0f, 1.0f));
    const std::uint32_t slots[7] = {10, 2, 3, 4, 5, 6, 20};
    // The s - 1 puts slot 2 (s = 1) exactly on the first row: slot 10 lands at y 150 + 76 = 226,
    // slot 6 at 150 - 4 * 76 = -154 and slot 20 at -230.
    for (int s = 0; s < 7; ++s)
        scene.nodes.push_back(DemoQuadNode(slots[s], index++, kDemoJukeboxRowX,
                                           kDemoJukeboxFirstRowY - kDemoJukeboxRowStep * static_cast<float>(s - 1),
                                           kPatChecker, 1.0f, 1.0f));
    for (std::uint32_t part : {100u, 101u})
        scene.nodes.push_back(DemoQuadNode(part, index++, 0.0f, 0.0f, kPatChecker, 1.0f, 1.0f));
    return scene;
}

// The row: its root quad (part 1) with the name point at its left and the
// subtitle point below it, the other parts as specks.
fixtures::IddScene JukeboxRowScene()
{
    fixtures::IddScene scene{23, {}, {}};
    int index = 0;
    scene.nodes.push_back(DemoQuadNode(1, index++, 0.0f, 0.0f, kPatChecker, kDemoJukeboxRowWidth,
                                       kDemoJukeboxRowHeight));
    // 20 inside the root quad's left edge: -310 + 20 = -290 for the width of 620.
    const float left = -kDemoJukeboxRowWidth * 0.5f + 20.0f;
    scene.nodes.push_back(DemoQuadNode(990, index++, left, 18.0f, kPatChecker, 1.0f, 1.0f));
    scene.nodes.push_back(DemoQuadNode(993, index++, left + 40.0f, -12.0f, kPatChecker, 1.0f, 1.0f));
    for (std::uint32_t part : {100u, 900u, 991u})
        scene.nodes.push_back(DemoQuadNode(part, index++, 0.0f, 0.0f, kPatChecker, 1.0f, 1.0f));
    // Linking comes last because it works on the nodes already in the vector; one pushed later
    // would miss it.
    DemoLinkUnderRoot(scene.nodes);
    return scene;
}

// The page arrows: a mark per page along the top, the arrows at its ends.
fixtures::IddScene JukeboxArrowsScene()
{
    fixtures::IddScene scene{21, {}, {}};
    int index = 0;
    scene.nodes.push_back(DemoQuadNode(1, index++, 0.0f, 0.0f, kPatChecker, 1.0f, 1.0f));
    // The marks run from x -440 to -80, centred on the rows only because 180 is three steps of 60,
    // half the span of seven marks. Another page count needs another offset here and for the
    // arrows, which stand 70 beyond the outer marks.
    for (int p = 0; p < kJukeboxPages; ++p)
        scene.nodes.push_back(DemoQuadNode(static_cast<std::uint32_t>(10 + p), index++,
                                           kDemoJukeboxRowX - 180.0f + 60.0f * static_cast<float>(p), 250.0f,
                                           kPatChecker, 40.0f, 24.0f));
    scene.nodes.push_back(DemoQuadNode(100, index++, kDemoJukeboxRowX - 250.0f, 250.0f, kPatStar, 32.0f, 32.0f));
    scene.nodes.push_back(DemoQuadNode(101, index++, kDemoJukeboxRowX + 250.0f, 250.0f, kPatStar, 32.0f, 32.0f));
    return scene;
}

fixtures::HtlSpec JukeboxTimeline()
{
    fixtures::HtlSpec s;
    s.endFrame = kDemoJukeboxFrames;
    s.mainLayout = kJukeboxListElement;
    fixtures::HtlTrackSpec control;
    control.id = 0;
    control.control = 1;
    // Both tracks' keys carry kDemoJukeboxFrames + 1, one more than endFrame; change them
    // together.
    control.keys = {{1, 1, 0, kDemoJukeboxFrames + 1}};
    fixtures::HtlTrackSpec list;
    list.id = 1;
    list.elementId = kJukeboxListElement;
    list.keys = {{1, 1, 0, kDemoJukeboxFrames + 1}};
    s.tracks = {control, list};
    return s;
}

fixtures::Bytes JukeboxMes()
{
    fixtures::MesSpec spec;
    spec.designSize = spec.lineHeight = static_cast<std::uint32_t>(kMessFontPixels);
    // Every index starts as a single space, so those outside the two runs (0 and 0x80 to 0x9d)
    // still have a text.
    spec.texts.assign(static_cast<std::size_t>(kJukeboxFirstSubtitle + kJukeboxTracks), fixtures::MesCodes(" "));
    for (int i = 0; i < kJukeboxTracks; ++i) {
        spec.texts[static_cast<std::size_t>(kJukeboxFirstName + i)] = fixtures::MesCodes(DemoJukeboxTrackName(i));
        spec.texts[static_cast<std::size_t>(kJukeboxFirstSubtitle + i)] =
            fixtures::MesCodes("Demo recording " + std::to_string(i + 1) + " of " + std::to_string(kJukeboxTracks));
    }
    return fixtures::BuildMes(spec);
}

} // namespace

std::string DemoJukeboxTrackName(int index)
{
    constexpr int a = sizeof kJukeboxWordsA / sizeof *kJukeboxWordsA;
    constexpr int b = sizeof kJukeboxWordsB / sizeof *kJukeboxWordsB;
    const int i = index < 0 ? 0 : index;
    const std::string number = (i + 1 < 10 ? "00" : (i + 1 < 100 ? "0" : "")) + std::to_string(i + 1);
    // Index 16 gives "017 Amber Station": 16 % 16 = 0 and (1 + 16) % 9 = 8. Tracks sharing a first
    // word lie 16 apart, which moves the second word by 17 % 9 = 8 places, so no word pair repeats
    // within the 127 tracks. A negative index counts as 0.
    return number + " " + kJukeboxWordsA[i % a] + " " + kJukeboxWordsB[(i / a + i) % b];
}

std::vector<fixtures::DatMember> DemoJukeboxTimelines()
{
    return {{"subscr900.htl", "htl", fixtures::BuildHtl(JukeboxTimeline())}};
}

std::vector<cGameFile> DemoJukeboxFiles()
{
    // Built on the first call and kept; spec takes its own copies of the bank and patterns, so
    // core stays unchanged.
    static const fixtures::IddSpec core = DemoCoreLayoutSpec();
    fixtures::IddSpec spec;
    spec.textureBank = core.textureBank;
    spec.patterns = core.patterns;
    spec.scenes = {JukeboxSpecks(20, {1, 2, 3, 4, 5, 6, 7, 10, 11, 100}), JukeboxArrowsScene(), JukeboxFrameScene(),
                   JukeboxRowScene(), JukeboxSpecks(24, {1, 10, 11})};
    return {{"data/id/jp/subscr900.idd", fixtures::WriteIdd(spec).bytes}, {"data/mess/jp/ra30.mes", JukeboxMes()}};
}

} // namespace demodata
