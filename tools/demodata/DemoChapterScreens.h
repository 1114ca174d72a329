#pragma once
// The chapter menu's and the chapter results' screens of the demo.
//
// "chapter100" (the chapter menu): a control track held open; tracks 1 and 4
// the top entries of the extended and the short menu (elements 0x70100001,
// 0x70100004: under a root part 1, parts 11, 10, 12 "SHOP", "START", "SAVE"
// top to bottom, the short one without the shop), of which the menu hides
// the one it does not use; track 2 the list (element 0x70100010): its root
// part 1 fades in over kDemoChapterListFadeFrames as the list opens and out
// as it closes, its rows parts 10-16 over kDemoChapterListRow and n x
// kDemoChapterListStep below, each showing its entry's label cell; the
// list highlight 0x70100015 (parts 400, 401) off the screen. Layout
// "chapter100.idd": one label bank, white text on kDemoChapterPanelArgb.
//
// "result900" (the chapter's result): a control track whose keys 0-9 (ids
// as their indexes) hold and go on as the screen's phases ask (hook 0 at
// key 0 starts them; keys 1, 2, 5 and 9 hold), track 1 the panel
// (0x50900001) over kDemoResultPanel with the rows' captions, track 3 a
// speck the verse medals and the grade take their priority from, track 6
// the figures (0x50900006): the combo's nine digits (parts 120-128, units
// at the right), the time hh mm ss cc (140-147, left to right), the
// damage's seven (150-156) and the bonus total's six (280-285, units part
// 285 at the right), each row in its kDemoResultRows rectangle; the grade
// (0x50900025, the element the screen makes at the reward): part 10 over
// kDemoResultGrade, cells 0-5 the letters "S" "A" "B" "C" "D" "-"; the tally
// (0x50900013) and a verse medal (0x50900011) as specks off the screen.
// Layout "result900.idd": one label bank, white text on
// kDemoResultPanelArgb.

#include "demodata/DemoRooms.h"
#include "demodata/DemoShopScreens.h"
#include "fixtures/DatWriter.h"

#include <cstdint>
#include <vector>

namespace demodata {

inline constexpr std::uint32_t kDemoChapterListElement = 0x70100010u;
inline constexpr int kDemoChapterListTrack = 2, kDemoChapterListRows = 7;
inline constexpr int kDemoChapterListFadeFrames = 10;
inline constexpr cDemoScreenRect kDemoChapterListRow = {880.0f, 150.0f, 1136.0f, 190.0f};
inline constexpr float kDemoChapterListStep = 52.0f;
inline constexpr cDemoScreenRect kDemoChapterTopRow = {160.0f, 260.0f, 416.0f, 300.0f};
inline constexpr float kDemoChapterTopStep = 64.0f;
inline constexpr std::uint32_t kDemoChapterPanelArgb = 0xFF205048u;
// Row n of the list (n from 0).
constexpr cDemoScreenRect DemoChapterListRow(int n)
{
    const float dy = kDemoChapterListStep * static_cast<float>(n);
    return {kDemoChapterListRow.x0, kDemoChapterListRow.y0 + dy, kDemoChapterListRow.x1, kDemoChapterListRow.y1 + dy};
}

inline constexpr std::uint32_t kDemoResultPanelArgb = 0xFF283850u;
inline constexpr cDemoScreenRect kDemoResultPanel = {200.0f, 90.0f, 1080.0f, 630.0f};
// The figures' rows: combo, time, damage, bonus.
enum eDemoResultRow : int { kDemoResultCombo, kDemoResultTime, kDemoResultDamage, kDemoResultBonus, kDemoResultRowCount };
inline constexpr cDemoScreenRect kDemoResultRows[kDemoResultRowCount] = {{460.0f, 150.0f, 820.0f, 206.0f},
                                                                        {460.0f, 240.0f, 820.0f, 296.0f},
                                                                        {460.0f, 330.0f, 820.0f, 386.0f},
                                                                        {460.0f, 420.0f, 820.0f, 476.0f}};
inline constexpr cDemoScreenRect kDemoResultGrade = {880.0f, 190.0f, 1000.0f, 350.0f};

// The timelines of "data/hudtl.dat": "chapter100.htl", "result900.htl".
std::vector<fixtures::DatMember> DemoChapterScreenTimelines();
// "data/id/jp/chapter100.idd", "data/id/jp/result900.idd".
std::vector<cGameFile> DemoChapterScreenLayouts();

} // namespace demodata
