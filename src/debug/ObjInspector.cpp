/*
 * Runs an on-screen tool that lists live objects, edits a chosen one in place and creates preset
 * ones. Each frame ObjInspectorFrame calls Update, which handles the on/off keys, refills the slot
 * table from the object lists, marks the slots the kind filter hides and passes the pad to the
 * handler of the current mode. Draw then reads that same table and the mode, and each panel
 * decides for itself whether to show. While the tool is on it holds the main camera and the quick
 * slots' files; SetOn takes or gives back the files and returns the camera.
 */
#include "debug/ObjInspector.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "debug/DebugColour.h"
#include "debug/DebugStep.h"
#include "debug/ObjInspectorText.h"
#include "debug/WorkSize.h"
#include "file/ObjFileManager.h"
#include "file/ObjectId.h"
#include "hit/ColQueryThread.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwKeyState.h"
#include "hw/input/HwPad.h"
#include "hw/input/InputPoll.h"
#include "hw/input/KeyCode.h"
#include "hw/os/DevSettings.h"
#include "hw/thread/HwCriticalSection.h"
#include "model/MotQuery.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/cObj.h"
#include "obj/cObjList.h"
#include "obj/cObjMot.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using namespace InspectorText;

// The debug pad's bits the tool reads.
constexpr std::uint32_t kLeft = Hw::kPadLeft, kRight = Hw::kPadRight, kDown = Hw::kPadDown, kUp = Hw::kPadUp;
constexpr std::uint32_t kPick = Hw::kPadA, kBack = Hw::kPadB, kMenu = Hw::kPadY;
// With one of the kToolBlockers bits held, kToolButton does not toggle the tool. Bit 0x2000 among
// them is also kFast.
constexpr std::uint32_t kToolButton = Hw::kPadBack, kToolBlockers = 0x2C00;
constexpr std::uint32_t kPageDown = Hw::kPadL2, kPageUp = Hw::kPadR2;
constexpr std::uint32_t kFast = 0x2000, kFaster = 0x4000, kQuickButton = Hw::kPadR3;
// Steps of 1 become 10 with kFast, 100 with kFaster and 1000 with both.
constexpr std::uint32_t kMultiplier = 10;

// Ours: the tool's platform keys as our key codes. The numbering is the
// same (printable keys by their character, the modifiers 155-160, the
// keypad digits 166-175).
struct cToolKeys {
    // The range firstModifier to lastModifier is inclusive; with one of those keys down, off and
    // toggle are ignored. digitShift picks which row of digits chooses a quick slot.
    int off, toggle;
    int firstModifier, lastModifier;
    int digitShift, firstDigit, firstPadDigit;
};
// The values follow the field order. Right shift serves twice, as the end of the modifier range
// and as digitShift.
constexpr cToolKeys kKeys = {kKeyN, kKeyW, kKeyLeftCtrl, kKeyRightShift, kKeyRightShift, kKey0, kKeyPad0};

constexpr float kPi = 3.14159265358979f;
constexpr float kDegrees = 57.29578f;
// Bounds the scale edits as well as the positions.
constexpr float kPositionRange = 30000.0f;
constexpr float kScaleStep = 0.1f;
constexpr int kCategories = 4;
constexpr int kCurveBones = 4095;
constexpr int kUpdateCategories = 16;
constexpr float kGroundProbeUp = 10.0f, kGroundProbeDown = 200.0f;
constexpr const char* kQuickSlotKey = "DEV_QUICK_SLOTS";

// The page layout.
constexpr float kPageText = 14.0f, kTitleSize = 28.0f;
using DebugColour::kCyan;
using DebugColour::kGreen;
using DebugColour::kGrey;
using DebugColour::kOrange;
using DebugColour::kPink;
using DebugColour::kWhite;
using DebugColour::kYellow;
constexpr std::uint32_t kHiddenRed = DebugColour::kFirebrick;
constexpr std::uint32_t kPanelFill = 0xB0000000u;
constexpr float kListX = 1000.0f, kListTitleY = 80.0f, kListY = 108.0f, kListRowStep = 14.0f;
constexpr float kCell = 14.0f, kInfoX = 40.0f, kInfoY = 400.0f;

// The decreasing button comes first. Masks(kUp, kDown) therefore makes up lower the number, which
// moves a cursor up a list but also lowers an edited value.
constexpr cDebugStepMasks Masks(std::uint32_t decrease, std::uint32_t increase)
{
    return {decrease, increase, kFast, kFaster};
}

// True when at least one of the bits was pressed.
bool Pressed(const Hw::cPadState& pad, std::uint32_t bits)
{
    return (pad.pressed & bits) != 0;
}

void Print(float x, float y, std::uint32_t colour, const char* text)
{
    DebugPrint3DEx(x, y, kPageText, colour, 1, "%s", text);
}

// The text is written to the caller's buffer, which must outlive the returned pointer. An id that
// cannot be named shows as six question marks.
const char* NameOf(const cObj& o, char (&name)[8])
{
    if (MakeObjectName(name, sizeof name, static_cast<ObjId>(o.objId)) == 0)
        std::snprintf(name, sizeof name, "??????");
    return name;
}

