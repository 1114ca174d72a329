#pragma once
// A pause panel started in state 1 (subscr100): its track 1 element plays
// from the start; the text it may have started ends with the screen.

#include "ui/screen/cHudScreen.h"

#include <cstdint>

class cHudScreenSubscr100 : public cHudScreen {
public:
    static constexpr std::uint32_t kScreenId = 0x60100000u, kNoMessage = 0xFFFFFFFFu;

    void OnStart() override;
    void OnEnd() override;
    void OnTrackStart(int track) override;
    // The message whose text players end with the screen.
    void SetMessage(std::uint32_t id) { message_ = id; }
    std::uint32_t GetMessage() const { return message_; }
    int GetCounter(int i) const { return counters_[i & 1]; }

private:
    int counters_[2] = {};
    std::uint32_t message_ = kNoMessage;
};
