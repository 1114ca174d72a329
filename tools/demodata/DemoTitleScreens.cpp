#include "demodata/DemoTitleScreens.h"

#include "demodata/DemoLayout.h"
#include "demodata/DemoWindowLayout.h"
#include "fixtures/HtlWriter.h"
#include "fixtures/IddWriter.h"

#include <initializer_list>
#include <string>

namespace demodata {

namespace {

constexpr float kTitleSpeck = 1.0f;

// A rectangle of the 1280 x 720 screen (y down) as a centred quad (y up).
fixtures::IddNode TitleQuad(std::uint32_t part, int index, const cDemoScreenRect& r, float down = 0.0f)
{
    return DemoQuadNode(part, index, (r.x0 + r.x1) * 0.5f - 640.0f, 360.0f - ((r.y0 + r.y1) * 0.5f + down),
                        kPatChecker, r.x1 - r.x0, r.y1 - r.y0);
}

void AddSpecks(fixtures::IddScene& scene, std::initializer_list<std::uint32_t> parts)
{
    for (std::uint32_t part : parts) {
        const int index = static_cast<int>(scene.nodes.size());
        scene.nodes.push_back(DemoQuadNode(part, index, 0.0f, 0.0f, kPatChecker, kTitleSpeck, kTitleSpeck));
    }
}

// Faded out at frame 0, in at the last frame: played forward it shows,
// backwards it goes.
fixtures::IddNode Highlight(std::uint32_t part, int index, int row)
{
    fixtures::IddNode n = TitleQuad(part, index, kDemoTitleItemRect, kDemoTitleRowStep * static_cast<float>(row));
    fixtures::IddColorBlockSpec fade;
    fade.alphaFlags = Idd::kTrackKeysOn | Idd::kTrackLinear;
    fade.alphaKeys = {{0.0f, 0}, {255.0f, kDemoTitleHighlightFrames}};
    n.blocks[Idd::kBlockF] = fade.Image();
    return n;
}

// The staff roll (scene 30): its band fades in, holds and fades out over
// kDemoStaffRollFrames, which ends its group.
fixtures::IddScene StaffRollScene()
{
    fixtures::IddScene scene{30, {}, {}};
    fixtures::IddNode n = TitleQuad(1, 0, kDemoStaffRollRect);
    fixtures::IddColorBlockSpec fade;
    fade.alphaFlags = Idd::kTrackKeysOn | Idd::kTrackLinear;
    constexpr int kEdge = 15;
    fade.alphaKeys = {{0.0f, 0}, {255.0f, kEdge}, {255.0f, kDemoStaffRollFrames - kEdge}, {0.0f, kDemoStaffRollFrames}};
    n.blocks[Idd::kBlockF] = fade.Image();
    scene.nodes.push_back(n);
    return scene;
}

fixtures::IddScene AttractScene()
{
    fixtures::IddScene scene{100, {}, {}};
    scene.nodes.push_back(TitleQuad(1, 0, kDemoTitlePictureRect));
    AddSpecks(scene, {10, 11, 12, 13});
    return scene;
}

fixtures::IddScene SpeckScene(std::uint32_t id, std::initializer_list<std::uint32_t> parts)
{
    fixtures::IddScene scene{id, {}, {}};
    AddSpecks(scene, parts);
    return scene;
}

// The main menu's highlights in item order (items 4 and 5 light parts 206
// and 205).
fixtures::IddScene TitleMenuScene()
{
    fixtures::IddScene scene{15, {}, {}};
    const std::uint32_t highlights[6] = {201, 202, 203, 204, 206, 205};
    for (int row = 0; row < 6; ++row)
        scene.nodes.push_back(Highlight(highlights[row], row, row));
    AddSpecks(scene, {50, 51, 100, 301, 302, 303, 304, 800, 801});
    return scene;
}

fixtures::IddScene SubMenuScene(std::uint32_t id, int items)
{
    fixtures::IddScene scene{id, {}, {}};
    for (int row = 0; row < items; ++row)
        scene.nodes.push_back(Highlight(static_cast<std::uint32_t>(201 + row), row, row));
    AddSpecks(scene, {1, 50, 51, 100});
    return scene;
}

// The logo's patterns, one per logo type, all the word.
constexpr std::uint16_t kFirstLogoPattern = 460, kLastLogoPattern = 464;
constexpr std::uint32_t kLogoRootPart = 1, kLogoPart = 10;
// A key's end action that holds the timeline on the key's last frame.
constexpr std::int32_t kKeyEndHold = 1;

fixtures::IddSpec LogoLayout(const fixtures::IddSpec& core)
{
    fixtures::IddSpec spec;
    spec.textureBank = core.textureBank;
    for (const fixtures::IddPattern& p : core.patterns)
        if (p.id == kPatWord)
            for (std::uint16_t id = kFirstLogoPattern; id <= kLastLogoPattern; ++id)
                spec.patterns.push_back({id, p.cells});
    fixtures::IddScene scene{0, {}, {}};
    scene.nodes.push_back(DemoQuadNode(kLogoRootPart, 0, 0.0f, 0.0f, kPatChecker, kTitleSpeck, kTitleSpeck));
    fixtures::IddNode logo = TitleQuad(kLogoPart, 1, kDemoTitleLogoRect);
    logo.blocks[Idd::kBlockA] = fixtures::IddPatternBlockSpec{kFirstLogoPattern + 2}.Image();
    scene.nodes.push_back(std::move(logo));
    DemoLinkUnderRoot(scene.nodes);
    spec.scenes = {scene};
    return spec;
}

// Held on its first frame: the boot ends it.
fixtures::HtlSpec LogoTimeline()
{
    fixtures::HtlSpec s;
    s.endFrame = 2;
    fixtures::HtlTrackSpec control;
    control.id = 1;
    control.control = 1;
    control.keys = {{1, 1, 0, 3, kKeyEndHold}};
    s.tracks = {control};
    return s;
}

} // namespace

std::vector<fixtures::DatMember> DemoTitleTimelines()
{
    return {{"title900.htl", "htl", fixtures::BuildHtl(LogoTimeline())}};
}

std::vector<cGameFile> DemoTitleFiles()
{
    static const fixtures::IddSpec core = DemoCoreLayoutSpec();
    fixtures::IddSpec spec;
    spec.textureBank = core.textureBank;
    spec.patterns = core.patterns;
    spec.scenes = {SpeckScene(2, {11, 12, 13}), TitleMenuScene(),           SubMenuScene(17, 3),
                   SubMenuScene(18, 2),          AttractScene(),        SpeckScene(102, {10}),
                   StaffRollScene()};
    // The title room's settings: the program starts at the title, whose
    // online ranking lists the ranking's test rows.
    const std::string settings = "[TITLE_MOVIE_SKIP] 0\n[DEV_RANKING_TEST] 1\n";
    return {{"data/id/jp/title200.idd", fixtures::WriteIdd(spec).bytes},
            {"data/id/jp/title300.idd", fixtures::WriteIdd(LogoLayout(core)).bytes},
            {kTitleSettingsName, fixtures::Bytes(settings.begin(), settings.end())}};
}

} // namespace demodata
