#pragma once
// A row of the event theatre list (0x60900032): a scene's title text at
// part 990, shown only in the window slots 1..7 while part 100 is at
// least half opaque, restarted when its position, title, value or current
// state changes.

#include "ui/element/cHudListItem.h"

#include <cstdint>

class cMessPlayerHud;

class cTheatreRow : public cHudListItem {
public:
    static constexpr std::uint32_t kId = 0x60900032u;
    static constexpr int kAlphaPart = 100, kTitlePart = 990;

    int Start() override;
    void Update() override;
    void OnClose() override;

    void Draw(std::uint32_t title, std::int32_t value);

    std::uint32_t GetTitle() const { return title; }
    std::int32_t GetValue() const { return value; }
    cMessPlayerHud* GetPlayer() const { return player; }

private:
    cMessPlayerHud* player = nullptr;
    std::uint32_t title = 0;
    std::int32_t value = -1;
    std::int32_t hasData = 0;
    std::int32_t drawnCurrent = -1;
    D3DXVECTOR4 drawnAt = {};
};
