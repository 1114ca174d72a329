#pragma once
// Room 0x000, the title: the opening movie at the first title of a run, the
// title menu with its press-start phase, the attract loop that alternates
// movies 4 and 3 while the title stands idle, and one handler per menu
// choice, which either hands the game to a new scene or returns to the title.

#include "scene/cRoom.h"

#include <cstdint>

class cObj;
class cHudWork;
class cUiStandIn;
class cHudScreen;
class cMessPlayerHud;

// Set by every title's Start; outlives the room (0 at program start).
extern std::int32_t TitleVisited;

class cR000 : public cRoom {
public:
    enum eMode : std::int32_t { kModeAttract = 0, kModeEntry = 1, kModeStart = 2, kModeLoop = 3, kModeChoice = 4 };
    static constexpr int kOpeningItem = 5;
    static constexpr int kSecondItem = 6;
    static constexpr int kOpeningMovie = 3;
    static constexpr int kSecondMovie = 4;
    static constexpr int kIdleFrames = 900;
    static constexpr int kStartWaitFrames = 870;
    static constexpr std::uint32_t kGroundObject = 0x61000;
    static constexpr std::uint32_t kTrailObject = 0x61001;

    const char* ClassName() const override { return "cR000"; }
    void BeginLoad() override;
    int IsReady() override;
    void Start() override;
    void Update() override;
    void Release() override;

    std::int32_t mode;
    std::int32_t item;
    std::int32_t step;
    std::uint32_t movie;
    std::int32_t fadeId;
    std::int32_t counter;
    std::int32_t choice;
    std::int32_t nextAttractItem;
    cHudWork* rankingWork;
    cUiStandIn* difficultyScreen;
    cUiStandIn* startVariantScreen;
    cHudWork* creditsWork;
    std::int32_t achievementIndex;
    cHudScreen* achievementList;
    cHudScreen* achievementDetail;
    cMessPlayerHud* achievementText;
    float textAlpha;
    cObj* groundObject;
    std::int32_t loadFadeId;

private:
    void Idle(int);
    void CreateTitleObjects();
    void StartFade(std::uint32_t from, std::uint32_t to, int frames);
    void SetMode(int newMode);
    void BackToTitle();
    void TitleLoop();
    void AttractOpening();
    void AttractSecond();
    void ChoiceNewGame();
    void ChoiceLoad();
    void ChoiceContinue();
    void ChoiceOptions();
    void ChoiceRanking();
    void ChoiceExtras();
    void ChoiceAchievements();
    void ChoiceStaffRoll();
};
