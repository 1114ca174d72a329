#pragma once
// The number browser (0x70900000): a number moved by up and down, with one
// child of its own id that any of decide, cancel or the alternative decide
// closes. A child never makes a child of its own. The idle element
// (0x70fff001) only shows its layout.

#include "ui/element/cHudMenuWork.h"

class cHudNumberBrowser : public cHudMenuWork {
public:
    static constexpr std::uint32_t kHudId = 0x70900000u;
    static constexpr int kChildPriority = 100;

    int Start() override;
    void Update() override;
    void OnOpen() override;
    void OnClose() override;

    int GetNumber() const { return number; }
    cHudWork* GetChild() const { return child; }
    int IsChild() const { return isChild; }

private:
    std::int32_t number = 0;
    cHudWork* child = nullptr;
    std::int32_t isChild = 0;
    std::int32_t childMade = 0;
};

class cHudIdleWork : public cHudWork {
public:
    int Start() override
    {
        SetStateQuiet(0);
        return cHudWork::Start();
    }
    void Update() override {}
};
