#pragma once
// The item sub-page's shortcut panel (element 0x60100017): a cursor over
// the three shortcut slots (parts 203, 403, 303); Select highlights one.

#include "ui/element/cHudWork.h"

class cHudCursor;

class cHudShortcutPanel : public cHudWork {
public:
    static constexpr std::uint32_t kId = 0x60100017u, kCursorId = 0x60100010u;
    static constexpr int kSlots = 3;

    int Start() override;
    void OnOpen() override;
    void OnClose() override;
    void Select(int n);
    int GetSelected() const { return selected; }
    cHudCursor* GetCursor() const { return cursor; }

private:
    cHudCursor* cursor = nullptr;
    std::int32_t selected = 0;
};
