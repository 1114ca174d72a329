#pragma once
// The small holders the UI hooks start, step and stop beside the larger
// components: the mode words and the three state holders of the UI flow,
// and the message layout's holder with its two layouts. Other holders the
// hooks drive are components under their own names, known here as:
// RoomLayoutList (the room layout preloads), TutorialSystem (the tutorial
// prompt slots), TutorialLayout (the tutorial window), TutorialHelpHolder
// (the tutorial banner, element 0x80100200) and UiCoreElement53 (the pair
// notice, element 0x53).

#include "ui/TutorialPanel.h"
#include "ui/element/HudNoticeSlots.h"
#include "ui/element/TutorialPromptSlots.h"
#include "ui/layout/IdPreload.h"

class cHudWork;

namespace RoomLayoutList = IdPreload;
namespace TutorialSystem = TutorialPromptSlots;
namespace TutorialLayout = TutorialPanel;
namespace TutorialHelpHolder = TutorialBanner;
namespace UiCoreElement53 = PairNoticeSlot;

// Two words of the UI flow's mode, cleared at every scene reset.
namespace UiModeState {
void Startup();
void Shutdown();
void ClearWords();
int GetWord(int which);
void SetWord(int which, int value);
} // namespace UiModeState

// The UI flow's three state holders: started, stepped and ended with it;
// the second keeps one word, cleared at scene release and shut-down.
namespace UiFlowAux1 {
void Startup();
void Update();
void Shutdown();
int Frames();
} // namespace UiFlowAux1

namespace UiFlowAux2 {
void Startup();
void Update();
void Shutdown();
void ClearWord();
int GetWord();
void SetWord(int value);
} // namespace UiFlowAux2

namespace UiFlowAux3 {
void Startup();
void Update();
// The scene release ends what it holds; it starts again with the next
// update.
void End();
void Shutdown();
int IsRunning();
} // namespace UiFlowAux3

// The message layout's holder: one element, open (with a parameter), close,
// closed; and the two message layouts of kind 11 it shows from (0x500 and
// 0x534). The element comes from the source the message screens install;
// without one the holder keeps only its open word.
namespace UiMessageLayout {
constexpr int kLayoutA = 0x500, kLayoutB = 0x534;
using cElementSource = cHudWork* (*)(int parameter);
void SetElementSource(cElementSource source);
void Clear();
void Open(int parameter);
void Close();
int IsClosed();
int GetParameter();
cHudWork* Get();
void Update();
void RequestLayouts();
int AreLayoutsReady();
void ReleaseLayouts();
} // namespace UiMessageLayout
