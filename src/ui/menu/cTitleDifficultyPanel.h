#pragma once
// The title's difficulty selector (0xa0001010): left and right move the
// difficulty 0..4, which goes to the progress record every frame; part 53
// shows the marker element's part for the value, the arrows hide at the
// ends, and a change plays cue 26.

#include "ui/element/cHudMenuWork.h"

class cTitleDifficultyPanel : public cHudMenuWork {
public:
    static constexpr std::uint32_t kHudId = 0xa0001010u;
    static constexpr std::uint32_t kMarkerId = 0xa0001012u;
    static constexpr int kMarkerPriority = 255;
    static constexpr int kMaxDifficulty = 4;
    static constexpr int kChangeCue = 26;
    static constexpr int kValuePart = 55, kLeftArrowPart = 100, kRightArrowPart = 101, kMarkerLinkPart = 53;

    int Start() override;
    void Update() override;
    void OnClose() override;

    int GetSelected() const { return selected; }
    cHudWork* GetMarker() const { return marker; }

private:
    void Show();

    std::int32_t selected = 0;
    cHudWork* marker = nullptr;
};
