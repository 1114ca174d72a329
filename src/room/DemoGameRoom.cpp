#include "room/DemoGameRoom.h"

#include "hw/debug/HwDebug.h"
#include "obj/cGameObj.h"
#include "scene/SceneManager.h"
#include "state/GameProgress.h"
#include "ui/TitleCard.h"

#include <cstdio>

void cDemoGameRoom::Start()
{
    asked_ = 0;
    card_ = kCardLoad;
    cardFrames_ = 0;
}

void cDemoGameRoom::Update()
{
    switch (card_) {
    case kCardLoad:
        TitleCardPrepare(-1, 0);
        card_ = kCardWait;
        return;
    case kCardWait: {
        if (TitleCardIsReady() == 0)
            return;
        TitleCardShowTitle(-1);
        char line[96];
        std::snprintf(line, sizeof line, "[cDemoGameRoom] chapter %d card %s", gGameProgress.chapter,
                      TitleCard::Title() != nullptr ? "shown" : "not created");
        HwDebugNotice(line);
        card_ = kCardShown;
        return;
    }
    case kCardShown:
        if (++cardFrames_ < kCardFrames)
            return;
        TitleCardClose();
        TitleCardUnload(0);
        HwDebugNotice("[cDemoGameRoom] chapter card closed");
        card_ = kCardDone;
        return;
    case kCardDone:
        return;
    }
}

void cDemoGameRoom::Release()
{
    if (card_ == kCardWait || card_ == kCardShown) {
        TitleCardClose();
        TitleCardUnload(0);
    }
    card_ = kCardDone;
}

void cDemoGameRoom::OnMessage(int a, int b)
{
    if (a != kDemoGameRoomExit || asked_ != 0)
        return;
    asked_ = 1;
    cGameObj* player = SceneManager::GetPlayerObject();
    const D3DXVECTOR4 p = player != nullptr ? player->Position() : D3DXVECTOR4{};
    char line[160];
    std::snprintf(line, sizeof line, "[cDemoGameRoom] exit %d (marker %d) to area R%03x: player at %.3f %.3f %.3f", a,
                  b, kDemoBattleRoom, p.x, p.y, p.z);
    HwDebugNotice(line);
    SceneManager::RequestRoom(kDemoBattleRoom, 0, -1);
}
