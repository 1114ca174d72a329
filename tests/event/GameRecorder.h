/*
 * Stands in for the game behind the event units: most commands become lines in a text log, and
 * most queries are answered from public fields that a test sets beforehand. A few setters write
 * those same fields, so a later query sees what a unit set: the shown message, the clip planes,
 * the piece alphas. The player's switch words and the pacer flag are stored without a log line and
 * are read straight from the fields. The fixture at the end registers the recorder for the length
 * of one test.
 */
#pragma once
// Recording game services for the event tests: every call a line of text;
// the prompt words, the shown messages, the menu trigger bits, the clip
// planes and the piece alphas set by the test.

#include "UnitFixture.h"

#include "event/units/EventGameServices.h"

#include <map>

namespace unittest {

class cRecordingGame : public EventGameServices {
public:
    cRecordingUnits log; // Log, Count, Last, Has, Clear
    // One counter serves presses, mashes and inputs alike: a press followed by a mash gets slots 0
    // and 1. A refused start uses up no slot.
    int nextSlot = 0;
    // While this is not 0 every prompt start is refused with -1, though the attempt is still
    // logged.
    int busy = 0;
    // Read with [], so a slot the test never set answers 0: neither succeeded nor failed, and no
    // presses.
    std::map<int, int> succeeded, failed, pressed; // by manager slot
    int showing = -1;
    int messageBase = 1000;
    std::uint32_t trigger = 0;
    float nearPlane = 1.0f, farPlane = 1000.0f;
    int hasCamera = 1;
    std::map<std::pair<int, int>, float> alpha;
    // Stays at -1 until the pacer is set, which tells "never called" from a call with 0.
    int pacer = -1;
    int choice = -1;
    // All words begin at 1, so a test can see a unit write 0. The index is the word number.
    int words[5] = {1, 1, 1, 1, 1};

    int StartPress(int button) override
    {
        log.Log("press %d", button);
        return busy ? -1 : nextSlot++;
    }
    int StartMash(int frames, int presses, int button) override
    {
        log.Log("mash %d %d %d", frames, presses, button);
        return busy ? -1 : nextSlot++;
    }
    int StartInput(int frames, int button, int direction) override
    {
        log.Log("input %d %d %d", frames, button, direction);
        return busy ? -1 : nextSlot++;
    }
    int IsPromptSucceeded(int, int slot) override { return succeeded[slot]; }
    int IsPromptFailed(int, int slot) override { return failed[slot]; }
    int GetMashSlotWord(int slot) override { return pressed[slot]; }
    void ResetPrompts() override { log.Log("reset prompts"); }

    void PlayMessage(int id) override
    {
        log.Log("message %d", id);
        // The id 0x7fffffff takes the message off the screen instead of showing one; the call is
        // logged like any other.
        showing = id == 0x7fffffff ? -1 : id;
    }
    int IsMessageShowing(int id) override { return showing == id; }
    int RoomMessageBase(int) override { return messageBase; }
    void BindEventText(const void*, std::size_t, int number) override { log.Log("bind text %d", number); }
    void BindRoomEventText(int room, int number) override { log.Log("bind room text %x %d", room, number); }
    void SetSubtitleClock(int cut, float frame) override { log.Log("clock %d %g", cut, frame); }
    void ReleaseSubtitles() override { log.Log("release text"); }

    void SetBarrier(int on, int n, int flags, std::uint32_t owner) override
    {
        log.Log("barrier %d %d %d %x", on, n, flags, owner);
    }
    // The owner is made from the room number, so a barrier line shows which room was asked for:
    // room 0x12 gives f012.
    std::uint32_t BankOwnerOfRoom(int room) override { return 0xf000u + static_cast<std::uint32_t>(room); }
    void SetRoomCollisionParam(int value, int key, int room) override
    {
        log.Log("collision %d %d %x", value, key, room);
    }
    void BattleBegin() override { log.Log("battle begin"); }
    void SetEnemySet(int group, int enable) override { log.Log("enemy set %d %d", group, enable); }
    void SetRoomObjectDisplayParam(int value, int key, int room) override
    {
        log.Log("display %d %d %x", value, key, room);
    }
    void PlayEvent(int kind, int number, int second) override { log.Log("play %d %x %d", kind, number, second); }
    void PreloadEvent(int kind, int number) override { log.Log("preload %d %x", kind, number); }
    void CameraTrackSetEnable(int track) override { log.Log("track %d 1", track); }
    void CameraTrackSetDisable(int track) override { log.Log("track %d 0", track); }
    void HudSetShown(int shown) override { log.Log("hud %d", shown); }
    void BattleResultSeqSetFlag4() override { log.Log("result flag 4"); }
    void PlayBgmTrack159() override { log.Log("bgm 159"); }
    std::uint32_t GetMenuTriggerBits() override { return trigger; }
    void SetResultValue(int value) override { log.Log("result %d", value); }
    void TakeChoice(cGameObj*) override { log.Log("take choice"); }
    int GetChoiceValue(cGameObj*) override { return choice; }
    void SetPlayerSwitch(cGameObj*, int word, int value) override
    {
        // Numbers outside the five words are ignored, so they cannot write past the array.
        if (word >= 0 && word < 5)
            words[word] = value;
    }
    void StartRoomIntro() override { log.Log("intro start"); }
    void FinishRoomIntro() override { log.Log("intro finish"); }
    // Both planes are written even when hasCamera is 0, so the caller must pass two valid pointers
    // and judge by the return value.
    int GetClipPlanes(float* n, float* f) override
    {
        *n = nearPlane;
        *f = farPlane;
        return hasCamera;
    }
    void SetClipPlanes(float n, float f) override
    {
        nearPlane = n;
        farPlane = f;
    }
    void SetFramePacerResync(int on) override { pacer = on; }
    void SetGateState(cGameObj*, int mode) override { log.Log("gate %d", mode); }
    void SetEnemyBaseScale(cGameObj*, float s) override { log.Log("base scale %g", s); }
    float GetPieceAlpha(int objectId, int key) override
    {
        // Looked up with find, so that asking for an unknown piece adds no entry; the answer is
        // then -1.
        const auto it = alpha.find({objectId, key});
        return it != alpha.end() ? it->second : -1.0f;
    }
    void SetPieceAlpha(float a, int objectId, int key) override
    {
        log.Log("alpha %g %d %d", a, objectId, key);
        alpha[{objectId, key}] = a;
    }
};

// The unit tests with recording game services.
class GameUnitTest : public UnitTest {
protected:
    cRecordingGame game;
    void SetUp() override
    {
        UnitTest::SetUp();
        // Registered after the base class has been set up. The services are held by address, so
        // the recorder must stay where it is while registered.
        SetEventGameServices(&game);
    }
    void TearDown() override
    {
        // The base class is taken down first, so calls made meanwhile still reach the recorder.
        // The registration is dropped before the recorder dies with the fixture.
        UnitTest::TearDown();
        SetEventGameServices(nullptr);
    }
};

} // namespace unittest
