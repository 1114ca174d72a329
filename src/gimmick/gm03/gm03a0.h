#pragma once
// A room object whose motion a script starts once (gm03a0-gm03a3,
// gm03a5-gm03a7): action 1 plays its pack's first motion and leaves it at
// the last frame. Commands (its SetSwitch): 0 plays (unless playing), 1
// and 2 show and hide it, 10 and 11 play cues 1 and 2 of its own bank.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cRoomObj.h"

#include <cstdint>

class gm03a0 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x503a0;
    enum eAction : std::int32_t { kIdle, kPlay, kActionCount };
    enum eStep : std::int32_t { kStepStart, kStepWait, kStepRun, kStepEnd };

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override {}
    // The numbered command of scripts and event data (which send it as the
    // switch value).
    void OnEventCommand(int command);
    void SetSwitch(int command) override { OnEventCommand(command); }

    void PlayCue1();
    // Cue 1, faded from level 1 to 0 over the frames.
    void PlayCue1Fading(float frames);
    void PlayCue2();
    void StartPlay();
    void ForcePlay() { SetAction(kModeNormal, kPlay, 0, 0); }

    void ExecIdle();
    void ExecPlay();

    std::int32_t counter = 0;
};
