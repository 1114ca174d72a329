#pragma once
// The UI viewer rooms 0x0e0 to 0x0e3: the combo list, the pause-menu pages
// with the counter widgets, the enemy name captions and the area titles.
// Each loads nothing and is ready at once.

#include "scene/cRoom.h"

#include <cstdint>

class cUiStandIn;

// One row of the caption and area-title tables: number, value, label.
struct ViewerRow {
    std::int32_t number;
    std::int32_t value;
    char label[64];
};
constexpr int kCaptionRows = 26;
constexpr int kAreaTitleRows = 19;
// The rows, ended by number -1.
const ViewerRow* CaptionTable();
const ViewerRow* AreaTitleTable();

class cR0e0 : public cRoom {
public:
    const char* ClassName() const override { return "cR0e0"; }
    void Start() override;
    void Update() override {}
    void Release() override;
};

class cR0e1 : public cRoom {
public:
    const char* ClassName() const override { return "cR0e1"; }
    void Start() override;
    void Update() override;
    void Release() override;
    // The counter value the widgets show (module static).
    static std::int32_t CounterValue();
};

class cR0e2 : public cRoom {
public:
    const char* ClassName() const override { return "cR0e2"; }
    void Start() override;
    void Update() override;
    void Release() override;
    std::int32_t captionIndex;
    cUiStandIn* captionWork;
};

class cR0e3 : public cRoom {
public:
    const char* ClassName() const override { return "cR0e3"; }
    void Start() override;
    void Update() override;
    void Release() override;
    std::int32_t areaTitleIndex;
};