// Takes three indices a triangle and rounds down in each batch, so a batch of 100 indices counts
// as 33. Meshes without geometry add nothing.
int PolygonCount(const cObj& o)
{
    int n = 0;
    for (const cModelMesh* m = o.GetMeshList(); m != nullptr; m = m->GetNext())
        if (const cMeshGeometry* g = m->Geometry())
            for (std::uint32_t b = 0; b < g->batchCount; ++b)
                n += static_cast<int>(g->batches[b].indexCount / 3);
    return n;
}

// A negative number means the root node, the same -1 that the bone stepper starts its range at.
// Callers test the result for null.
cModelNode* Bone(cObj& o, int bone)
{
    return bone < 0 ? &o.Root() : o.GetBoneAt(bone);
}

} // namespace

ObjInspector& GetObjInspector()
{
    static ObjInspector inspector;
    return inspector;
}

void ObjInspector::Configure()
{
    // Turning off comes first, because SetOn releases files by the ids and parameters that the
    // loop below wipes.
    SetOn(false);
    for (ObjInspectorQuickSlot& q : quickSlots)
        q = {-1, {0, 0}};
    const char* text = DevSettings::GetString(kQuickSlotKey);
    // Each slot is a hexadecimal id and two parameters, which may be decimal or carry a 0x prefix.
    // "20010 1 0x2, 20020" gives slot 0 the id 0x20010 with {1, 2} and slot 1 the id 0x20020 with
    // {0, 0}, since a missing number reads as 0. Text that is no id ends the list, and the
    // remaining slots stay at -1.
    for (int i = 0; text != nullptr && *text != '\0' && i < kQuickSlots; ++i) {
        char* end = nullptr;
        const unsigned long id = std::strtoul(text, &end, 16);
        if (end == text)
            break;
        text = end;
        quickSlots[i].id = static_cast<std::int32_t>(id);
        for (std::uint32_t& p : quickSlots[i].params) {
            p = static_cast<std::uint32_t>(std::strtoul(text, &end, 0));
            text = end;
        }
        while (*text == ' ' || *text == ',')
            ++text;
    }
}

void ObjInspector::SetOn(bool on)
{
    // An unchanged state must do nothing: each slot's file request at turning on is matched by one
    // release at turning off, and a repeated call would upset that balance.
    if (on == IsOn())
        return;
    toolFlags = on ? toolFlags | kToolOn : toolFlags & ~kToolOn;
    mode = kModeList;
    // The quick slots' packs load while the tool is on, so that a slot's
    // object can be made at once.
    for (const ObjInspectorQuickSlot& q : quickSlots) {
        if (q.id == -1)
            continue;
        if (on)
            ObjFileManager::Request(q.id, static_cast<int>(q.params[1]), 0);
        else
            ObjFileManager::Release(q.id, static_cast<int>(q.params[1]), 0);
    }
    // The camera goes back to control mode 1 if HoldCamera had taken it. Clearing the flag lets
    // the next turning on save a fresh view.
    if (!on && cameraHeld_) {
        CameraManager::MainCamera().SetControlMode(1);
        cameraHeld_ = false;
    }
}

std::uint32_t ObjInspector::KindBit(std::uint32_t objectId)
{
    // The kind is the upper half of the id: 0x00020010 has kind 2. A kind without a row gives 0,
    // which matches no filter bit.
    const std::uint32_t kind = objectId >> 16;
    for (const cKindRow& k : InspectorText::kKinds)
        if (k.kind == kind)
            return k.bit;
    return 0;
}

void ObjInspector::FillSlots()
{
    int n = 0;
    // The lock is held to the end of the method, so the lists cannot change under the walk for
    // others that take it.
    HwLockGuard hold(ObjManager::Lock());
    for (int list = kObjListMain; list <= kObjListOverflow && n < kSlots; ++list) {
        const cObjListBase& l = ObjManager::List(static_cast<eObjList>(list));
        for (cObjListBase::cNode* node = l.Begin(); node != l.End() && n < kSlots; node = node->next) {
            cObj* o = cObjListBase::ObjOf(node);
            if (o == nullptr || o->IsRetired())
                continue;
            ObjInspectorSlot& s = slots[n++];
            // A slot keeps its flags and edit state while it holds the same object. The serial is
            // compared too, as a new object may stand at an old one's address. When an earlier
            // object leaves, the later ones move up a slot and start afresh.
            if (s.object != o || s.serial != o->serial)
                s = {o, o->serial, 0, 0, 0, 0, -1};
        }
    }
    // The used slots are contiguous from 0; the rest are cleared so that no pointer from an
    // earlier frame stays behind.
    for (; n < kSlots; ++n)
        slots[n] = {nullptr, 0, 0, 0, 0, 0, -1};
}

