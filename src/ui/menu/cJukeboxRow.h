#pragma once
// A row of the jukebox list (0x60900023): the track's name text at part
// 990 and, on the current row only, its subtitle at part 993 fading in
// with part 991; the now-playing highlight (0x60900024) on the playing
// row. Texts are redrawn only when the row's data, position or current
// state changed or a player went.

#include "ui/element/cHudListItem.h"

#include <cstdint>

class cMessPlayerHud;
struct cJukeboxTrack;

class cJukeboxRow : public cHudListItem {
public:
    static constexpr std::uint32_t kId = 0x60900023u, kHighlightId = 0x60900024u;
    static constexpr int kFramePart = 1, kAlphaPart = 100, kSelectPart = 900, kNamePart = 990, kFadePart = 991,
                         kSubtitlePart = 993, kPlayingPart = 10, kPausedPart = 11;
    static constexpr int kNudge = 24, kNudgeFrames = 4, kTextPriority = 110;

    int Start() override;
    void Update() override;
    void OnClose() override;

    void DrawTexts(std::uint32_t name, std::int32_t track, std::uint32_t subtitle, std::int32_t index);
    void DrawTexts(const cJukeboxTrack& entry);
    void SetPlaying(int isPlaying, int paused);

    std::int32_t GetTrack() const { return track; }
    std::int32_t GetRunningIndex() const { return index; }
    int HasData() const { return hasData; }
    cMessPlayerHud* GetNamePlayer() const { return namePlayer; }
    cMessPlayerHud* GetSubtitlePlayer() const { return subtitlePlayer; }
    cHudWork* GetHighlight() const { return highlight; }
    int GetRedraws() const { return redraws; }

private:
    void KillPlayers();

    cMessPlayerHud* namePlayer = nullptr;
    cMessPlayerHud* subtitlePlayer = nullptr;
    cHudWork* highlight = nullptr;
    D3DXVECTOR4 drawnAt = {};
    std::uint32_t name = 0, subtitle = 0;
    std::int32_t track = 0, index = -1;
    std::int32_t hasData = 0;
    std::int32_t drawnCurrent = -1;
    std::int32_t lastSlot = -1;
    std::int32_t nudgeUp = 0, nudgeDown = 0, nudgeFrames = 0;
    std::int32_t frameDelay = 1;
    std::int32_t fadeWasPlaying = 0;
    std::int32_t redraws = 0;
};
