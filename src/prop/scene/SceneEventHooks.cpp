/*
 * Switches scene props into and out of their event look, driven by a constant table with one row
 * per class name. OnBegin and OnEnd find the object's row through RowOf and pass it to Begin or
 * End, which set batch values, bone palettes and mesh flags. Nothing records what Begin did: End
 * works it out again from the row and the mode, so both calls need the same mode. An object
 * without a row is left alone.
 */
#include "prop/scene/SceneEventHooks.h"

#include "event/EventSystem.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeapLayout.h"
#include "model/cModelMesh.h"
#include "obj/cGameObj.h"
#include "obj/catalogue/ObjClass.h"

#include <cstdio>
#include <cstring>

namespace SceneEventHooks {

namespace {

using M = SceneMeshList;

// A row written as a chain: Row("es0009").Lit({2}).
struct Row {
    constexpr explicit Row(const char* name) { r.name = name; }
    // Each step changes a copy and returns it, which lets the whole chain run at compile time.
    // Steps write separate fields, so their order within a row does not matter.
    constexpr Row Batch(SceneHookRow::eBatch b, M meshes = {}) const
    {
        Row c = *this;
        c.r.batch = b;
        c.r.batchMeshes = meshes;
        return c;
    }
    constexpr Row Kind0() const
    {
        Row c = *this;
        c.r.kind0 = true;
        return c;
    }
    constexpr Row Events(std::initializer_list<int> list, M palettes) const
    {
        Row c = *this;
        // Entries beyond kMaxEvents are dropped without any error, so a longer list needs a larger
        // limit.
        for (int e : list)
            if (c.r.eventCount < SceneHookRow::kMaxEvents)
                c.r.events[c.r.eventCount++] = static_cast<std::int16_t>(e);
        c.r.palettes = palettes;
        return c;
    }
    constexpr Row Lit(M meshes, bool variant2000 = false) const
    {
        Row c = *this;
        c.r.lit = meshes;
        c.r.lit2000 = variant2000;
        return c;
    }
    constexpr Row Marked(M meshes) const
    {
        Row c = *this;
        c.r.marked = meshes;
        return c;
    }
    // Narrows the row to one objId. Left at 0, the row serves every object of the class; see
    // RowOf.
    constexpr Row Only(std::uint32_t id) const
    {
        Row c = *this;
        c.r.onlyId = id;
        return c;
    }
    // Implicit on purpose of use: kRows holds SceneHookRow, and this turns each finished chain
    // into one.
    constexpr operator SceneHookRow() const { return r; }
    SceneHookRow r{};
};

// kAll and kListed take effect in every mode, while kAfterMode is skipped when an event begins in
// mode 1. kListed touches only the meshes named with it.
constexpr auto kAll = SceneHookRow::kBatchAll;
constexpr auto kAfterMode = SceneHookRow::kBatchAllAfterMode;
constexpr auto kListed = SceneHookRow::kBatchListed;

// FindRow takes the first row with a matching name, so a second row for the same class would never
// be reached. The event list governs only the palettes; Lit and Marked apply whatever the event
// number. For example, es0009 has no events, yet its mesh 2 is lit at every begin outside mode 1.
constexpr SceneHookRow kRows[] = {
    // The classes of their own code.
    Row("es0001").Batch(kAll).Kind0().Events({69, 124, 126}, M::Range(0, 8)).Lit({5}, true).Marked({1, 6, 7, 8}),
    Row("es0003")
        .Batch(kAll)
        .Kind0()
        .Events({19, 21, 37, 48, 53, 54, 55, 61, 76, 113, 115, 121, 132, 225, 227}, {0, 1, 2, 4, 5, 6, 7})
        .Lit({3})
        .Marked({6, 7}),
    Row("es0006")
        .Batch(kAll)
        .Events({23, 48, 69, 89, 124, 126}, {0, 4, 6, 8, 9, 12, 17})
        .Lit({2, 5, 7, 13, 14, 19, 20})
        .Marked({16}),
    Row("es000b").Events({19}, M::Range(0, 6)),
    Row("es000d").Kind0().Events({69, 124, 126}, {0, 1, 2, 4, 5, 6}).Lit({3}).Marked({5, 6}),
    Row("es0022").Events({19}, {0, 1}),
    Row("es0024").Events({227, 231}, {0, 1}),
    Row("es0027").Events({53, 54, 87, 132, 231}, M::Range(0, 3)),
    Row("pl0037")
        .Kind0()
        .Events({23, 42, 53, 54, 56, 61, 69, 113, 115, 124, 126, 121, 132, 225}, M::Range(0, 3))
        .Only(0xb070f),
    Row("es007f").Events({24, 25, 26, 34, 38, 41, 43, 54, 59, 61, 76, 89, 115, 126, 173}, M::Range(0, 11)),
    Row("es008a").Kind0().Events({56}, {0, 1}),
    Row("es0090").Events({255}, {}),
    Row("es0093").Events({76}, M::Range(0, 4)),
    Row("es0094").Events({76}, {0}),
    Row("es009d").Events({3}, M::All()),
    // The model-only props.
    Row("es0005").Marked({3}),
    Row("es0007").Lit({2, 3, 5, 6}).Marked({7, 8, 9, 10}),
    Row("es0009").Lit({2}),
    Row("es0017").Lit({2}),
    Row("es0020").Events({231}, {0}),
    Row("es0021").Batch(kAfterMode).Events({76}, {0, 1, 2}),
    Row("es002c").Events({7}, M::All()),
    Row("es0051").Events({47}, {0, 1}),
    Row("es0054").Kind0().Events({19}, M::Range(0, 12)).Lit({11}).Marked({8, 12}),
    Row("es0055").Events({38, 47, 59, 89, 141}, {0}),
    Row("es0058").Events({37}, M::All()),
    Row("es0059").Lit({2}),
    Row("es0072").Events({119, 121}, M::Range(0, 4)),
    Row("es007d").Events({34}, {0, 1}),
    Row("es007e").Lit({1}),
    Row("es0083").Events({34}, {0}),
    Row("es0085").Events({54, 225}, M::All()),
    Row("es0086").Batch(kListed, {0, 2, 3}).Events({54}, M::All()),
    Row("es0087").Events({7, 16}, M::All()),
    Row("es008e").Events({47}, M::Range(0, 3)),
    Row("es0091").Events({38}, {0}),
    Row("es0095").Events({29, 76}, {0}),
    Row("es0098").Events({69}, {0}),
    Row("es009b").Events({57, 61}, {0, 1, 2}),
    Row("es009e").Events({3, 46, 47, 48}, M::All()),
    Row("es0101").Events({135, 227, 231}, M::All()),
    Row("es0105").Batch(kListed, {1}).Events({61}, M::Range(0, 8)),
    Row("es0106").Events({59}, {0}),
    Row("es0108").Batch(kAll).Events({46}, {0}),
    Row("es010d").Events({47, 193}, {0, 1, 2}),
    Row("es0114").Lit({2, 4}),
    Row("es0115").Events({46}, {0, 4, 5}),
    Row("es012d").Events({163}, M::All()),
    Row("es0133").Events({38}, {0}),
    Row("es013a").Events({55, 141}, M::Range(0, 4)),
    Row("es0148").Lit({6, 9, 10}),
    Row("es014e").Kind0().Events({69, 124, 126}, M::Range(0, 4)).Marked({1}),
    Row("es015c").Events({34}, {0}),
    Row("es0175").Events({76}, M::All()),
    Row("es0719").Events({26}, {0, 1}),
    Row("es0720").Events({26}, {0}),
    Row("es0721").Events({26}, M::Range(0, 10)),
    Row("es0723").Events({26}, M::Range(0, 5)),
    Row("es1004").Events({255}, M::Range(0, 7)).Lit({3}).Marked({4, 6}),
    Row("gm0058").Lit({-1}),
    Row("gm0429").Events({115}, M::Range(0, 19)),
    // The cloth props.
    Row("es012e").Lit({9, 11}).Marked({6, 13}),
    Row("es013d").Events({38, 59, 76, 121, 135}, M::Range(0, 3)),
    Row("es1002").Batch(kAfterMode).Kind0().Events({76}, M::Range(0, 11)).Lit({2}),
    Row("es1003").Lit({15, 16}).Marked({14}),
    // The props of their own set-up; es015d's palette entry names event -1
    // and mesh -1.
    Row("es0140").Events({46, 47, 193}, M::Range(0, 8)),
    Row("es015d").Events({-1}, {-1}).Lit({0, 1}),
    Row("es0711").Events({59}, M::Range(0, 16)),
};

// The palettes come from the scene heap, else the default heap.
Hw::cHeap* PaletteHeap()
{
    Hw::cHeap* heap = Hw::GetGameHeap(Hw::kHeapScene);
    return heap != nullptr ? heap : Hw::GetDefaultHeap();
}

template <typename F>
void EachMesh(cGameObj& object, const SceneMeshList& list, F&& f)
{
    // Meshes the object does not have are passed over, so the counts kept by the callbacks cover
    // existing meshes only.
    for (int i = 0; i < list.count; ++i)
        if (cModelMesh* mesh = object.GetMesh(list.meshes[i]))
            f(*mesh);
}

// A row without events matches nothing, and so never gets palettes.
bool Listed(const SceneHookRow& row, int event)
{
    for (int i = 0; i < row.eventCount; ++i)
        if (row.events[i] == event)
            return true;
    return false;
}

void SetBatch(cGameObj& object, const SceneHookRow& row, int value)
{
    // Both whole-object kinds end in the same call; they differ only in when Begin makes it.
    if (row.batch == SceneHookRow::kBatchListed)
        EachMesh(object, row.batchMeshes, [value](cModelMesh& m) { m.SetBatchValue(value); });
    else if (row.batch != SceneHookRow::kNoBatch)
        object.SetBatchValue(value);
}

void LogBegin(const SceneHookRow& row, int event, const cBeginResult& r, const cGameObj& object)
{
    char text[160];
    // snprintf returns the length it wanted, not what fitted, so the later checks on the running
    // position matter. With 160 bytes the mesh list stops at position 152, and the palette count
    // is added only below 144.
    int at = std::snprintf(text, sizeof text, "[%s] event %d begin", row.name, event);
    if (r.lit > 0) {
        at += std::snprintf(text + at, sizeof text - static_cast<std::size_t>(at), " lit");
        for (int i = 0; i < row.lit.count && at < static_cast<int>(sizeof text) - 8; ++i)
            if (object.GetMesh(row.lit.meshes[i]) != nullptr)
                at += std::snprintf(text + at, sizeof text - static_cast<std::size_t>(at), " %d", row.lit.meshes[i]);
    }
    if (r.palettes > 0 && at < static_cast<int>(sizeof text) - 16)
        std::snprintf(text + at, sizeof text - static_cast<std::size_t>(at), " palettes %d", r.palettes);
    HwDebugPrint("%s\n", text);
}

} // namespace

std::span<const SceneHookRow> Rows()
{
    return kRows;
}

const SceneHookRow* FindRow(const char* className)
{
    if (className == nullptr)
        return nullptr;
    for (const SceneHookRow& row : kRows)
        if (std::strcmp(row.name, className) == 0)
            return &row;
    return nullptr;
}

// The lookup uses the name from the class's MemberSource, not necessarily that of the class
// itself. The row for pl0037 carries 0xb070f, so objects of that class with any other objId get
// null, as if they had no row.
const SceneHookRow* RowOf(const cObj& object)
{
    const ObjClass* cls = ObjClassOf(object);
    if (cls == nullptr)
        return nullptr;
    const SceneHookRow* row = FindRow(cls->MemberSource().name);
    return row != nullptr && (row->onlyId == 0 || row->onlyId == object.objId) ? row : nullptr;
}

namespace {

// One mesh's palettes over the object's bones: 1 when built.
int BuildMeshPalettes(cGameObj& object, cModelMesh& mesh, Hw::cHeap* heap)
{
    // The mesh gets the object's current bone matrices and count before its palettes are built.
    // The result is reduced to 0 or 1 so that callers can add it up.
    mesh.SetModelBones(object.GetBoneMatrices(), object.GetBoneCount());
    return mesh.BuildPalettes(heap) != 0 ? 1 : 0;
}

} // namespace

// Goes through the object's real mesh count instead of a row's list, and returns how many meshes
// had palettes built.
int BuildAllPalettes(cGameObj& object)
{
    Hw::cHeap* heap = PaletteHeap();
    int built = 0;
    for (int i = 0; i < object.GetMeshCount(); ++i)
        if (cModelMesh* m = object.GetMesh(i))
            built += BuildMeshPalettes(object, *m, heap);
    return built;
}

// Applies the row in a fixed order: batch value, palettes, lit meshes, marked meshes. The result
// counts the meshes affected, and all its counts stay at their initial values in mode 1.
cBeginResult Begin(cGameObj& object, const SceneHookRow& row, int mode, int event, bool kind0)
{
    cBeginResult result;
    if (row.batch != SceneHookRow::kBatchAllAfterMode)
        SetBatch(object, row, 1);
    // Mode 1 ends here with at most the batch value set. Palettes and flags are untouched, which
    // is why End also returns before the flags in this mode.
    if (mode == 1) {
        HwDebugPrint("[%s] event %d begin mode 1\n", row.name, event);
        return result;
    }
    if (row.batch == SceneHookRow::kBatchAllAfterMode)
        SetBatch(object, row, 1);
    // A row marked Kind0 needs the kind0 flag as well as a listed event. es000d at event 69
    // without the flag builds no palettes, but its meshes are still lit and marked below.
    if (Listed(row, event) && (!row.kind0 || kind0)) {
        if (row.palettes.all) {
            result.palettes = BuildAllPalettes(object);
        } else {
            Hw::cHeap* heap = PaletteHeap();
            EachMesh(object, row.palettes,
                     [&](cModelMesh& m) { result.palettes += BuildMeshPalettes(object, m, heap); });
        }
    }
    // There are two ways to light a mesh: the lit2000 variant raises a single flag, the usual one
    // clears kLitOff and raises kMarked. End has to reverse the same pair, so change both
    // together.
    EachMesh(object, row.lit, [&](cModelMesh& m) {
        if (row.lit2000) {
            m.SetFlags(kLit2000, 1);
        } else {
            m.SetFlags(kLitOff, 0);
            m.SetFlags(kMarked, 1);
        }
        ++result.lit;
    });
    // This word is set on the object, not per mesh, so it is written only if at least one listed
    // mesh exists.
    if (row.lit2000 && result.lit > 0)
        object.SetMeshWord84(kLit2000Word);
    EachMesh(object, row.marked, [&](cModelMesh& m) {
        m.SetFlags(kMarked, 1);
        ++result.marked;
    });
    LogBegin(row, event, result, object);
    return result;
}

// Takes back what Begin applied. Palettes are released in every mode and for every event, because
// nothing tells End whether Begin built them.
void End(cGameObj& object, const SceneHookRow& row, int mode)
{
    if (row.palettes.all)
        object.ReleasePalettes();
    else
        EachMesh(object, row.palettes, [](cModelMesh& m) { m.ReleasePalettes(); });
    // The value goes back to 0, not to whatever it was before the event.
    if (row.batch != SceneHookRow::kNoBatch)
        SetBatch(object, row, 0);
    HwDebugPrint("[%s] event end\n", row.name);
    if (mode == 1)
        return;
    int lit = 0;
    // Flags are set to fixed values too: a mesh lit the usual way always leaves with kLitOff
    // raised and kMarked cleared, whatever it had before Begin.
    EachMesh(object, row.lit, [&](cModelMesh& m) {
        if (row.lit2000) {
            m.SetFlags(kLit2000, 0);
        } else {
            m.SetFlags(kLitOff, 1);
            m.SetFlags(kMarked, 0);
        }
        ++lit;
    });
    if (row.lit2000 && lit > 0)
        object.SetMeshWord84(0);
    EachMesh(object, row.marked, [](cModelMesh& m) { m.SetFlags(kMarked, 0); });
}

// The event number and the kind0 flag are read at this moment, so both must already be current
// when the hook runs.
void OnBegin(cGameObj& object, int mode)
{
    if (const SceneHookRow* row = RowOf(object))
        Begin(object, *row, mode, GetCurrentEventNumber(), GameFlags::Test(kKind0Word, kKind0Bit));
}

// The row is looked up afresh, so the object must still have the class and objId it had at OnBegin
// for the same row to be undone.
void OnEnd(cGameObj& object, int mode)
{
    if (const SceneHookRow* row = RowOf(object))
        End(object, *row, mode);
}

} // namespace SceneEventHooks
