/*
 * Runs the two demo rooms as small state machines stepped by Update. The first loads, shows and
 * closes a chapter title card, and asks for the battle room on the exit message, whatever the card
 * is doing. The second follows one verse from running to graded, waits for the battle and its
 * results to settle, then ends the chapter. Start must come before Update in both, as it resets
 * the state.
 */
#include "room/DemoGameRoom.h"

#include "hw/debug/HwDebug.h"
#include "obj/cGameObj.h"
#include "scene/BattleEntries.h"
#include "scene/BattleResults.h"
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
        // Polled once per update; the card is not shown until its data is ready.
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
        // Counting begins with the update after the one that showed the card, and the
        // kCardFrames-th such update closes it.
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
    // Closes and unloads just when a card was prepared and is not yet closed. In kCardLoad there
    // is nothing to undo, and in kCardDone it has been done already.
    if (card_ == kCardWait || card_ == kCardShown) {
        TitleCardClose();
        TitleCardUnload(0);
    }
    card_ = kCardDone;
}

void cDemoGameRoom::OnMessage(int a, int b)
{
    // Lets one exit through per Start, so repeated messages cannot request the room again.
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

void cDemoBattleRoom::Start()
{
    end_ = kNoVerse;
    verse_ = 0;
    endFrames_ = 0;
}

void cDemoBattleRoom::Update()
{
    switch (end_) {
    case kNoVerse:
        // A verse that runs as the room starts belongs to an earlier visit.
        if (VerseState() == 1 && SceneManager::IsPlaying() != 0) {
            // Kept now for the log line at the end, which then names this verse even if the
            // progress record has moved on.
            verse_ = gGameProgress.verseNumber;
            end_ = kVerseRuns;
        }
        return;
    case kVerseRuns:
        // No playing test here: the grade is noted even if it arrives while the scene is not
        // playing.
        if (VerseState() == 2)
            end_ = kVerseGraded;
        return;
    case kVerseGraded:
        // The quiet frames must be consecutive: one update with the results busy, the battle going
        // on or the scene not playing starts the count again from 0.
        if (IsBattleResultSeqIdle() == 0 || BattleIsOver() == 0 || SceneManager::IsPlaying() == 0) {
            endFrames_ = 0;
            return;
        }
        if (++endFrames_ < kEndFrames)
            return;
        // The demo's chapter is this one battle: its end grades it from the
        // verse records (and awards its bonus) before the results room reads it.
        end_ = kEnded;
        // The state is already kEnded, so later updates cannot send this request twice.
        SceneManager::RequestChapterEnd();
        {
            // Taken after the request and used for the log line alone.
            const ChapterTally tally = ChapterTallyNow();
            char line[160];
            std::snprintf(line, sizeof line,
                          "[cDemoBattleRoom] verse %d over: chapter %d ends, graded: rank %d combo %d time %d damage %d",
                          verse_, gGameProgress.chapter, tally.rank, tally.combo, tally.time, tally.damage);
            HwDebugNotice(line);
        }
        return;
    case kEnded:
        return;
    }
}
