#pragma once
// The model viewer's two elements (the viewer frame 0x60900011 and the
// model list 0x60900031) and the words the room tells them; the loading
// icon of the menu code in one held slot.

#include <cstdint>

class cHudWork;

class ModelViewerUi {
public:
    static constexpr unsigned kFrameId = 0x60900011u;
    static constexpr unsigned kListId = 0x60900031u;

    void Open(int modelSet);
    void Close();
    void SetListShown(int shown) { listShown = shown; }
    void SetControlMode(int mode) { controlMode = mode; }
    void SetInfoShown(int shown) { infoShown = shown; }
    void SetPanShown(int shown) { panShown = shown; }
    // The view number chosen in the list (the list's content comes with the
    // gallery screens; until then the chosen number as set).
    std::int32_t GetSelectedView() const { return selectedView; }
    void SetSelectedView(std::int32_t view) { selectedView = view; }

    cHudWork* frame = nullptr;
    cHudWork* list = nullptr;
    std::int32_t modelSet = 0;
    std::int32_t listShown = 1;
    std::int32_t controlMode = 0;
    std::int32_t infoShown = 1;
    std::int32_t panShown = 0;
    std::int32_t selectedView = 0;
};

