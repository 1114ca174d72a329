#pragma once
// Room 0xa50, the gallery's concept art: the viewer of the chosen art set
// with its music until the player leaves it, then back to the menu.

#include "scene/cRoom.h"

class cUiStandIn;

class cRa50 : public cRoom {
public:
    static constexpr int kRoom = 0xa50;
    static constexpr int kReturnItem = 1;
    static constexpr float kMusicStop = 60.0f;

    // Tracks 215-218 for art sets 0-3.
    static int TrackOfArtSet(int set);

    const char* ClassName() const override { return "cRa50"; }
    void BeginLoad() override;
    int IsReady() override;
    void Start() override;
    void Update() override;
    void Release() override;

    void ArtTask(int);

    cUiStandIn* viewer;
};