int ObjInspector::ApplyKindFilter()
{
    // One look-up a kind: the bit its row has in the filter.
    std::uint32_t kept[32] = {};
    // The kinds in the table must be below 32, the size of the array.
    for (const cKindRow& k : InspectorText::kKinds)
        kept[k.kind] = kindFilter & k.bit;
    int count = 0;
    for (ObjInspectorSlot& s : slots) {
        if (s.object == nullptr)
            continue;
        const std::uint32_t kind = s.object->objId >> 16;
        // Objects of a kind of 32 or more, or of one without a row, are hidden whatever the filter
        // holds.
        const bool keep = kind < 32 && kept[kind] != 0;
        s.flags = keep ? s.flags & ~kSlotHidden : s.flags | kSlotHidden;
        count += keep ? 1 : 0;
    }
    listed = count;
    // Rounds up: if a page held 20 lines, 40 objects would make 2 pages and 41 would make 3. No
    // objects make no page.
    pageCount = count > 0 ? (count - 1) / kLines + 1 : 0;
    return count;
}

int ObjInspector::KeptSlot(int n) const
{
    // Turns a position among the visible objects into a slot index. n is counted down at visible
    // slots alone, because the earlier tests end the condition first: with slots 1 and 3 visible,
    // n = 1 gives 3. Too large or negative an n gives -1.
    for (int i = 0; i < kSlots; ++i)
        if (slots[i].object != nullptr && (slots[i].flags & kSlotHidden) == 0 && n-- == 0)
            return i;
    return -1;
}

cObj* ObjInspector::Edited()
{
    // The object may have gone since it was picked, so the stored pointer is checked through its
    // serial before use and dropped when the manager no longer gives the same object. The
    // comparison does not read through the old pointer.
    if (edited != nullptr && ObjManager::FindBySerial(editedSerial) != edited)
        edited = nullptr;
    return edited;
}

void ObjInspector::HoldCamera()
{
    cCamera& camera = CameraManager::MainCamera();
    // The current view is saved at the first call after turning on, before the control mode
    // changes. Later calls keep putting the held view back, so moving the tool's camera means
    // changing heldEye_ and heldTarget_.
    if (!cameraHeld_) {
        heldEye_ = camera.View().GetEye();
        heldTarget_ = camera.View().GetTarget();
        camera.SetControlMode(2);
        cameraHeld_ = true;
    }
    camera.SetScriptView(heldEye_, heldTarget_, nullptr);
}

void ObjInspector::LookAt(const D3DXVECTOR4& point)
{
    // Eye and target move by the same offset, which keeps the viewing angle and distance. With the
    // eye at (0, 5, 10) and the target at the origin, looking at (3, 0, 0) puts the eye at (3, 5,
    // 10). The offset is taken before the target changes, and HoldCamera applies it in the next
    // frame.
    const float dx = point.x - heldTarget_.x, dy = point.y - heldTarget_.y, dz = point.z - heldTarget_.z;
    heldEye_.x += dx, heldEye_.y += dy, heldEye_.z += dz;
    heldTarget_.x += dx, heldTarget_.y += dy, heldTarget_.z += dz;
}

void ObjInspector::Update(const Hw::cPadState& pad, const Hw::cKeyState& keys)
{
    bool modifier = false;
    for (int k = kKeys.firstModifier; k <= kKeys.lastModifier; ++k)
        modifier = modifier || keys.IsDown(k) != 0;
    // With ctrl, shift or another key of the modifier range down, these letters are left alone.
    if (!modifier) {
        if (keys.IsPressed(kKeys.off))
            SetOn(false);
        if (keys.IsPressed(kKeys.toggle))
            SetOn(!IsOn());
    }
    if (Pressed(pad, kToolButton) && (pad.down & kToolBlockers) == 0)
        SetOn(!IsOn());
    if (!IsOn())
        return;
    // The order matters: the filter works on the refilled slots and sets the page count, and the
    // list handler needs both. HoldCamera also comes before the handlers because QuickSpawn places
    // objects at the held target.
    FillSlots();
    ApplyKindFilter();
    HoldCamera();
    previousSlot = currentSlot;
    switch (mode) {
    case kModeList: UpdateList(pad, keys); break;
    case kModeEdit: UpdateEdit(pad); break;
    case kModeDispFlag: UpdateDispFlag(pad); break;
    default: mode = kModeList; break;
    }
}

void ObjInspector::UpdateList(const Hw::cPadState& pad, const Hw::cKeyState& keys)
{
    if (Pressed(pad, kMenu)) {
        mode = kModeDispFlag;
        return;
    }
    if (Pressed(pad, kBack)) {
        SetOn(false);
        return;
    }
    // An empty list has no page and no line to step through.
    if (pageCount > 0) {
        // A multiplier of 1 keeps the fast buttons from skipping pages. If the list has shrunk
        // below the current page, the range test takes the page back to 0.
        DebugPadStepWrapS32(&page, pad, 0, pageCount - 1, 1, 1, Masks(kPageDown, kPageUp));
        const int lastLine = page == pageCount - 1 ? (listed - 1) % kLines : kLines - 1;
        DebugPadStepWrapS32(&line, pad, 0, lastLine, 1, kMultiplier, Masks(kUp, kDown));
        currentSlot = KeptSlot(page * kLines + line);
    } else {
        page = line = 0;
        currentSlot = -1;
    }
    // Comes before the pick, so an object made in the same frame still stands at the old target.
    QuickSpawn(pad, keys);
    if (Pressed(pad, kPick) && currentSlot >= 0) {
        // The pointer and the serial are stored together; Edited needs both to tell whether the
        // object still exists.
        edited = slots[currentSlot].object;
        editedSerial = slots[currentSlot].serial;
        mode = kModeEdit;
        LookAt(edited->Position());
    }
}

