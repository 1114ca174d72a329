#pragma once
// The title card (title100): the HUD manager sets its request word; the
// timeline's screen queries read it, and a request of 1 is answered.

#include "ui/screen/cHudScreen.h"

#include <cstddef>
#include <cstdint>

class cHudScreenTitle100 : public cHudScreen {
public:
    static constexpr std::uint32_t kScreenId = 0xA0100000u;

    int Load(Hw::cHeap* heap, const void* data, std::size_t size) override;
    int Query(int) override;
    void SetRequest(int value) { request_ = value; }
    int GetAnswer() const { return answer_; }

private:
    std::int32_t request_ = 0;
    std::int32_t answer_ = 0;
};
