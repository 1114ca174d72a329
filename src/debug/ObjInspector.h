#pragma once
// The object inspector: lists the live objects page by page, filters them
// by kind, shows one object's model, parts (bones) and motion curves, edits
// its action, flags and bone transforms with the debug pad, and creates
// objects from ten quick slots. It runs only with "inspector" in
// ZORVANE_DEBUG (hw/debug/HwDebug.h): key W or the pad's BACK turns it on,
// and its pages go to the debug sink as a debug page ("[Inspector] ...").
//
// Update runs at the scene frame's serial point before the object phases
// (it edits other objects and creates objects), never from the draw side.
// The slots are filled again every frame from the object manager's lists,
// retired objects left out. Numbers change with the pad-driven steppers
// (debug/DebugStep.h), fast mask 0x2000 and faster mask 0x4000.

#include "platform/math/D3DXMath.h"

#include <cstdint>

class cObj;

namespace Hw {
struct cPadState;
class cKeyState;
} // namespace Hw

struct ObjInspectorSlot {
    cObj* object;          // null: free
    std::uint32_t serial;  // of the object when it was listed
    std::uint32_t flags;   // kSlotHidden: hidden by the filter
    std::uint32_t editFlags;
    std::int32_t editKind;
    std::int32_t editItem;
    std::int32_t bone;     // -1: the root node
};

struct ObjInspectorQuickSlot {
    std::int32_t id;       // -1: empty
    std::uint32_t params[2];
};

struct ObjInspectorCurvePanel {
    cObj* object;
    std::int32_t bone;     // -1: the root
    D3DXVECTOR3 position, rotation, scale; // last shown
};

class ObjInspector {
public:
    static constexpr int kSlots = 1024;
    static constexpr int kLines = 30;
    static constexpr int kQuickSlots = 10;
    static constexpr int kCurvePanels = 512;
    static constexpr int kKindItems = 12;
    static constexpr int kFilterItems = 17;
    static constexpr int kFlagItems = 12;
    static constexpr std::uint32_t kSlotHidden = 0x1;
    static constexpr std::uint32_t kEditSelected = 1u << 24;
    static constexpr std::uint32_t kEditEditing = 1u << 25;
    static constexpr std::uint32_t kEditPanel = 1u << 26;
    static constexpr std::uint32_t kToolOn = 0x1;
    // The kind filter: the 12 kind bits (kKindBits) and the display bits.
    static constexpr std::uint32_t kKindBits = 0xFFF;
    static constexpr std::uint32_t kShowIds = 0x10000;
    static constexpr std::uint32_t kShowObjectAddress = 0x20000;
    static constexpr std::uint32_t kShowModelAddress = 0x40000;
    static constexpr std::uint32_t kShowTextureAddress = 0x80000;
    // The rotation order names of a bone, by order number.
    static constexpr int kOrders = 6;

    enum eMode : int { kModeList = 0, kModeEdit = 1, kModeDispFlag = 2 };

    // The quick slots from the developer setting "[DEV_QUICK_SLOTS] id p1
    // p2, ..." (ids in hex), the rest empty; the tool off.
    void Configure();
    // Per frame: the on/off keys, then (while on) the slots, the filter,
    // the camera held and the mode's update.
    void Update(const Hw::cPadState& pad, const Hw::cKeyState& keys);
    void UpdateList(const Hw::cPadState& pad, const Hw::cKeyState& keys);
    void UpdateEdit(const Hw::cPadState& pad);
    void UpdateDispFlag(const Hw::cPadState& pad);
    // Marks each slot hidden or kept by the kind filter; the kept count.
    int ApplyKindFilter();
    // Creates the object of a quick slot chosen by the pad or the keys.
    void QuickSpawn(const Hw::cPadState& pad, const Hw::cKeyState& keys);
    // The slots from the object manager's lists.
    void FillSlots();
    // Every page of the tool while it is on.
    void Draw();

    bool IsOn() const { return (toolFlags & kToolOn) != 0; }
    void SetOn(bool on);
    // The slot of the n-th kept object, or -1.
    int KeptSlot(int n) const;
    // The kind table's bit of an object id (0: no row).
    static std::uint32_t KindBit(std::uint32_t objectId);

    ObjInspectorSlot slots[kSlots];
    std::int32_t page = 0, line = 0;
    std::int32_t pageCount = 0;
    std::int32_t currentSlot = -1, previousSlot = -1;
    cObj* edited = nullptr;
    std::uint32_t editedSerial = 0;
    std::int32_t listed = 0;
    std::uint32_t kindFilter = kKindBits;
    std::uint32_t toolFlags = 0;
    std::int32_t editCategory = 0;
    std::int32_t mode = kModeList;
    std::int32_t filterCursor = 0;
    ObjInspectorQuickSlot quickSlots[kQuickSlots];
    ObjInspectorCurvePanel curvePanels[kCurvePanels];
    std::int32_t curveBone = -1;

private:
    cObj* Edited();
    void HoldCamera();
    void LookAt(const D3DXVECTOR4& point);
    void EditAction(const Hw::cPadState& pad, ObjInspectorSlot& slot);
    void EditFlags(const Hw::cPadState& pad, ObjInspectorSlot& slot);
    void EditParts(const Hw::cPadState& pad, ObjInspectorSlot& slot);
    void DrawToolMode();
    void DrawList();
    void DrawHelp();
    void DrawModelInfo();
    void DrawPartsInfo();
    void DrawCurveInfo();
    void DrawLabels();
    void DrawListSizes();
    void DrawDispFlag();

    bool cameraHeld_ = false;
    D3DXVECTOR4 heldEye_{0, 0, 0, 1}, heldTarget_{0, 0, 1, 1};
};

// The program's inspector.
ObjInspector& GetObjInspector();
// The scene frame's entry: the debug pad (pad 0) and the keyboard, only
// with the setting.
void ObjInspectorFrame();
