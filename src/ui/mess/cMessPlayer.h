#pragma once
// The cut-scenes' subtitle player: one text player that shows the page of
// its message belonging to the event's current section and frame (timed
// pages marked by codes 0x8F00 and 0x8F01), obeys the subtitle setting and
// is driven by its own per-frame update. The event's message unit starts
// and stops it and hands it the section and the frame every frame; room
// scripts use it for room-event texts.

#include "ui/mess/cMessPlayerHud.h"

#include <cstddef>

class cMessPlayer : public cMessPlayerHud {
public:
    static constexpr float kAnchorY = -285.0f;

    // The one instance.
    static cMessPlayer& Instance();

    void Setup();
    void Init(void* owner = nullptr) override;
    int ExecuteCode() override;
    void LayoutLine() override;

    // kNoMessId stops; 0 when the cache does not know the file or the text
    // cannot be resolved.
    int Play(int id);
    int PlayAt(int id, int x, int y, int optionA, int optionB);
    // An event's ".mes" block, registered as message kind 3 for the event.
    int PlayEventData(const void* data, std::size_t size, int event);
    int PlayEventDataAt(const void* data, std::size_t size, int event, int x, int y, int optionA, int optionB);
    int PlayRoomEvent(int room, int n);
    void Stop();
    // Stop, and the registered event file released once.
    void StopEvent();
    // The section and the event frame (stored + 1).
    void SetSelector(int section, float frame);
    void Update();
    int UpdateStep();
    void CheckPage();
    void SelectPage();
    bool FindSection();
    bool FindTimedPage();
    void ReleaseTextures();
    // A mode word room scripts set around their events (0 after Setup).
    void SetMode(int value) { mode_ = value; }
    void ResetMode() { mode_ = 0; }
    int GetMode() const { return mode_; }

    int GetSectionSelector() const { return sectionSelector_; }
    int GetFrameSelector() const { return frameSelector_; }
    int IsRegistered() const { return registered_ ? 1 : 0; }
    int GetEventId() const { return eventId_; }
    int GetLowFrame() const { return lowFrame_; }
    int GetHighFrame() const { return highFrame_; }

protected:
    bool LineShown() const override;
    bool UsePadIcons() const override { return true; }

private:
    std::uint32_t PageStartBefore(std::uint32_t at) const;

    int matchedLabel_ = -1;
    int lowFrame_ = 0, highFrame_ = -1;
    bool forced_ = false;
    MessId eventId_ = kNoMessId;
    bool registered_ = false;
    int sectionSelector_ = 0;
    int frameSelector_ = 0;
    const void* eventData_ = nullptr;
    int x_ = 0, y_ = 0;
    int optionA_ = 1, optionB_ = 1;
    int mode_ = 0;
};