void ObjInspector::EditAction(const Hw::cPadState& pad, ObjInspectorSlot& slot)
{
    cObj* o = Edited();
    if (o == nullptr)
        return;
    // editItem indexes this array, so the order here is the order of the items on screen.
    std::int32_t values[5] = {o->variant, static_cast<std::int32_t>(o->mode), o->action, o->step, o->parameter};
    if (slot.editItem < 0 || slot.editItem >= 5)
        return;
    std::int32_t& value = values[slot.editItem];
    // A chosen value outside 0 to 255 changes even without a direction button: -1 becomes 255.
    DebugPadStepWrapS32(&value, pad, 0, 255, 1, kMultiplier, Masks(kUp, kDown));
    o->variant = values[0];
    // The four values are handed over together, and again in each frame the pick button is held,
    // whether or not one changed.
    o->SetAction(static_cast<std::uint32_t>(values[1]), values[2], values[3], values[4]);
}

void ObjInspector::EditFlags(const Hw::cPadState& pad, ObjInspectorSlot& slot)
{
    cObj* o = Edited();
    if (o == nullptr || !Pressed(pad, kPick) || slot.editItem < 0 || slot.editItem >= kFlagItems)
        return;
    const std::uint32_t bit = kFlags[slot.editItem].bit;
    // The disabled state goes through the object's own methods instead of a bare change of the
    // bit.
    if (bit == cObj::kFlagDisabled) {
        if ((o->flags.load() & bit) != 0)
            o->Enable();
        else
            o->Disable();
    } else {
        // An atomic flip leaves changes made to the other flags at the same time intact.
        o->flags.fetch_xor(bit);
    }
}

void ObjInspector::EditParts(const Hw::cPadState& pad, ObjInspectorSlot& slot)
{
    cObj* o = Edited();
    if (o == nullptr)
        return;
    if (slot.editKind == 0) {
        // Without bones only the root (-1) is there to edit.
        if (o->GetBoneCount() == 0)
            return;
        const std::int32_t before = slot.bone;
        DebugPadStepWrapS32(&slot.bone, pad, -1, o->GetBoneCount() - 1, 1, kMultiplier, Masks(kUp, kDown));
        // The camera moves to the bone's world position, the fourth row of its matrix, but only
        // when the selection changes.
        if (slot.bone != before)
            if (const cModelNode* n = Bone(*o, slot.bone))
                LookAt(D3DXVECTOR4(n->world._41, n->world._42, n->world._43, 1.0f));
        return;
    }
    cModelNode* n = Bone(*o, slot.bone);
    if (n == nullptr)
        return;
    // Kind 1 is translation, 2 rotation and 3 scale. v refers to the node itself, so the step
    // below changes the model directly.
    D3DXVECTOR4& v = slot.editKind == 1 ? n->translation : slot.editKind == 2 ? n->rotation : n->scale;
    float* axis = slot.editItem == 0 ? &v.x : slot.editItem == 1 ? &v.y : &v.z;
    if (slot.editKind == 1)
        DebugPadStepWrapF32(axis, pad, -kPositionRange, kPositionRange, 1.0f, kMultiplier, Masks(kUp, kDown));
    else if (slot.editKind == 2)
        DebugPadStepWrapF32(axis, pad, -kPi, kPi, kPi / 180.0f, kMultiplier, Masks(kUp, kDown));
    else
        DebugPadStepWrapF32(axis, pad, -kPositionRange, kPositionRange, kScaleStep, kMultiplier, Masks(kUp, kDown));
}

