#pragma once
// The menu room's list of views (0x60900031), filled for a view kind 0..7.
// Least form: each kind lists its views as numbers (kind x 16 + row); the
// flags are kept and shown on parts 30, 32 and 33 and by sliding out.

#include "ui/element/cHudList.h"

#include <mutex>

class cHudViewList : public cHudList {
public:
    static constexpr std::uint32_t kHudId = 0x60900031u, kRowId = 0x60900032u;
    static constexpr int kKinds = 8;
    static constexpr int kGuidePart = 30, kGuidePart2 = 32, kMarkerPart = 33;

    int Start() override;

    void SetKind(int kind);
    int GetKind() const { return kind; }
    // The view of the current row; -1 without rows.
    int GetSelectedView() const;
    void SetInputOff(int flag) { inputOff = flag; }
    int IsInputOff() const { return inputOff; }
    void SetHidden(int flag);
    void SetMarker(int flag);
    void SetGuide(int flag);
    int IsHidden() const { return hidden; }
    // Views a kind holds.
    static int ViewCount(int kind);

private:
    std::mutex lock;
    std::int32_t kind = -1;
    std::int32_t inputOff = 0;
    std::int32_t hidden = 0;
    std::int32_t marker = 0;
    std::int32_t guide = 0;
    float shownX = 0.0f;
};
