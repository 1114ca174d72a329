#pragma once
// The pause menu's timelines for the demo's screen pack: the tab bar
// ("subscr080": a control track and track 3 with the bar, element
// kDemoPauseTabBarElement) and the page screens of its four tabs, each a
// control track that plays for as long as the menu is open (of the pages'
// layouts only the weapon set page's slots are in the demo: the others
// show nothing of their own); the tab
// bar's layouts ("subscrb01.idd", the bar: parts 10-13 the tabs' places,
// the centres of kDemoPauseTabRects; "subscrb00.idd", the tab: its part 1
// the label picture, cell i tab i's kDemoPauseTabLabels, white text on a
// dark panel); and the filter set that dims the scene under the open menu.

#include "demodata/DemoRooms.h"
#include "demodata/DemoShopScreens.h"
#include "fixtures/DatWriter.h"
#include "fixtures/IddWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace demodata {

inline constexpr int kDemoPauseScreenFrames = 1000000;
inline constexpr std::uint32_t kDemoPauseTabBarElement = 0x60B01001u;
inline constexpr int kDemoPauseTabs = 4, kDemoPauseTabWidth = 256, kDemoPauseTabHeight = 56;
inline constexpr const char* kDemoPauseTabLabels[kDemoPauseTabs] = {"EQUIPMENT", "ITEMS", "COLLECTION", "RETURN"};
// 1280 x 720, top left origin.
inline constexpr cDemoScreenRect kDemoPauseTabRects[kDemoPauseTabs] = {{52.0f, 52.0f, 308.0f, 108.0f},
                                                                        {356.0f, 52.0f, 612.0f, 108.0f},
                                                                        {668.0f, 52.0f, 924.0f, 108.0f},
                                                                        {972.0f, 52.0f, 1228.0f, 108.0f}};

// The equipment tab's weapon slots (element kDemoPauseSlotsElement on
// subscr085's track 4, layout "subscrb11.idd"): parts 10, 11, 20, 21 (set 0
// hand and foot, set 1 hand and foot) over kDemoPauseSlotRects, each
// showing its weapon's icon cell: a light orange tile with the cell's
// number (kDemoPauseIconSize texels a side, drawn at half that).
inline constexpr std::uint32_t kDemoPauseSlotsElement = 0x60B11004u;
inline constexpr int kDemoPauseSlots = 4, kDemoPauseIconCells = 16, kDemoPauseIconSize = 128;
inline constexpr int kDemoPauseSlotParts[kDemoPauseSlots] = {10, 11, 20, 21};
inline constexpr std::uint32_t kDemoPauseIconArgb = 0xFFE08830u;
inline constexpr cDemoScreenRect kDemoPauseSlotRects[kDemoPauseSlots] = {{136.0f, 216.0f, 200.0f, 280.0f},
                                                                          {256.0f, 216.0f, 320.0f, 280.0f},
                                                                          {136.0f, 346.0f, 200.0f, 410.0f},
                                                                          {256.0f, 346.0f, 320.0f, 410.0f}};

std::vector<fixtures::DatMember> DemoPauseTimelines();
std::vector<cGameFile> DemoPauseLayouts();

// The core filter bank ("menu.fls" of "core.dat"): set 19, the open menus'
// background, is the default look with the colour filter at
// kDemoPauseDimming of its brightness.
inline constexpr std::uint32_t kDemoPauseFilterSet = 19;
inline constexpr float kDemoPauseDimming = 0.45f;
std::vector<fixtures::DatMember> DemoPauseFilterMembers();

// A picture (".dds") of labels side by side, each width x height texels of
// white text (textPixels high) on the panel colour; an empty label is the
// panel alone. A cell a part takes with its size applied is drawn at half
// its texels. The bank: that picture alone.
fixtures::Bytes DemoLabelTexture(const std::vector<std::string>& labels, int width, int height, int textPixels,
                                 std::uint32_t panelArgb);
fixtures::Bytes DemoLabelBank(const std::vector<std::string>& labels, int width, int height, int textPixels,
                              std::uint32_t panelArgb);
// A pattern over such a picture (texture `texture` of its bank) of `total`
// labels (-1: count): cell i the label first + i, the middle `shown` of its
// width.
fixtures::IddPattern DemoLabelPattern(std::uint16_t id, int count, int first = 0, int total = -1, float shown = 1.0f,
                                      int texture = 0);

} // namespace demodata