void ObjInspector::UpdateEdit(const Hw::cPadState& pad)
{
    if (Pressed(pad, kMenu)) {
        SetOn(false);
        return;
    }
    // If the object has gone, the mode returns to the list before a panel or an edit can use it.
    if (Edited() == nullptr) {
        mode = kModeList;
        return;
    }
    DebugPadStepWrapS32(&editCategory, pad, 0, kCategories - 1, 1, 1, Masks(kPageDown, kPageUp));
    ObjInspectorSlot& slot = slots[currentSlot >= 0 ? currentSlot : 0];
    const bool editing = (pad.down & kPick) != 0;
    // Holding the pick button switches the direction buttons from moving the cursor to changing
    // the value. The flag is kept for the drawing, which colours the frame by it.
    slot.editFlags = editing ? slot.editFlags | kEditEditing : slot.editFlags & ~kEditEditing;
    if (editCategory == 0) {
        if (!editing) {
            DebugPadStepWrapS32(&slot.editKind, pad, 0, 1, 1, 1, Masks(kLeft, kRight));
            // The two kinds have different lengths. An item past the end of the new kind is
            // brought back to 0 by the range test.
            DebugPadStepWrapS32(&slot.editItem, pad, 0, slot.editKind == 0 ? 4 : kFlagItems - 1, 1, 1,
                                Masks(kUp, kDown));
        } else if (slot.editKind == 0) {
            EditAction(pad, slot);
        }
        // Stands outside the held test because EditFlags acts on the press itself, one flip for
        // each press.
        if (slot.editKind == 1)
            EditFlags(pad, slot);
    } else if (editCategory == 1) {
        if (!editing) {
            DebugPadStepWrapS32(&slot.editKind, pad, 0, 3, 1, 1, Masks(kLeft, kRight));
            DebugPadStepWrapS32(&slot.editItem, pad, 0, 2, 1, 1, Masks(kUp, kDown));
        } else {
            EditParts(pad, slot);
        }
    } else if (editCategory == 3) {
        // The curve bone steps without the pick button. Category 2 has no controls here.
        DebugPadStepWrapS32(&curveBone, pad, -1, kCurveBones, 1, kMultiplier, Masks(kLeft, kRight));
    }
    // Tested last, so an edit made in the same frame still takes effect.
    if (Pressed(pad, kBack))
        mode = kModeList;
}

void ObjInspector::UpdateDispFlag(const Hw::cPadState& pad)
{
    if (Pressed(pad, kBack)) {
        mode = kModeList;
        return;
    }
    DebugPadStepWrapS32(&filterCursor, pad, 0, kFilterItems - 1, 1, kMultiplier, Masks(kUp, kDown));
    if (!Pressed(pad, kPick))
        return;
    // Item 0 switches the kinds together: when the low 16 bits are clear it sets kKindBits,
    // otherwise it clears them. The next kKindItems items flip one kind each. The rest flip
    // display bits, which must follow kShowIds one by one: the first shifts it by 0, the second by
    // 1. DrawDispFlag uses the same mapping.
    if (filterCursor == 0)
        kindFilter = (kindFilter & 0xFFFF) == 0 ? kindFilter | kKindBits : kindFilter & ~kKindBits;
    else if (filterCursor <= kKindItems)
        kindFilter ^= InspectorText::kKinds[filterCursor - 1].bit;
    else
        kindFilter ^= kShowIds << (filterCursor - kKindItems - 1);
}

void ObjInspector::QuickSpawn(const Hw::cPadState& pad, const Hw::cKeyState& keys)
{
    int chosen = -1;
    // The pad can reach slot 0 alone, with both speed buttons held.
    if ((pad.down & kFast) != 0 && (pad.down & kFaster) != 0 && Pressed(pad, kQuickButton)) {
        chosen = 0;
    } else {
        const bool shifted = keys.IsDown(kKeys.digitShift) != 0;
        // The lowest pressed digit wins. With right shift down the main digit row is read,
        // otherwise the keypad.
        for (int i = 0; i < kQuickSlots && chosen < 0; ++i)
            if (keys.IsPressed(shifted ? kKeys.firstDigit + i : kKeys.firstPadDigit + i))
                chosen = i;
    }
    if (chosen < 0 || quickSlots[chosen].id == -1)
        return;
    const ObjInspectorQuickSlot& slot = quickSlots[chosen];
    // The files were requested when the tool was turned on. If they are not ready the press is
    // dropped with a notice and must be repeated.
    if (ObjFileManager::IsReady(slot.id, static_cast<int>(slot.params[1])) == 0) {
        char waiting[96];
        std::snprintf(waiting, sizeof waiting, "[Inspector] quick slot %d: the files are still loading", chosen);
        HwDebugNotice(waiting);
        return;
    }
    ObjSpawnInfo record;
    record.Init();
    const D3DXVECTOR4 target = heldTarget_;
    // Starts as the target and is used as it stands unless the query writes to it. For a target
    // height of 50 the segment runs from 60 down to -150.
    D3DXVECTOR4 ground = target;
    ColQueryThreadSegmentPos(&ground, D3DXVECTOR4(target.x, target.y + kGroundProbeUp, target.z, 1.0f),
                             D3DXVECTOR4(target.x, target.y - kGroundProbeDown, target.z, 1.0f), 0, 0, nullptr);
    record.position = D3DXVECTOR4(ground.x, ground.y, ground.z, 1.0f);
    record.spawnWordA = quickSlots[chosen].params[0];
    // The second parameter also chose the files to request, so the object is made with the variant
    // whose files are loaded.
    record.variant = static_cast<std::int32_t>(quickSlots[chosen].params[1]);
    const std::uint32_t id = static_cast<std::uint32_t>(quickSlots[chosen].id);
    cObj* created = ObjManager::CreateWithFiles(id, &record, -1);
    // Zeroed so that the message below has a terminated string even if no name is written.
    char name[8] = {};
    MakeObjectName(name, sizeof name, static_cast<ObjId>(id));
    char text[128];
    std::snprintf(text, sizeof text, "[Inspector] quick slot %d: %s %s at (%.2f, %.2f, %.2f)", chosen, name,
                  created != nullptr ? "created" : "not created", ground.x, ground.y, ground.z);
    HwDebugNotice(text);
}

