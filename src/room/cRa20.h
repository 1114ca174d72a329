#pragma once
// Room 0xa20, the chapter results: the result screen with the chapter's
// award and trophy, the question whether a better record replaces the
// stored one, the unlock announcement and the automatic save; after the
// last chapter the records and ending screens, the save offer, the encore
// movie, and the title or the chapter menu on the next difficulty. A state
// machine of phases and steps run from Update.

#include "scene/BattleResults.h"
#include "scene/cRoom.h"

#include <cstdint>

class cHudScreen;
class cUiStandIn;

class cRa20 : public cRoom {
public:
    static constexpr int kRoom = 0xa20;
    static constexpr int kTokenItem = 12;
    static constexpr int kEndingChapter = 18;
    static constexpr int kSkipGuardFrames = 30;
    static constexpr std::uint32_t kSkipBits = 0x10 | 0x100;
    static constexpr std::uint32_t kAnyTrigger = 0xf0;
    static constexpr int kResultTrack = 17, kEndingTrack = 138;
    static constexpr char kEncoreMovie[] = "movie\\encore.sfd";

    enum ePhase : int {
        kChoose = 0,
        kResult = 1,
        kReplace = 2,
        kSaveMenu = 3,
        kRecords = 4,
        kEnding = 5,
        kUnlocks = 6,
        kOfferSave = 7,
        kEncore = 8,
        kLeave = 9,
    };

    // The trophy statue's object id for an award code (id1200 for codes
    // outside 4-8).
    static std::int32_t TrophyOf(int award);
    // The chapter-info layout of a chapter.
    static std::uint32_t ChapterInfoLayout(int chapter);

    const char* ClassName() const override { return "cRa20"; }
    void BeginLoad() override;
    int IsReady() override;
    void Start() override;
    void Update() override;
    void Release() override;

    std::int32_t phase = 0;
    std::int32_t step = 0;
    std::int32_t skipCount = 0;
    std::int32_t spare = 0;
    cHudScreen* resultScreen = nullptr;
    cHudScreen* recordScreen = nullptr;
    cHudScreen* saveMenuScreen = nullptr;
    cHudScreen* recordsScreen = nullptr;
    ChapterTally result{};
    std::int32_t trophyId = -1;
    std::int32_t timer = 0;
    std::int32_t showResult = 1;
    cHudScreen* endingScreen = nullptr;
    cHudScreen* unlockScreen = nullptr;
    std::int32_t isEnding = 0;
    std::int32_t nextDifficulty = 0;
    std::uint32_t movie = 0;
    std::int32_t fadeId = 0;
    cUiStandIn* confirmIcon = nullptr;
    std::int32_t progressChanged = 0;
    // A chapter result was there at BeginLoad.
    std::int32_t hasResult = 0;

private:
    void SetPhase(int next);
    void StepChoose();
    void StepResult();
    void StepReplace();
    void StepSaveMenu();
    void StepRecords();
    void StepEnding();
    void StepUnlocks();
    void StepOfferSave();
    void StepEncore();
    void StepLeave();
    // The 160-frame fade into the records (steps 10 and 11 of phases 1, 2).
    void StepEndingFade();
    void SetEndingMark();
    bool CountedDown() { return --timer <= 0; }
    bool CountedPast() { return --timer < 0; }
};
