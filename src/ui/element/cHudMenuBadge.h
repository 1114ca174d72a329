#pragma once
// A count or "new" badge on a menu entry: a follow cursor that sits on a
// part of its target and carries the entry's value. The ring menu keeps
// the angle it turns the badge's part 1 to here.

#include "ui/element/cHudCursor.h"

class cHudMenuBadge : public cHudCursor {
public:
    // Mode 3: the count of the entry's item; mode 5: the "new" mark of the
    // entry's collection (0..2 the file kinds).
    enum eMode : int { kCountMode = 3, kNewMode = 5 };
    int Start() override;
    void Update() override;

    void SetValue(int v) { value = v; }
    int GetValue() const { return value; }
    void SetMode(int m) { mode = m; }
    int GetMode() const { return mode; }
    void SetAngle(float radians) { angle = radians; }
    float GetAngle() const { return angle; }
    // Part 1 turned to that angle (radians about z); the last one kept.
    void TurnTo(float radians)
    {
        shownAngle = radians;
        SetPartRotation(1, D3DXVECTOR4(0.0f, 0.0f, radians, 0.0f));
    }
    float GetShownAngle() const { return shownAngle; }
    void SetFrontLook(int on) { frontLook = on; }
    int HasFrontLook() const { return frontLook; }

private:
    std::int32_t value = 0;
    std::int32_t mode = 0;
    float angle = 0.0f;
    float shownAngle = 0.0f;
    std::int32_t frontLook = 0;
};
