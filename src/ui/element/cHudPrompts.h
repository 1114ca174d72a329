#pragma once
// The three small modal prompts the game-over and pause flows open and poll:
// the tally prompt (a row of up to five markers, one added, then a two-way
// question), the choice prompt (a two-way question that can own the pause)
// and the info page (one of four page layouts shown with the game paused).

#include "ui/element/cHudMenuWork.h"

#include <cstdint>

class cHudTallyPrompt : public cHudMenuWork {
public:
    static constexpr int kMaxMarkers = 5;
    static constexpr std::uint32_t kMarkerId = 0x50400001u;
    static constexpr int kFirstItem = 20, kSecondItem = 21;
    // The prompt part of marker i of a k-marker row (k 1..5).
    static int MarkerPart(int markers, int i);

    cHudTallyPrompt() = default;
    void Update() override;
    int Start() override;
    void OnClose() override;
    int OnGuideClick(int entry);

    int IsDone() const { return done; }
    int GetAnswer() const { return answer; }
    int GetChoice() const { return choice; }
    int GetMarkerCount() const { return markerCount; }
    cHudWork* GetMarker(int i) const { return i >= 0 && i < kMaxMarkers ? markers[i] : nullptr; }
    cHudWork* GetAddedMarker() const { return added; }

private:
    void SetSubState(int s) { SetStateQuiet(GetState(), s); }
    cHudWork* CreateMarker(int part);

    std::int32_t choice = 0;
    cHudWork* slots[2] = {};
    cHudWork* markers[kMaxMarkers] = {};
    cHudWork* added = nullptr;
    std::int32_t done = 0;
    std::int32_t answer = 0;
    std::int32_t markerCount = 0;
    float timer = 0.0f;
};

class cHudChoicePrompt : public cHudMenuWork {
public:
    static constexpr int kFirstItem = 10, kSecondItem = 11;
    cHudChoicePrompt() = default;
    void Update() override;
    int Start() override;

    int IsDone() const { return done; }
    int GetResult() const { return result; }
    int IsFirstChosen() const { return firstChosen; }
    void SetPauseOwner(int value);
    int GetChoice() const { return choice; }

private:
    void SetSubState(int s) { SetStateQuiet(GetState(), s); }

    std::int32_t choice = 0;
    std::int32_t done = 0;
    std::int32_t firstChosen = 0;
    std::int32_t pauseOwner = 0;
    std::int32_t result = 0;
    float timer = 0.0f;
};

class cHudInfoPage : public cHudMenuWork {
public:
    static constexpr std::uint32_t kPageIds[4] = {0x60101000u, 0x60102000u, 0x60103000u, 0x60104000u};
    static constexpr int kLoadFrames = 600, kShowFrames = 60;

    cHudInfoPage() = default;
    void Update() override;
    int Start() override;
    void OnClose() override;
    void SetPage(int n) { pageNumber = n >= 0 && n < 4 ? n : 0; }
    cHudWork* GetPageElement() const { return page; }

private:
    void SetSubState(int s) { SetStateQuiet(GetState(), s); }

    cHudWork* page = nullptr;
    std::int32_t pageNumber = 0;
    std::uint32_t pageId = 0;
    float timer = 0.0f;
    std::int32_t soundPaused = 0;
};
