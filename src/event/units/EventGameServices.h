#pragma once
// What the button prompt, message, function, miscellaneous, control and
// background piece units ask of the rest of the game: the button-mash
// manager, the text players, battles and room parameters, camera tracks,
// the HUD, the room intro, the camera's clip planes, the frame pacer and
// the background pieces. The defaults call those services; what belongs to
// content classes (the player's words, the choice prop es0027, the
// capture props) the game installs over them (src/app): without it they do
// nothing. Tests and the benchmark install their own.

#include <cstdint>

class cGameObj;

class EventGameServices {
public:
    virtual ~EventGameServices() = default;

    // ---- button prompts (prompt kind 0 press, 1 mash, 2 bound input)
    virtual int StartPress(int button);
    virtual int StartMash(int frames, int presses, int button);
    virtual int StartInput(int frames, int button, int direction);
    virtual int IsPromptSucceeded(int kind, int slot);
    virtual int IsPromptFailed(int kind, int slot);
    virtual int GetMashSlotWord(int slot);
    virtual void ResetPrompts();

    // ---- messages and subtitles
    virtual void PlayMessage(int id);
    virtual int IsMessageShowing(int id);
    virtual int RoomMessageBase(int room);
    virtual void BindEventText(const void* data, std::size_t size, int number);
    virtual void BindRoomEventText(int room, int number);
    virtual void SetSubtitleClock(int cut, float frame);
    virtual void ReleaseSubtitles();

    // ---- function records
    virtual void SetBarrier(int on, int n, int flags, std::uint32_t owner);
    // The effect bank owner of the room; 0x7fffffff when it has none.
    virtual std::uint32_t BankOwnerOfRoom(int room);
    virtual void SetRoomCollisionParam(int value, int key, int room);
    virtual void BattleBegin();
    virtual void SetEnemySet(int group, int enable);
    virtual void SetRoomObjectDisplayParam(int value, int key, int room);
    virtual void PlayEvent(int kind, int number, int second);
    virtual void PreloadEvent(int kind, int number);
    virtual void CameraTrackSetEnable(int track);
    virtual void CameraTrackSetDisable(int track);
    virtual void HudSetShown(int shown);
    virtual void BattleResultSeqSetFlag4();
    virtual void PlayBgmTrack159();
    // The menu trigger bits pressed this frame (decide 0x10, back 0x20).
    virtual std::uint32_t GetMenuTriggerBits();
    virtual void SetResultValue(int value);
    // es0027: the choice taken from the trigger bits; its value (-1 none).
    virtual void TakeChoice(cGameObj*) {}
    virtual int GetChoiceValue(cGameObj*) { return -1; }

    // ---- the player character (words A-E: 0-4) and its companion
    virtual void SetPlayerSwitch(cGameObj*, int, int) {}
    virtual void SetCompanionFactor(cGameObj*, float) {}
    virtual int HasCompanion(cGameObj*) { return 0; }

    // ---- miscellaneous
    virtual void StartRoomIntro();
    virtual void FinishRoomIntro();
    virtual int GetClipPlanes(float* nearPlane, float* farPlane);
    virtual void SetClipPlanes(float nearPlane, float farPlane);
    virtual void SetFramePacerResync(int on);

    // ---- the capture mode of the capture props es0019-es001c and es011c
    // (other objects: nothing)
    virtual void SetGateState(cGameObj*, int) {}
    // An em0000's own scale, the one its frame puts back each frame.
    virtual void SetEnemyBaseScale(cGameObj*, float) {}

    // ---- background pieces (object id -1: every piece of the key)
    virtual float GetPieceAlpha(int objectId, int key);
    virtual void SetPieceAlpha(float alpha, int objectId, int key);
};

// The installed services (null: the defaults above).
void SetEventGameServices(EventGameServices* services);
EventGameServices& GetEventGameServices();