void ObjInspector::Draw()
{
    if (!IsOn())
        return;
    DrawToolMode();
    DrawList();
    DrawHelp();
    DrawModelInfo();
    DrawPartsInfo();
    DrawCurveInfo();
    DrawLabels();
    DrawListSizes();
    DrawDispFlag();
    WorkSizeDisplay();
}

void ObjInspector::DrawToolMode()
{
    DebugPrint3DEx(450, 50, kTitleSize, kYellow, 1, "%s", kToolMode);
    int counts[kUpdateCategories + 1] = {};
    // Entry 0 collects the objects without a valid category and the others sit one higher:
    // category 3 counts in entry 4, while -1 and 16 count in entry 0. Objects hidden by the filter
    // are counted too.
    for (const ObjInspectorSlot& s : slots)
        if (s.object != nullptr)
            ++counts[s.object->category >= 0 && s.object->category < kUpdateCategories ? s.object->category + 1 : 0];
    float y = 80.0f;
    Print(450, y, kYellow, kMovePriority);
    DebugPrint3DEx(450, y += kListRowStep, kPageText, kWhite, 1, "%s%d", kNoCategory, counts[0]);
    for (int c = 0; c < kUpdateCategories; ++c)
        DebugPrint3DEx(450, y += kListRowStep, kPageText, kWhite, 1, kCategoryRow, c, counts[c + 1]);
}

void ObjInspector::DrawList()
{
    if (mode != kModeList)
        return;
    DebugPrint3DEx(kListX, kListTitleY, kPageText, kYellow, 1, kPageTitle, page + 1, pageCount);
    for (int row = 0; row < kLines; ++row) {
        // Uses the same page and line arithmetic as UpdateList, so the framed row is the object
        // that the pick button takes.
        const int at = KeptSlot(page * kLines + row);
        if (at < 0)
            break;
        cObj& o = *slots[at].object;
        const float y = kListY + kListRowStep * static_cast<float>(row);
        char name[8];
        Print(kListX, y, kWhite, NameOf(o, name));
        // The six-character name fills columns 0 to 5, the mark for an object not shown takes
        // column 6 and the entry number starts at column 7.
        if (o.IsShown() == 0)
            Print(kListX + 6 * kCell, y, kHiddenRed, "I");
        if (o.spawnEntryWord >= 0)
            DebugPrint3DEx(kListX + 7 * kCell, y, kPageText, kOrange, 1, "N%02d", o.spawnEntryWord);
        if (row == line)
            DebugDrawRect(kListX - 2, y - 1, kListX + 12 * kCell, y + kListRowStep - 1, kGreen);
    }
}

void ObjInspector::DrawHelp()
{
    float y = 560.0f;
    Print(40, y, kGreen, kHelpTitle);
    // y is captured by reference, so the second table continues below the first.
    const auto lines = [&y](const cHelpLine* help, int n) {
        for (int i = 0; i < n; ++i) {
            Print(40, y += kListRowStep, kYellow, help[i].key);
            Print(40 + 8 * kCell, y, kWhite, help[i].text);
        }
    };
    if (mode == kModeEdit)
        lines(kEditHelp, static_cast<int>(sizeof kEditHelp / sizeof kEditHelp[0]));
    else
        lines(kListHelp, static_cast<int>(sizeof kListHelp / sizeof kListHelp[0]));
    lines(kAlwaysHelp, static_cast<int>(sizeof kAlwaysHelp / sizeof kAlwaysHelp[0]));
}

void ObjInspector::DrawModelInfo()
{
    cObj* o = mode == kModeEdit ? Edited() : nullptr;
    if (o == nullptr)
        return;
    const ObjInspectorSlot& slot = slots[currentSlot >= 0 ? currentSlot : 0];
    float y = kInfoY;
    Print(kInfoX, y, kCyan, kModelInfo);
    // Addresses in full: %p, as 64-bit pointers do not fit eight digits.
    DebugPrint3DEx(kInfoX, y += kCell, kPageText, kWhite, 1, "ObjPtr:%p", static_cast<void*>(o));
    char name[8];
    DebugPrint3DEx(kInfoX, y += kCell, kPageText, kWhite, 1, "%s:", NameOf(*o, name));
    // The dash stays when the object has no such file.
    char wmb[64] = "-", wtb[64] = "-";
    const cObj::ModelFiles files = o->OwnModelFiles();
    if (files.wmb != nullptr)
        o->ownPack.NameOf(wmb, sizeof wmb, files.wmb);
    if (files.wtb != nullptr)
        o->ownPack.NameOf(wtb, sizeof wtb, files.wtb);
    DebugPrint3DEx(kInfoX, y += kCell, kPageText, kGreen, 1, "%s %s", wmb, wtb);
    DebugPrint3DEx(kInfoX, y += kCell, kPageText, kWhite, 1, kModelCounts, o->GetBoneCount(),
                   o->GetMeshCount(), o->category);
    DebugPrint3DEx(kInfoX, y += kCell, kPageText, kWhite, 1, kPolygons, PolygonCount(*o));
    DebugPrint3DEx(kInfoX, y += kCell, kPageText, kWhite, 1, "Type:%d Rtn:[%2d,%2d,%2d,%2d]", o->variant,
                   static_cast<int>(o->mode), o->action, o->step, o->parameter);
    Print(kInfoX, y += kCell, kYellow, "BeFlag:");
    const std::uint32_t flags = o->flags.load();
    for (int i = 0; i < kFlagItems; ++i)
        Print(kInfoX + 4 * kCell, y += kCell, kWhite, (flags & kFlags[i].bit) != 0 ? kFlags[i].name : "-");
    if (editCategory == 0) {
        // Counts rows from the title: the Type line is row 6 and the first flag is row 8. A line
        // added above them must be added to these numbers too.
        const float itemY = kInfoY + kCell * static_cast<float>(slot.editKind == 0 ? 6 : 8 + slot.editItem);
        DebugDrawRect(kInfoX - 2, itemY - 1, kInfoX + 30 * kCell, itemY + kCell - 1,
                      (slot.editFlags & kEditEditing) != 0 ? kYellow : kWhite);
    }
}

