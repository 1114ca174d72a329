#pragma once
// The title's layouts for the demo, "title200.idd" (quads of the core
// layout's checker, no baked text): the attract picture (scene 100: the
// picture, part 1, over kDemoTitlePictureRect; the prompt's place, part
// 10; the start glyph, its label and their anchor, parts 11-13), the prompt
// (102, part 10), the logo (2, parts 11-13), the main menu panel
// (15: each item's highlight, parts 201-206, fades in over
// kDemoTitleHighlightFrames when played and out when played backwards; the
// panel's other parts as specks), its two sub-menus (17, 18) and the staff
// roll (30: a band over kDemoStaffRollRect fading in, holding and fading out
// over kDemoStaffRollFrames).
// The start-up logo's layout, "title300.idd" (scene 0: part 1, the root
// the logo screen shows and hides; part 10, the logo, the word "ZORVANE"
// over kDemoTitleLogoRect, one pattern of the word for each logo type,
// 460-464), and the logo screen's timeline "title900" (held until the boot
// closes it).
// The title settings file ("demo-title-settings.txt") starts the program
// at the title.

#include "demodata/DemoRooms.h"
#include "demodata/DemoShopScreens.h"
#include "fixtures/DatWriter.h"

#include <vector>

namespace demodata {

inline constexpr char kTitleSettingsName[] = "demo-title-settings.txt";
// 1280 x 720, top left origin.
inline constexpr cDemoScreenRect kDemoTitlePictureRect = {240.0f, 160.0f, 1040.0f, 460.0f};
// Main menu item n's highlight: this rectangle moved down n row steps.
inline constexpr cDemoScreenRect kDemoTitleItemRect = {440.0f, 200.0f, 840.0f, 248.0f};
inline constexpr float kDemoTitleRowStep = 64.0f;
inline constexpr int kDemoTitleHighlightFrames = 10;
inline constexpr cDemoScreenRect kDemoTitleLogoRect = {320.0f, 232.0f, 960.0f, 392.0f};
inline constexpr cDemoScreenRect kDemoStaffRollRect = {240.0f, 620.0f, 1040.0f, 700.0f};
inline constexpr int kDemoStaffRollFrames = 90;

std::vector<cGameFile> DemoTitleFiles();
// Members of "hudtl.dat".
std::vector<fixtures::DatMember> DemoTitleTimelines();

} // namespace demodata
