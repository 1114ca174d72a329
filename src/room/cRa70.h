#pragma once
// Room 0xa70, the gallery menu: on the first visit after the title the
// extra movie, then the menu screen; each code goes to its viewer room (art
// 1-4, models 5-12, sound 13, dance movie 14), any other to the title.

#include "scene/cRoom.h"

#include <cstdint>

class cUiStandIn;

class cRa70 : public cRoom {
public:
    static constexpr int kRoom = 0xa70;
    static constexpr char kExtraMovie[] = "movie\\zorvanela_omake.sfd";
    static constexpr int kMenuTrack = 214;
    static constexpr float kMenuTrackStop = 30.0f;
    static constexpr int kLeaveWait = 120;
    static constexpr int kArtRoom = 0xa50, kModelRoom = 0xa80, kSoundRoom = 0xa30, kDanceRoom = 0xa60;

    // The room and value a menu code asks for (artSet or modelSet set first).
    struct cTarget {
        int room;
        int value;
    };
    static cTarget TargetOf(int code);

    const char* ClassName() const override { return "cRa70"; }
    void BeginLoad() override;
    int IsReady() override;
    void Start() override;
    void Update() override;
    void Release() override;

    void FirstTask(int);
    void MenuTask(int);

    cUiStandIn* menu;
    std::uint32_t extraMovie;
};
