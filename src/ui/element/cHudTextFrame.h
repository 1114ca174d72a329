#pragma once
// Building blocks of the message and menu code: the text box frame (0x300)
// with the two corners of its text area and its alpha, the icon holder
// (0x1100, no layout) that holds one button icon by kind, and the button
// icon (0x90500105, 0x90500106, 0x90500109) drawn by kind from
// HudButtonIconTable.

#include "ui/element/cHudWork.h"

class cHudTextFrame : public cHudWork {
public:
    static constexpr std::uint32_t kId = 0x300;
    int Start() override;
    void Update() override;
    void Open();
    void OpenEx(int ignored, int hold);
    void PlayClose();
    void GetCornerA(float* x, float* y) const;
    void GetCornerB(float* x, float* y) const;
    float GetAlpha() const { return alpha; }

    float cornerAX = 0, cornerAY = 0, cornerBX = 0, cornerBY = 0;
    float alpha = 0.0f;
    std::int32_t hold = 0;

private:
    void ReadAlpha();
};

class cHudButtonIcon : public cHudWork {
public:
    virtual void SetKind(int kind);
};

// Ids 0x90500107 and 0x90500108: a button icon whose SetKind does nothing.
class cHudPlainIcon : public cHudButtonIcon {
public:
    void SetKind(int) override {}
};

class cHudIconHolder : public cHudWork {
public:
    static constexpr std::uint32_t kId = 0x1100;
    int Start() override;
    void OnClose() override;
    void SetKind(int kind);
    int IsShown() const;

    std::int32_t kind = -1;
    cHudButtonIcon* child = nullptr;
};

cHudWork* HudCreateIconHolder(int priority);

namespace HudButtonIconTable {
struct cRow {
    std::int32_t kind, type, pattern;
};
constexpr int kRows = 24;
const cRow* Find(int kind);
// The element SetKind of the holder creates for a kind index.
std::uint32_t ElementOfKind(int kind);
} // namespace HudButtonIconTable
