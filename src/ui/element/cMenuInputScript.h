#pragma once
// Scripted menu input while nothing rebuilds the menu words from the pad
// (developer settings, tests): steps of trigger and direction bits, each
// ORed into the menu words for one frame once its owner has polled that
// many frames in all, and into the input mapper's menu record (pressed and
// repeat words: what the screens read), as a press of the bound keys puts
// them in both. Text: "frames trigger direction, ..." (bits in hex).

#include <cstdint>

class cMenuInputScript {
public:
    static constexpr int kSteps = 32;

    // Past kSteps a step is dropped.
    void Add(int frames, std::uint32_t trigger, std::uint32_t direction);
    // 0 when malformed (the steps read before the fault stay).
    int AddText(const char* text);
    // Once a frame: last frame's bits taken out, the due steps put in; `tag`
    // names the owner in the log line of each step.
    void Apply(const char* tag);
    // Last frame's bits taken out without a poll (the owner has finished).
    void Withdraw();
    int Count() const { return count_; }

private:
    struct cStep {
        int frames;
        std::uint32_t trigger, direction;
    };
    cStep steps_[kSteps] = {};
    int count_ = 0;
    int next_ = 0;
    int polls_ = 0;
    std::uint32_t trigger_ = 0, direction_ = 0;
    // The bits this script put into the mapper's record (not the ones the
    // device had set).
    std::uint32_t padTrigger_ = 0, padDirection_ = 0;
};
