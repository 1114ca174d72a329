#pragma once
// The title-layout test element (0xa0500000): a list of the title layout's
// parts with a selection that a development room moves and plays. Stand-in
// until the title layout's element exists: the selection and a line per
// play.

#include <cstdint>

class cHudTitleTest {
public:
    static constexpr std::uint32_t kElementId = 0xa0500000u;
    static constexpr int kPriority = 255;
    static constexpr int kParts = 8;

    // The open element, or null: one at a time.
    static cHudTitleTest* Create(std::uint32_t id, int priority);
    static cHudTitleTest* Current();
    void Close();

    // Up and down the list, wrapping.
    void Next();
    void Prev();
    void PlaySelection();

    int Selection() const { return selection_; }
    int Plays() const { return plays_; }

private:
    int selection_ = 0;
    int plays_ = 0;
};
