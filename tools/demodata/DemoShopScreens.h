#pragma once
// The shop's screens and the battle tally for the demo's screen pack: the
// timelines "subscr500" (the frame: a control track and track 1 with the
// frame's panel, element 0x60500001), "subscr501" (track 1 the entry list)
// and "subscr506" (track 1 the offer panel)
// and "result301" (the tally, a control track whose key holds at
// kDemoTallyFrames, where the tally ends, and the tally's track 2 with its
// panel, element 0x50301001: a checker quad over kDemoTallyPanel in
// "result301.idd"); and
// the layout "subscr500.idd" with the panel: a checker quad over the
// screen rectangle kDemoShopPanel and the fade part 2; the money
// display's scene (0x60500005): eight digit quads (parts 201-208, units
// first, right to left) over kDemoShopMoney; the entry list's frame
// (scene 10: slot parts 1-7, the thumb 32) and source (scene 102); and
// "subscr501.idd" with the row layout (scene 11: part 1 the root that
// follows the row's slot); "subscr506.idd" with the offer panel.

#include "demodata/DemoRooms.h"
#include "fixtures/DatWriter.h"
#include "fixtures/HtlWriter.h"

#include <vector>

namespace demodata {

inline constexpr std::uint32_t kDemoShopPanelElement = 0x60500001u;
// The panel's screen rectangle (1280 x 720, top left origin).
struct cDemoScreenRect {
    float x0, y0, x1, y1;
};
inline constexpr cDemoScreenRect kDemoShopPanel = {120.0f, 160.0f, 480.0f, 560.0f};
inline constexpr cDemoScreenRect kDemoShopMoney = {900.0f, 60.0f, 1112.0f, 100.0f};
inline constexpr int kDemoTallyFrames = 240;
inline constexpr int kDemoTallyTrack = 2;
inline constexpr std::uint32_t kDemoTallyElement = 0x50301001u;
inline constexpr cDemoScreenRect kDemoTallyPanel = {340.0f, 140.0f, 940.0f, 580.0f};
// The entry list (element 0x60500010 on subscr501's track 1): its first
// visible row's price digits (parts 10-15 of the row layout 0x60501011,
// tinted kDemoShopPriceTint) over kDemoShopRowPrice; row n lies n x
// kDemoShopRowStep below. An owned entry shows its sold mark (part 200, the
// checker) over the same rectangle in place of the digits.
inline constexpr cDemoScreenRect kDemoShopRowPrice = {820.0f, 202.0f, 976.0f, 238.0f};
inline constexpr float kDemoShopRowStep = 56.0f;
inline constexpr std::uint32_t kDemoShopPriceTint = 0xFF30FFu;

// The offer panel (element 0x60506001 on subscr506's track 1, layout
// "subscr506.idd"): an owned entry's mark (part 302, the checker) over
// kDemoShopOfferOwned; the two choices (parts 51 and 50, left and right,
// digits tinted kDemoShopPriceTint) over kDemoShopOfferChoices; the other
// parts as specks.
inline constexpr std::uint32_t kDemoShopOfferElement = 0x60506001u;
inline constexpr cDemoScreenRect kDemoShopOfferOwned = {540.0f, 420.0f, 760.0f, 480.0f};
inline constexpr cDemoScreenRect kDemoShopOfferChoices = {540.0f, 500.0f, 760.0f, 540.0f};
// The offer's description starts at its text anchor (part 991): the top
// left of kDemoShopOfferText, below the other panels.
inline constexpr cDemoScreenRect kDemoShopOfferText = {40.0f, 560.0f, 1240.0f, 712.0f};
inline constexpr float kDemoShopOfferTextX = 60.0f, kDemoShopOfferTextY = 600.0f;

// A screen whose track (1 unless given) holds one element over the whole
// timeline, with the main layout named.
fixtures::HtlSpec DemoOneTrackTimeline(std::uint32_t mainLayout, std::uint32_t element, int trackId = 1);
std::vector<fixtures::DatMember> DemoShopTimelines();
// The chapter menu room's and the results room's other screens: one
// control track each ("chapter700", "result010", "result800", "result910",
// "result990", "save100"), held open until the room ends them (the chapter
// menu and the result are DemoChapterScreens', the difficulty screen
// DemoDifficultyScreen's).
std::vector<fixtures::DatMember> DemoChapterTimelines();
// Chapters 0-4's title card (element 0x70110000: scene 0 of
// "chapter110.idd"), a checker band over kDemoChapterCardPanel, above the
// room's player and floor.
inline constexpr std::uint32_t kDemoChapterCardElement = 0x70110000u;
inline constexpr cDemoScreenRect kDemoChapterCardPanel = {560.0f, 12.0f, 1240.0f, 68.0f};
std::vector<cGameFile> DemoShopLayouts();

} // namespace demodata
