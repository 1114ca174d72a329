/*
 * Provides a fixture that registers one layout with numbered elements and swaps the cue output and
 * key glyph lookup for test functions. A test derives from cActionElements, creates an element
 * with Make, drives it, and then checks parts with Shown and sounds with CueCount. The cue log is
 * shared by the whole test program and is emptied in SetUp, so counts start from zero in each
 * test.
 */
#pragma once
// The action-button and charge elements over one layout file (kind 2,
// file 0): the main button and its children, the key prompt, the charge
// gauge with its meter and flash, the direction prompt and the burst, each
// with the parts the elements touch. Key glyphs: game button b has pattern
// 200 + b, cell b. Cues played are logged.

#include "../element/ListTestSupport.h"

#include "ui/hud/HudCueLog.h"

#include <algorithm>
#include <vector>

namespace action_test {

using list_test::Numbered;

// A static inside an inline function is one single object even when several test files include
// this header.
inline std::vector<int>& Cues()
{
    static std::vector<int> cues;
    return cues;
}
inline void LogCue(int cue)
{
    Cues().push_back(cue);
}
inline int CueCount(int cue)
{
    return static_cast<int>(std::count(Cues().begin(), Cues().end(), cue));
}
// The cell wraps after eight: action 10 gives pattern 210 and cell 2. The second argument is
// ignored and the lookup always succeeds.
inline int KeyGlyph(int action, int, cHudKeyGlyph* out)
{
    out->pattern = 200 + action;
    out->cell = action % 8;
    out->widthClass = 1;
    return 1;
}

// Both ends are included, so With({1, 2}, 10, 12) gives 1, 2, 10, 11, 12. The list is taken by
// value, which leaves the caller's own untouched, and first > last adds nothing.
inline std::vector<int> With(std::vector<int> v, int first, int last)
{
    for (int i = first; i <= last; ++i)
        v.push_back(i);
    return v;
}

class cActionElements : public list_test::cListElements {
protected:
    void SetUp() override
    {
        cListElements::SetUp();
        // Comes after the base SetUp, so no test creator is left in place when Make asks the
        // manager for an element.
        HudWorkFactory::SetTestCreator(nullptr);
        Cues().clear();
        SetHudCueWatcher(LogCue);
        SetHudKeyGlyphLookup(KeyGlyph);
        HudInputDevice = 1;
        const std::vector<int> button =
            With({1, 2, 3, 100, 101, 102, 200, 300, 301}, 10, 32);
        const std::vector<int> keyPrompt = With({1, 24, 25, 26, 29, 35, 36, 100, 102, 110, 120, 200, 201, 500, 600},
                                                30, 33);
        // The inner call adds 10 to 17 and the outer one 800 to 807.
        const std::vector<int> meter = With(With({1, 2, 100, 120, 121, 201, 202, 203, 900, 901}, 10, 17), 800, 807);
        // Each entry pairs an element number with the part numbers it has. A part that a test
        // wants to look at has to be listed here.
        ASSERT_EQ(RegisterFor(0x20000100u,
                              {Numbered(100, button), Numbered(103, keyPrompt), Numbered(105, {1}),
                               Numbered(107, {1, 3, 10}), Numbered(110, {1, 901, 902, 903, 905, 907, 910, 911, 912}),
                               Numbered(121, {1, 900, 901}), Numbered(19, {1, 100, 900, 901}),
                               Numbered(20, With({20, 82, 100, 300}, 1, 11)), Numbered(109, meter),
                               Numbered(111, {1}),
                               Numbered(120, {1, 14, 24, 25, 26, 100, 110, 120, 130, 140, 150, 160, 170, 400}),
                               Numbered(112, {1, 100}),
                               Numbered(101, {1, 10, 12, 13, 14, 15, 20, 21, 22, 100, 101, 301, 302, 400, 401, 500}),
                               Numbered(102, {1, 14, 24, 25, 26, 111, 112, 113, 114, 115}),
                               Numbered(104, {1, 10, 11, 12, 14, 24, 25, 26, 27, 100, 110, 111, 112}),
                               Numbered(108, {1, 14, 24, 26, 100, 101, 102, 200}),
                               Numbered(115, {1, 2, 24, 25, 26, 104, 105, 600}),
                               Numbered(113, {1, 10, 11, 12, 14, 15, 24, 100, 301, 302, 410}),
                               Numbered(18, With({1, 10, 900}, 101, 108))}),
                  1);
    }
    void TearDown() override
    {
        // The hooks and the input device are global, so they are put back here, before the base
        // fixture is taken down.
        SetHudCueWatcher(nullptr);
        SetHudKeyGlyphLookup(nullptr);
        HudInputDevice = 0;
        cListElements::TearDown();
    }
    // Gives null both when nothing was created and when the created element is not a T, so a test
    // should assert the result before using it.
    template <typename T>
    static T* Make(std::uint32_t id)
    {
        return dynamic_cast<T*>(HudWorkManager::Create(id, 64, 0));
    }
    static bool Shown(cHudWork* w, int part) { return w->IsPartVisible(part) != 0; }
};

} // namespace action_test
