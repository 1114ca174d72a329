#pragma once
// Room 0xc00, the bonus shooting game between chapters: three scenario
// tasks (the intro with soft event 0, the game, the tally with the prize
// menu), then the chapter map of the next chapter, or the chapter menu
// after chapter 19. The game itself is the scene's shooting gallery
// (GalleryRoom over ShootingGallery); its HUD is the gallery HUD.

#include "scene/cRoom.h"

#include <cstdint>

class cHudWork;
struct cGalleryHost;

class cRc00 : public cRoom {
public:
    static constexpr int kRoom = 0xc00;
    static constexpr int kIntroFlag = 3713;
    static constexpr int kGameFlag = 3714;
    static constexpr int kTokenItem = 12;
    static constexpr int kShotsPerToken = 3;
    static constexpr int kLastChapter = 19;
    static constexpr int kWarpChapter = 17;
    static constexpr std::uint32_t kTargetHolder = 0x61002; // et1002
    static constexpr unsigned kFinishElement = 0x20;
    static constexpr unsigned kGameElement = 0x10020015;
    static constexpr int kLayoutKind = 3;
    static constexpr int kLayouts[2] = {32, 33};

    // The progress record word of flags 3712-3743 (3713 is its bit 30).
    static std::uint32_t BonusState();

    // Where the gallery makes its objects (null: none); the game's by
    // default, tests put their own.
    static const cGalleryHost* host;

    const char* ClassName() const override { return "cRc00"; }
    void BeginLoad() override;
    int IsReady() override;
    void Start() override;
    void Update() override;
    void Release() override;

    void IntroTask(int);
    void GameTask(int);
    void TallyTask(int);
    // The chapter map of the next chapter, or the chapter menu after 19.
    static void Leave();
    // The chapter after c (18 and -1 stay as they are).
    static int NextChapterNumber(int c);
    // Soft event 0's parameter hook: value 1 hands the shots to the HUD.
    static void ShotsHook(int cut, float frame, int value);

    cHudWork* screen = nullptr;
    cHudWork* finishElement = nullptr;
    cHudWork* gameElement = nullptr;

private:
    void ShowFinish(int priority);
};
