#include "demodata/DemoShopScreens.h"

#include "demodata/DemoLayout.h"
#include "demodata/DemoPauseScreens.h"
#include "demodata/DemoWindowLayout.h"
#include "fixtures/HtlWriter.h"
#include "fixtures/IddWriter.h"

#include <initializer_list>
#include <string>

namespace demodata {

namespace {

// A timeline key's end action that holds (and ends the tally).
constexpr int kDemoKeyEndHold = 1;

// A control track over the whole timeline.
fixtures::HtlSpec ControlOnly(int frames)
{
    fixtures::HtlSpec s;
    s.endFrame = frames;
    fixtures::HtlTrackSpec t;
    t.id = 0;
    t.control = 1;
    t.keys = {{1, 1, 0, frames + 1}};
    s.tracks = {t};
    return s;
}

// The frame: the panel. The list screen: the entry list, with the row
// layout's file as its main layout. The offer screen: the offer panel.
fixtures::HtlSpec FrameTimeline()
{
    return DemoOneTrackTimeline(kDemoShopPanelElement, kDemoShopPanelElement);
}

fixtures::HtlSpec ListTimeline()
{
    return DemoOneTrackTimeline(0x60501011u, 0x60500010u);
}

fixtures::HtlSpec OfferTimeline()
{
    return DemoOneTrackTimeline(kDemoShopOfferElement, kDemoShopOfferElement);
}

// The tally's key holds at its end: the tally ends there.
fixtures::HtlSpec TallyTimeline()
{
    fixtures::HtlSpec s = ControlOnly(kDemoTallyFrames);
    s.tracks[0].keys[0].end = kDemoTallyFrames;
    s.tracks[0].keys[0].endAction = kDemoKeyEndHold;
    // The tally's panel on its track.
    s.mainLayout = kDemoTallyElement;
    fixtures::HtlTrackSpec tally;
    tally.id = kDemoTallyTrack;
    tally.elementId = kDemoTallyElement;
    tally.keys = {{1, 1, 0, kDemoTallyFrames + 1}};
    s.tracks.push_back(tally);
    return s;
}

// The tally's panel over kDemoTallyPanel.
fixtures::IddScene TallyScene()
{
    const cDemoScreenRect& r = kDemoTallyPanel;
    fixtures::IddScene scene{kDemoTallyElement & 0xFFFu, {}, {}};
    scene.nodes.push_back(DemoQuadNode(1, 0, (r.x0 + r.x1) * 0.5f - 640.0f, 360.0f - (r.y0 + r.y1) * 0.5f, kPatChecker,
                                       r.x1 - r.x0, r.y1 - r.y0));
    return scene;
}

// The chapter card's band over kDemoChapterCardPanel.
fixtures::IddScene ChapterCardScene()
{
    const cDemoScreenRect& r = kDemoChapterCardPanel;
    fixtures::IddScene scene{kDemoChapterCardElement & 0xFFFu, {}, {}};
    scene.nodes.push_back(DemoQuadNode(1, 0, (r.x0 + r.x1) * 0.5f - 640.0f, 360.0f - (r.y0 + r.y1) * 0.5f, kPatChecker,
                                       r.x1 - r.x0, r.y1 - r.y0));
    return scene;
}

fixtures::IddScene PanelScene()
{
    const cDemoScreenRect& r = kDemoShopPanel;
    const float w = r.x1 - r.x0, h = r.y1 - r.y0;
    const float x = (r.x0 + r.x1) * 0.5f - 640.0f, y = 360.0f - (r.y0 + r.y1) * 0.5f;
    fixtures::IddScene scene{kDemoShopPanelElement & 0xFFFu, {}, {}};
    scene.nodes.push_back(DemoQuadNode(1, 0, x, y, kPatChecker, w, h));
    scene.nodes.push_back(DemoQuadNode(2, 1, x, y - h * 0.5f - 10.0f, kPatChecker, w, 8.0f));
    return scene;
}

// The money display: its panel, label and flash node as specks, the digit
// groups 101-108 and the digit cells 201-208 over kDemoShopMoney.
fixtures::IddScene MoneyScene()
{
    constexpr std::uint32_t kMoneyScene = 0x005;
    constexpr int kMoneyDigits = 8;
    const cDemoScreenRect& r = kDemoShopMoney;
    const float step = (r.x1 - r.x0) / static_cast<float>(kMoneyDigits);
    const float y = 360.0f - (r.y0 + r.y1) * 0.5f;
    fixtures::IddScene scene{kMoneyScene, {}, {}};
    int index = 0;
    for (std::uint32_t part : {1u, 3u, 900u})
        scene.nodes.push_back(DemoQuadNode(part, index++, 0.0f, y, kPatChecker, 1.0f, 1.0f));
    for (int i = 0; i < kMoneyDigits; ++i) {
        const float x = r.x1 - step * (static_cast<float>(i) + 0.5f) - 640.0f;
        scene.nodes.push_back(DemoQuadNode(101u + static_cast<std::uint32_t>(i), index++, x, y, kPatChecker, 1.0f, 1.0f));
        scene.nodes.push_back(
            DemoQuadNode(201u + static_cast<std::uint32_t>(i), index++, x, y, kPatDigits, step - 4.0f, r.y1 - r.y0));
    }
    return scene;
}

constexpr int kShopListSlots = 7;
constexpr float kShopDigitWidth = 24.0f;
// The rows' centre x and the first visible row's y (centred, y up).
constexpr float kShopRowX = (kDemoShopRowPrice.x0 + kDemoShopRowPrice.x1) * 0.5f - 640.0f;
constexpr float kShopFirstRowY = 360.0f - (kDemoShopRowPrice.y0 + kDemoShopRowPrice.y1) * 0.5f;

fixtures::IddScene ShopSpeckScene(std::uint32_t id, std::initializer_list<std::uint32_t> parts, std::uint16_t pattern)
{
    fixtures::IddScene scene{id, {}, {}};
    int index = 0;
    for (std::uint32_t part : parts)
        scene.nodes.push_back(DemoQuadNode(part, index++, 0.0f, 0.0f, pattern, 1.0f, 1.0f));
    return scene;
}

// The list's frame: slot 0 one step above the first visible row.
fixtures::IddScene ShopListScene()
{
    fixtures::IddScene scene{10, {}, {}}; // element 0x60500010
    int index = 0;
    for (int slot = 0; slot < kShopListSlots; ++slot)
        scene.nodes.push_back(DemoQuadNode(static_cast<std::uint32_t>(slot + 1), index++, kShopRowX,
                                           kShopFirstRowY - kDemoShopRowStep * static_cast<float>(slot - 1),
                                           kPatChecker, 1.0f, 1.0f));
    // The thumb, the play and category parts (part 2, the fade, is slot 2).
    for (std::uint32_t part : {32u, 500u, 501u})
        scene.nodes.push_back(DemoQuadNode(part, index++, kShopRowX, kShopFirstRowY, kPatChecker, 1.0f, 1.0f));
    return scene;
}

// A digit quad tinted kDemoShopPriceTint.
fixtures::IddNode ShopTintedDigits(std::uint32_t part, int index, float x, float y, float w, float h)
{
    fixtures::IddNode digit = DemoQuadNode(part, index, x, y, kPatDigits, w, h);
    fixtures::IddColorBlockSpec tint;
    tint.base = {static_cast<float>((kDemoShopPriceTint >> 16) & 0xFF), static_cast<float>((kDemoShopPriceTint >> 8) & 0xFF),
                 static_cast<float>(kDemoShopPriceTint & 0xFF), 255.0f};
    digit.blocks[Idd::kBlockF] = tint.Image();
    return digit;
}

// The row layout: the price's six digits (part 10 the units, at the right),
// tinted; the sold mark over them; the other parts as specks.
fixtures::IddScene ShopRowLayoutScene()
{
    fixtures::IddScene scene{11, {}, {}}; // element 0x60501011
    const cDemoScreenRect& r = kDemoShopRowPrice;
    const float w = r.x1 - r.x0, h = r.y1 - r.y0;
    int index = 0;
    // Part 1, the root the row's slot moves, with the rest below it.
    scene.nodes.push_back(DemoQuadNode(1, index++, 0.0f, 0.0f, kPatChecker, 1.0f, 1.0f));
    for (int i = 0; i < 6; ++i) {
        const float x = w * 0.5f - kShopDigitWidth * 0.5f - 26.0f * static_cast<float>(i);
        scene.nodes.push_back(ShopTintedDigits(10u + static_cast<std::uint32_t>(i), index++, x, 0.0f, kShopDigitWidth, h));
    }
    scene.nodes.push_back(DemoQuadNode(200, index++, 0.0f, 0.0f, kPatChecker, w, h));
    for (std::uint32_t part : {100u, 101u, 201u, 300u, 301u, 302u, 303u, 304u, 310u, 311u, 312u, 500u, 600u})
        scene.nodes.push_back(DemoQuadNode(part, index++, -w, 0.0f, kPatChecker, 1.0f, 1.0f));
    DemoLinkUnderRoot(scene.nodes);
    return scene;
}

// The offer panel: the owned mark and the two choices over their
// rectangles, the icons, text anchor, page digits and the technique parts
// as specks.
fixtures::IddScene ShopOfferScene()
{
    constexpr std::uint32_t kShopOfferOwnedPart = 302;
    fixtures::IddScene scene{kDemoShopOfferElement & 0xFFFu, {}, {}};
    const cDemoScreenRect& o = kDemoShopOfferOwned;
    const cDemoScreenRect& c = kDemoShopOfferChoices;
    const float choiceW = (c.x1 - c.x0) * 0.5f, choiceH = c.y1 - c.y0, choiceY = 360.0f - (c.y0 + c.y1) * 0.5f;
    int index = 0;
    scene.nodes.push_back(DemoQuadNode(1, index++, 0.0f, 0.0f, kPatChecker, 1.0f, 1.0f));
    scene.nodes.push_back(DemoQuadNode(kShopOfferOwnedPart, index++, (o.x0 + o.x1) * 0.5f - 640.0f,
                                       360.0f - (o.y0 + o.y1) * 0.5f, kPatChecker, o.x1 - o.x0, o.y1 - o.y0));
    scene.nodes.push_back(ShopTintedDigits(51, index++, c.x0 + choiceW * 0.5f - 640.0f, choiceY, choiceW - 8.0f, choiceH));
    scene.nodes.push_back(ShopTintedDigits(50, index++, c.x1 - choiceW * 0.5f - 640.0f, choiceY, choiceW - 8.0f, choiceH));
    for (std::uint32_t part : {10u, 11u, 20u, 21u, 22u, 52u, 53u, 54u, 60u, 61u, 62u, 63u, 65u, 300u, 301u, 303u})
        scene.nodes.push_back(DemoQuadNode(part, index++, -600.0f, 0.0f, kPatChecker, 1.0f, 1.0f));
    // The text starts 15 left of the anchor.
    constexpr float kTextShift = 15.0f;
    scene.nodes.push_back(DemoQuadNode(991, index++, kDemoShopOfferTextX + kTextShift - 640.0f,
                                       360.0f - kDemoShopOfferTextY, kPatChecker, 1.0f, 1.0f));
    DemoLinkUnderRoot(scene.nodes);
    return scene;
}

} // namespace

fixtures::HtlSpec DemoOneTrackTimeline(std::uint32_t mainLayout, std::uint32_t element, int trackId)
{
    fixtures::HtlSpec s = ControlOnly(kDemoPauseScreenFrames);
    s.mainLayout = mainLayout;
    fixtures::HtlTrackSpec track;
    track.id = trackId;
    track.elementId = element;
    track.keys = {{1, 1, 0, kDemoPauseScreenFrames + 1}};
    s.tracks.push_back(track);
    return s;
}

std::vector<fixtures::DatMember> DemoShopTimelines()
{
    const fixtures::Bytes plain = fixtures::BuildHtl(ControlOnly(kDemoPauseScreenFrames));
    return {{"subscr500.htl", "htl", fixtures::BuildHtl(FrameTimeline())},
            {"subscr501.htl", "htl", fixtures::BuildHtl(ListTimeline())},
            {"subscr506.htl", "htl", fixtures::BuildHtl(OfferTimeline())},
            {"result301.htl", "htl", fixtures::BuildHtl(TallyTimeline())}};
}

std::vector<fixtures::DatMember> DemoChapterTimelines()
{
    const fixtures::Bytes plain = fixtures::BuildHtl(ControlOnly(kDemoPauseScreenFrames));
    std::vector<fixtures::DatMember> members;
    for (const char* name :
         {"chapter700", "result010", "result800", "result910", "result990", "save100"})
        members.push_back({std::string(name) + ".htl", "htl", plain});
    return members;
}

std::vector<cGameFile> DemoShopLayouts()
{
    static const fixtures::IddSpec core = DemoCoreLayoutSpec();
    fixtures::IddSpec spec;
    spec.textureBank = core.textureBank;
    spec.patterns = core.patterns;
    // Scene numbers are the ids' last three hex digits read as decimal.
    spec.scenes = {PanelScene(), MoneyScene(), ShopListScene(), ShopSpeckScene(102, {1, 2, 3}, kPatChecker)};
    fixtures::IddSpec rows;
    rows.textureBank = core.textureBank;
    rows.patterns = core.patterns;
    rows.scenes = {ShopRowLayoutScene()};
    fixtures::IddSpec offer;
    offer.textureBank = core.textureBank;
    offer.patterns = core.patterns;
    offer.scenes = {ShopOfferScene()};
    fixtures::IddSpec tally;
    tally.textureBank = core.textureBank;
    tally.patterns = core.patterns;
    tally.scenes = {TallyScene()};
    fixtures::IddSpec card;
    card.textureBank = core.textureBank;
    card.patterns = core.patterns;
    card.scenes = {ChapterCardScene()};
    return {{"data/id/jp/chapter110.idd", fixtures::WriteIdd(card).bytes},
            {"data/id/jp/subscr500.idd", fixtures::WriteIdd(spec).bytes},
            {"data/id/jp/subscr501.idd", fixtures::WriteIdd(rows).bytes},
            {"data/id/jp/subscr506.idd", fixtures::WriteIdd(offer).bytes},
            {"data/id/jp/result301.idd", fixtures::WriteIdd(tally).bytes}};
}

} // namespace demodata