void ObjInspector::DrawPartsInfo()
{
    cObj* o = mode == kModeEdit && editCategory == 1 ? Edited() : nullptr;
    if (o == nullptr)
        return;
    const ObjInspectorSlot& slot = slots[currentSlot >= 0 ? currentSlot : 0];
    const float x = 500.0f;
    float y = kInfoY;
    Print(x, y, kCyan, kPartsInfo);
    const cModelNode* n = Bone(*o, slot.bone);
    if (n == nullptr) {
        Print(x, y += kCell, kWhite, "Parts:NULL");
        return;
    }
    DebugPrint3DEx(x, y += kCell, kPageText, kWhite, 1, "Parts:%d", slot.bone);
    Print(x, y += kCell, kWhite, kMirrorNone);
    // The order comes from the node and is checked before it indexes the name table.
    DebugPrint3DEx(x, y += kCell, kPageText, kWhite, 1, "Order:%s",
                   n->order >= 0 && n->order < kOrders ? kOrderNames[n->order] : "?");
    DebugPrint3DEx(x, y += kCell, kPageText, kWhite, 1, kBonePosition, n->translation.x, n->translation.y,
                   n->translation.z);
    DebugPrint3DEx(x, y += kCell, kPageText, kWhite, 1, kBoneRotation, n->rotation.x * kDegrees,
                   n->rotation.y * kDegrees, n->rotation.z * kDegrees);
    DebugPrint3DEx(x, y += kCell, kPageText, kWhite, 1, kBoneScale, n->scale.x, n->scale.y, n->scale.z);
    // Bit b belongs to the name at index b, so the table must stay in bit order.
    for (int b = 0; b < static_cast<int>(sizeof kBoneFlags / sizeof kBoneFlags[0]); ++b)
        if ((n->flags & (1u << b)) != 0)
            Print(x, y += kCell, kPink, kBoneFlags[b]);
}

void ObjInspector::DrawCurveInfo()
{
    cObj* o = mode == kModeEdit && editCategory == 3 ? Edited() : nullptr;
    // A null object stays null through the cast, so this one test covers a wrong mode, a lost
    // object and one without motion.
    auto* mot = dynamic_cast<cObjMot*>(o);
    if (mot == nullptr)
        return;
    ObjInspectorCurvePanel& panel = curvePanels[0];
    const float x = 800.0f;
    float y = kInfoY;
    const float frame = mot->motion.GetFrame();
    Print(x, y, kCyan, kCurveInfo);
    DebugPrint3DEx(x, y += kCell, kPageText, kWhite, 1, "Parts:%d", curveBone);
    DebugPrint3DEx(x, y += kCell, kPageText, kWhite, 1, "PlayFrame:%6.3f", frame);
    const MotFile& file = mot->motion.GetMotion();
    D3DXVECTOR3 v[3];
    const int found[3] = {MotFindBonePosition(&v[0], file, frame, curveBone),
                          MotFindBoneRotation(&v[1], file, frame, curveBone), MotFindBoneScale(&v[2], file, frame, curveBone)};
    const char* labels[3] = {kCurvePosition, kCurveRotation, kCurveScale};
    D3DXVECTOR3* last[3] = {&panel.position, &panel.rotation, &panel.scale};
    // Values are compared only with those of the same object and bone; otherwise a new selection
    // would show as a change.
    const bool samePanel = panel.object == o && panel.bone == curveBone;
    for (int i = 0; i < 3; ++i) {
        y += kCell;
        if (found[i] == 0) {
            DebugPrint3DEx(x, y, kPageText, kWhite, 1, "%s%s", labels[i], kNoData);
            continue;
        }
        // Degrees are for display. The comparison and the stored values stay in the unit of the
        // motion data.
        const float k = i == 1 ? kDegrees : 1.0f;
        const bool changed = samePanel && (v[i].x != last[i]->x || v[i].y != last[i]->y || v[i].z != last[i]->z);
        DebugPrint3DEx(x, y, kPageText, changed ? kPink : kWhite, 1, "%s% 7.3f% 7.3f% 7.3f", labels[i], v[i].x * k,
                       v[i].y * k, v[i].z * k);
        *last[i] = v[i];
    }
    panel.object = o;
    panel.bone = curveBone;
}

