#pragma once
// The demo's own room (not one of the game's): a single-room area whose
// exit 1 leads to the demo's battle room. The exit task puts the player at
// the exit's marker and messages the area's script, which then asks for the
// battle room once a visit. As the room starts it shows the current
// chapter's title card for kCardFrames.
//
// The demo's battle room (cDemoBattleRoom) is the chapter's last fight: once
// a verse begun in it has been graded, its result sequence has played out
// and no battle runs, the chapter ends (the results room). A visit without
// a verse (the developer battles) never ends the chapter.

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

class cDemoBattleRoom : public cRoom {
public:
    const char* ClassName() const override { return "cDemoBattleRoom"; }
    // Frames from the battle's end to the chapter end.
    static constexpr int kEndFrames = 300;

    void Start() override;
    void Update() override;
    void Release() override {}

private:
    enum eEnd { kNoVerse, kVerseRuns, kVerseGraded, kEnded };
    eEnd end_ = kNoVerse;
    int verse_ = 0;
    int endFrames_ = 0;
};
