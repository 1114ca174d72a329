#pragma once
// The demo's own room (not one of the game's): a single-room area whose
// exit 1 leads to the demo's battle room. The exit task puts the player at
// the exit's marker and messages the area's script, which then asks for the
// battle room once a visit. As the room starts it shows the current
// chapter's title card for kCardFrames.

#include "scene/cRoom.h"

inline constexpr int kDemoGameRoom = 0x1f8;
inline constexpr int kDemoGameRoomExit = 1;
inline constexpr int kDemoBattleRoom = 0x190;

class cDemoGameRoom : public cRoom {
public:
    const char* ClassName() const override { return "cDemoGameRoom"; }
    static constexpr int kCardFrames = 150;

    void Start() override;
    void Update() override;
    void Release() override;
    // a: the exit's id, b: its target marker.
    void OnMessage(int a, int b) override;

private:
    enum eCard { kCardLoad, kCardWait, kCardShown, kCardDone };
    int asked_ = 0;
    eCard card_ = kCardLoad;
    int cardFrames_ = 0;
};