void ObjInspector::DrawLabels()
{
    if ((kindFilter & (kShowIds | kShowObjectAddress | kShowModelAddress | kShowTextureAddress)) == 0)
        return;
    const cCameraBase* camera = CameraManager::GetCurrentCamera();
    if (camera == nullptr)
        return;
    for (const ObjInspectorSlot& s : slots) {
        if (s.object == nullptr || (s.flags & kSlotHidden) != 0)
            continue;
        cObj& o = *s.object;
        D3DXVECTOR3 screen;
        camera->ProjectToScreen(&screen, D3DXVECTOR3(o.Position().x, o.Position().y, o.Position().z));
        // Points at a depth of 1 or more get no label.
        if (screen.z >= 1.0f)
            continue;
        const float x = screen.x - 96.0f;
        int at = 0;
        // Each call takes the next line, 16 units lower. It is called for enabled labels alone, so
        // those switched off leave no gap.
        const auto next = [&at, &screen] { return screen.y + 16.0f * static_cast<float>(at++); };
        char name[8];
        if ((kindFilter & kShowIds) != 0)
            Print(x, next(), kCyan, NameOf(o, name));
        if ((kindFilter & kShowObjectAddress) != 0)
            DebugPrint3DEx(x, next(), kPageText, kWhite, 1, "Ptr   :%p", static_cast<void*>(&o));
        const cObj::ModelFiles files = o.OwnModelFiles();
        if ((kindFilter & kShowModelAddress) != 0)
            DebugPrint3DEx(x, next(), kPageText, kWhite, 1, "WmbPtr:%p", files.wmb);
        if ((kindFilter & kShowTextureAddress) != 0)
            DebugPrint3DEx(x, next(), kPageText, kWhite, 1, "WtbPtr:%p", files.wtb);
    }
}

void ObjInspector::DrawListSizes()
{
    const float x = 40.0f;
    float y = 80.0f;
    Print(x, y, kYellow, kListSize);
    const struct {
        const char* label;
        eObjList list;
    } rows[] = {{"Obj  L:", kObjListMain}, {"Scr  L:", kObjListScroll}};
    for (const auto& r : rows) {
        const cObjListBase& l = ObjManager::List(r.list);
        DebugPrint3DEx(x, y += kListRowStep, kPageText, kWhite, 1, "%s%5d/%5d", r.label, l.Count(), l.Capacity());
    }
    Print(x, y += kListRowStep, kYellow, kHits);
}

void ObjInspector::DrawDispFlag()
{
    if (mode != kModeDispFlag)
        return;
    const float x = 600.0f, y0 = 100.0f;
    DebugFillRect(x, y0, x + 300.0f, y0 + kListRowStep * (kFilterItems + 3), kPanelFill);
    DebugDrawRect(x, y0, x + 300.0f, y0 + kListRowStep * (kFilterItems + 3), kWhite);
    Print(x + 8, y0 + 4, kYellow, kDispFlag);
    for (int i = 0; i < kFilterItems; ++i) {
        const float y = y0 + 4 + kListRowStep * static_cast<float>(i + 1);
        const char* label = i == 0 ? kFilterAll : i <= kKindItems ? InspectorText::kKinds[i - 1].label
                                                                  : kFilterDisplay[i - kKindItems - 1];
        // Label and bit must follow the item order of UpdateDispFlag, or the frame would mark a
        // different switch from the one pressed.
        const std::uint32_t bit = i == 0 ? kKindBits : i <= kKindItems ? InspectorText::kKinds[i - 1].bit
                                                                       : kShowIds << (i - kKindItems - 1);
        Print(x + 24, y, kWhite, label);
        // White frames mark what is on. The cursor adds a grey frame on an item that is off; on
        // item 0 one enabled kind is enough for white.
        if (i == filterCursor || (kindFilter & bit) != 0)
            DebugDrawRect(x + 20, y - 1, x + 140, y + kListRowStep - 1, (kindFilter & bit) != 0 ? kWhite : kGrey);
    }
    Print(x + 8, y0 + 4 + kListRowStep * (kFilterItems + 1), kWhite, kDispToggle);
}

void ObjInspectorFrame()
{
    // While the gate is shut neither Update nor Draw runs, and the tool keeps its state.
    if (!HwDebugToolOn(kDebugToolInspector))
        return;
    ObjInspector& tool = GetObjInspector();
    static bool configured = false;
    // The quick slots are read once, at the first frame the gate is open; a later change to the
    // setting is not seen.
    if (!configured) {
        tool.Configure();
        configured = true;
    }
    // Update must come before Draw, which follows the object pointers that Update has just put in
    // the slots.
    tool.Update(gPadState[0], gKeyState);
    Hw::cDebugPage page("Inspector");
    tool.Draw();
}
