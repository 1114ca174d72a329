#pragma once
// The cut-scene hooks of the scene props: one constant row per class (batch
// switch, kind-0 rule, event numbers, palette meshes, lit and marked meshes)
// and the one begin / end pair that reads it. A begin builds the palettes
// of the row's meshes for its events (a mesh that holds palettes keeps
// them), lights and marks meshes for any event; the end gives every
// palette back whatever the event and mode, and undoes the rest unless the
// mode is 1.

#include <cstdint>
#include <initializer_list>
#include <span>

class cGameObj;
class cObj;

struct SceneMeshList {
    static constexpr int kMax = 20;

    constexpr SceneMeshList() = default;
    constexpr SceneMeshList(std::initializer_list<int> list)
    {
        for (int m : list)
            if (count < kMax)
                meshes[count++] = static_cast<std::int16_t>(m);
    }
    // Meshes first-last.
    static constexpr SceneMeshList Range(int first, int last)
    {
        SceneMeshList l;
        for (int m = first; m <= last && l.count < kMax; ++m)
            l.meshes[l.count++] = static_cast<std::int16_t>(m);
        return l;
    }
    // The whole model.
    static constexpr SceneMeshList All()
    {
        SceneMeshList l;
        l.all = true;
        return l;
    }
    constexpr bool Empty() const { return !all && count == 0; }

    bool all = false;
    int count = 0;
    std::int16_t meshes[kMax] = {};
};

struct SceneHookRow {
    enum eBatch : std::uint8_t {
        kNoBatch,
        kBatchAll,          // every mesh, before the mode test
        kBatchAllAfterMode, // every mesh, once mode 1 is out
        kBatchListed,       // the listed meshes, before the mode test
    };
    static constexpr int kMaxEvents = 15;

    const char* name;
    eBatch batch = kNoBatch;
    SceneMeshList batchMeshes = {};
    // The event numbers count only while an event of kind 0 plays.
    bool kind0 = false;
    int eventCount = 0;
    std::int16_t events[kMaxEvents] = {};
    SceneMeshList palettes = {};
    SceneMeshList lit = {};
    // Lit meshes take flag 0x2000 and every mesh word 84 = 19 (es0001).
    bool lit2000 = false;
    SceneMeshList marked = {};
    // Nonzero: the row serves only this ObjId of its class.
    std::uint32_t onlyId = 0;
};

namespace SceneEventHooks {

constexpr std::uint32_t kKind0Word = 2;
constexpr std::uint32_t kKind0Bit = 0x40000000;
constexpr std::uint32_t kLitOff = 0x40;
constexpr std::uint32_t kMarked = 0x800000;
constexpr std::uint32_t kLit2000 = 0x2000;
constexpr int kLit2000Word = 19;

std::span<const SceneHookRow> Rows();
// The row of the class by its catalogue name, or null.
const SceneHookRow* FindRow(const char* className);
// The row of the object's class (a view double: of the class it doubles),
// or null; the row's only-id is honoured.
const SceneHookRow* RowOf(const cObj& object);

// What a begin did: palettes built, lit and marked meshes changed.
struct cBeginResult {
    int palettes = 0;
    int lit = 0;
    int marked = 0;
};
// The scheme with the event given (number; an event of kind 0 playing).
cBeginResult Begin(cGameObj& object, const SceneHookRow& row, int mode, int event, bool kind0);
void End(cGameObj& object, const SceneHookRow& row, int mode);
// The palettes of every mesh of the object; the count built.
int BuildAllPalettes(cGameObj& object);
// The same with the current event; nothing for a class without a row.
void OnBegin(cGameObj& object, int mode);
void OnEnd(cGameObj& object, int mode);

} // namespace SceneEventHooks

// A class with the hooks of its row.
template <class Base>
class cSceneHooked : public Base {
public:
    using Base::Base;
    void OnEventBegin(int mode) override { SceneEventHooks::OnBegin(*this, mode); }
    void OnEventEnd(int mode) override { SceneEventHooks::OnEnd(*this, mode); }
};
