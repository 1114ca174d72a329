#pragma once
// The menu element bases. cHudMenuWork carries the input-enabled word (1 at
// construction) that the menu input queries and cursor moves answer by;
// its Start runs OnSetup a second time. cHudListPageWork adds the list
// page's widget, extra layout and sub-page words and nine operations of
// its own; its Close releases the extra layout and closes the sub-page.

#include "ui/element/cHudWork.h"

class cHudPageWidget;

class cHudMenuWork : public cHudWork {
public:
    cHudMenuWork();
    int Start() override;

private:
    std::int32_t inputEnabled = 1;
};

class cHudListPageWork : public cHudMenuWork {
public:
    static constexpr int kChildSlots = 8;

    cHudListPageWork() = default;
    void Close() override;

    // The two every page supplies, then the sub-page hooks and five that
    // answer 0 by default.
    virtual void BuildPage() = 0;
    virtual void UpdatePage() = 0;
    virtual void OnSubPageReady() {}
    virtual void OnSubPageClosed() {}
    virtual int GetPageResult() { return 0; }
    virtual int GetPageCount() { return 0; }
    virtual int GetPageIndex() { return 0; }
    virtual int IsPageBusy() { return 0; }
    virtual int HandlePointer(int) { return 0; }

    void SetListWidget(cHudPageWidget* widget) { listWidget = widget; }
    cHudPageWidget* GetListWidget() const { return listWidget; }
    // The second layout file the page asked for (HudSystem::LoadWorkData).
    void RequestExtraLayout(std::uint32_t hudId);
    void SetSubPageActive(int on) { subPageActive = on; }
    int IsExtraLayoutRequested() const { return extraRequested; }
    int IsSubPageActive() const { return subPageActive; }

protected:
    // The page operations' words (list page services).
    cHudPageWidget* listWidget = nullptr;
    std::int32_t subPageWanted = 0;
    std::uint32_t extraLayoutId = 0xFFFFFFFFu;
    std::int32_t extraRequested = 0;
    std::int32_t subPageActive = 0;
    cHudWork* children[kChildSlots] = {};
    std::int32_t childWord = 0;
    std::int32_t tailWord = 0;
};
