#pragma once
// Room 0x5e0, the staff roll: by the entry value a staff-roll stage (0-3)
// or the credits movie, the end screen and the chapter's end (4); any other
// value starts nothing.

#include "scene/cRoom.h"

#include <cstdint>

class cR5e0 : public cRoom {
public:
    static constexpr int kRoom = 0x5e0;
    static constexpr int ePhaseStart = 0, ePhaseR120 = 1, ePhaseR210 = 2, ePhaseR5d0 = 3, ePhaseR5e0 = 4;
    static constexpr char kCreditsMovie[] = "movie\\staffroll.sfd";
    static constexpr int kMovieEntry = 4;
    static constexpr int kEndWait = 30;
    static constexpr float kMusicStop = 300.0f;

    const char* ClassName() const override { return "cR5e0"; }
    void BeginLoad() override;
    int IsReady() override;
    void Start() override;
    void Update() override {}
    void Release() override;

    void StageTask(int value);
    void MovieTask(int);
    static void MoviePause(int flag);
    static int MovieCanSkip();
    static void MovieStop();

    // The credits movie playing, 0 when none.
    static std::uint32_t StaffRollMovie;
};
