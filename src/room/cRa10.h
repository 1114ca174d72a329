#pragma once
// Room 0xa10, the chapter menu: the menu screen over two backdrop objects;
// each choice runs an action (start the chapter, the shop, save, choose the
// difficulty, a chapter or a costume, the in-game menu, two panels, quit to
// the title) as a small state machine from Update, then the menu again.

#include "scene/cRoom.h"

#include <cstdint>

class cHudScreen;
class cHudWork;

class cRa10 : public cRoom {
public:
    static constexpr int kRoom = 0xa10;
    static constexpr int kMenuLayer = 62;
    static constexpr int kMusicTrack = 16;
    static constexpr int kLastChapter = 19;
    static constexpr int kLockedDifficulty = 2;
    static constexpr int kSkipValue = 30;
    static constexpr int kSaveHoldMax = 115;
    static constexpr int kFrameCountCap = 60;
    static constexpr std::uint32_t kBackdropA = 0x61000, kBackdropB = 0x61001; // et1000, et1001
    static constexpr std::uint32_t kQuitMessage = 0x2a100004;

    enum eAction : int {
        kMenu = 0,
        kStartChapter = 1,
        kShop = 2,
        kSave = 3,
        kChapterSelect = 4,
        kCostume = 5,
        kDifficulty = 6,
        kInGameMenu = 7,
        kPanel = 8,
        kRecords = 9,
        kQuit = 10,
    };
    // The action of a menu code 0-9; -1 for any other.
    static int ActionOfChoice(int code);

    const char* ClassName() const override { return "cRa10"; }
    void BeginLoad() override;
    int IsReady() override;
    void Start() override;
    void Update() override;
    void Release() override;

    std::int32_t action = 0;
    std::int32_t step = 0;
    std::int32_t chapter = 0;
    cHudScreen* menuScreen = nullptr;
    cHudWork* panel = nullptr;
    cHudScreen* difficultyScreen = nullptr;
    cHudScreen* costumeScreen = nullptr;
    cHudScreen* recordsScreen = nullptr;
    std::int32_t timer = 0;
    std::int32_t bannerChapter = -1;
    std::int32_t frameCount = 0;
    std::int32_t fadeId = 0;

private:
    void SetAction(int next);
    void StepMenu();
    void StepStart(int kind);
    void StepSave();
    void StepChapterSelect();
    void StepCostume();
    void StepDifficulty();
    void StepInGameMenu();
    void StepPanel();
    void StepRecords();
    void StepQuit();
    // The fade in that ends a sub-screen's opening: the held fade removed.
    void EndHeldFade(int frames);
    // A screen's opening: the held black, the previous one removed.
    void HoldBlack();
    // A screen's close over black (from closeStep on), then the fade in:
    // true on the frame it is done.
    bool ClosedOverBlack(int closeStep);
    // A countdown step: the timer decremented; true once it reached 0.
    bool CountedDown() { return --timer <= 0; }
    bool CountedPast() { return --timer < 0; }
};
