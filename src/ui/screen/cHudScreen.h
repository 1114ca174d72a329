#pragma once
// The base of every menu screen: plays the screen's timeline (HtlFile) one
// step per update through one cHudScreenTrack per track, requests its
// layouts and message file first, holds and jumps the playhead on control
// keys, plays the timeline's cues, counts down to its own end, and answers
// the menu input queries and cursor moves of its class (gated by the
// input-enabled word). The screen manager creates, updates and deletes it.

#include "ui/screen/HtlFile.h"

#include <cstdint>

namespace Hw {
class cHeap;
}
class cHudScreenTrack;
class cHudWork;

class cHudScreen {
public:
    static constexpr std::uint32_t kFinished = 0x1, kEndRequested = 0x2, kTornDown = 0x4;
    enum eState : int { kRequestData, kWaitData, kPlay, kDone };
    static constexpr int kExtraLayouts = 4;
    static constexpr std::uint32_t kNoLayout = 0xFFFFFFFFu;

    cHudScreen();
    virtual ~cHudScreen();
    cHudScreen(const cHudScreen&) = delete;
    cHudScreen& operator=(const cHudScreen&) = delete;

    virtual void OnStart() {}
    virtual void OnEnd() {}
    virtual int Query(int) { return 0; }
    virtual void OnHook(int) {}
    virtual void OnTrackStart(int) {}
    virtual void OnTrackEnd(int) {}
    // Binds the timeline (size: the member's), makes the track array from
    // heap and runs OnStart; 0 (nothing kept) without data, for a file
    // that does not check out, or when the array cannot be made.
    virtual int Load(Hw::cHeap* heap, const void* data, std::size_t size);
    virtual void Update();
    virtual void RequestEnd() { flags_ |= kEndRequested; }

    int IsEndRequested() const { return (flags_ & kEndRequested) != 0 ? 1 : 0; }
    int IsReady() const { return ready_; }
    int IsDead() const { return (flags_ & kFinished) != 0 ? 1 : 0; }
    void SetDead(int on);
    std::uint32_t GetFlags() const { return flags_; }
    std::uint32_t GetScreenId() const { return screenId_; }
    void SetScreenId(std::uint32_t id) { screenId_ = id; }
    int GetState() const { return state_; }
    float GetFrame() const { return frame_; }
    float GetPreviousFrame() const { return previous_; }
    float GetEndFrame() const { return endFrame_; }
    int GetTrackCount() const { return trackCount_; }
    int GetLayer() const { return layer_; }
    // 0 for every screen class; tests put one on layer 72.
    void SetLayer(int layer) { layer_ = layer; }
    void SetPhase(int phase, int step);
    int GetPhase() const { return phase_; }
    int GetStep() const { return step_; }
    // The end requested once frames more play steps have run.
    void SetCloseCountdown(int frames);

    int AddLayoutData(std::uint32_t hudId, void* data);
    void SetMainLayoutData(void* data) { mainData_ = data; }
    void SetMessageFile(int kind, int number);

    void EnableInput() { inputEnabled_ = 1; }
    void DisableInput() { inputEnabled_ = 0; }
    int IsInputEnabled() const { return inputEnabled_; }

    // ---- tracks
    cHudWork* GetTrackWork(int trackId) const;
    cHudScreenTrack* FindTrack(int trackId) const;
    cHudScreenTrack* FindControlTrack(int trackId) const;
    int GetControlTrackId() const;
    void JumpToKey(int trackId, int keyId, int offset);
    int GetKeyIndex(int trackId) const;
    void PlaySe(int cue);

    // ---- steps of Update and the manager's teardown
    void Teardown();
    void RequestData();
    int IsDataReady() const;
    void ReleaseData();
    void CloseTracks();
    int GetKeyEndAction(int frame) const;
    float GetJumpFrame(float frame) const;
    void PlayCues(float frame, float previous);

    // ---- menu input (the mapper's menu words: held, pressed, repeat)
    int IsDecidePressed() const;
    int IsCancelPressed(int alsoSecond) const;
    int IsButton100Pressed() const;
    int IsButton200Pressed() const;
    int IsButton2000Pressed() const;
    int IsButton400Pressed() const;
    int IsUpRepeat(int alsoSecond) const;
    int IsDownRepeat(int alsoSecond) const;
    int IsRightRepeat(int alsoSecond) const;
    int IsLeftRepeat(int alsoSecond) const;
    int IsPressedMask(std::uint32_t mask) const;
    int IsUpHeld(int alsoSecond) const;
    int IsDownHeld(int alsoSecond) const;
    int IsRightHeld(int alsoSecond) const;
    int IsLeftHeld(int alsoSecond) const;
    int IsPressedMaskUngated(std::uint32_t mask) const;
    // Keys 191 and 192 held this frame repeat game buttons 35 and 36 (the
    // menus' left and right) into the menu words.
    static void RepeatKeysLeftRight();
    // Cursor moves over a grid of columns x rows holding count items.
    int MoveCursorWrap(int* index, int count, int columns, int rows, int cue);
    int MoveCursorRowWrap(int* index, int count, int columns, int spare, int cue);
    int MoveCursorClamp(int* index, int count, int columns, int rows, int cue);
    int MoveCursorMasked(int* index, const std::uint32_t* mask, int count, int columns, int rows, int cue);

    const cHtlFile& GetFile() const { return file_; }

private:
    void PlayStep();

    std::uint32_t flags_ = 0;
    std::uint32_t screenId_ = 0;
    float frame_ = 0.0f;
    float previous_ = 0.0f;
    float endFrame_ = 0.0f;
    int trackCount_ = 0;
    int cueCount_ = 0;
    int state_ = kRequestData;
    int ready_ = 0;
    int phase_ = 0;
    int step_ = 0;
    int countdownArmed_ = 0;
    int countdown_ = 0;
    int inputEnabled_ = 0;
    cHudScreenTrack* tracks_ = nullptr;
    cHtlFile file_;
    int layer_ = 0;
    std::uint32_t extraIds_[kExtraLayouts] = {kNoLayout, kNoLayout, kNoLayout, kNoLayout};
    void* extraData_[kExtraLayouts] = {};
    void* mainData_ = nullptr;
    int messKind_ = -1;
    int messNumber_ = 0;
};
