#pragma once
// The HUD's message window (element 0x302) as the save data opens it: a
// notice, or a question with two choices. Stand-in until the UI elements
// exist: nothing is drawn; each window opened is recorded (and logged), a
// notice closes at once and a question is answered "no" (state 2) unless a
// test sets another answer.

#include <cstdint>
#include <vector>

class cHudWork;

namespace HudSystem {

constexpr unsigned kMessageWindowId = 0x302;

// Opens the window with the message in notice style when none is held;
// the held window.
cHudWork* OpenNoticeWindow(std::uint32_t messageId, int priority, int layer);
// Opens the window once; flagC 1 asks a question.
cHudWork* OpenMessageWindow(std::uint32_t messageId, int priority, int flagA, int frameChoice, int layer, int flagC);
int IsMessageWindowOpen();
// Raises the held window's two choice-enable bytes.
void EnableMessageWindowChoice();
// 0 open, 1 the first choice, other values the second choice or closed; 3
// when none is held.
int GetMessageWindowState2();
void CloseMessageWindow2();
// 1 while the HUD system exists.
int IsRunning();

} // namespace HudSystem

// The stand-in's record and answers (tests).
struct HudMessageWindowCall {
    std::uint32_t messageId = 0;
    bool question = false;
};
std::vector<HudMessageWindowCall> HudMessageWindowCalls();
void HudClearMessageWindowCalls();
// The state a held window reports (2 unless set; 0 keeps it open).
void HudSetMessageWindowAnswer(int state);
// How many times the held window's choices were enabled.
int HudMessageWindowChoiceEnables();
void HudSetRunning(bool running);
