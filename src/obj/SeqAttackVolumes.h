#pragma once
// Attack volumes from a motion sequence's active windows: each window's
// kind picks an attack type (and whether the window keeps its kind as the
// hit's sub-kind) from the class's table; the volumes are built by
// BuildHitShape, their power doubled while the object's timed power-up runs,
// none while its time scale is 0.01 or less or the caller holds them.

#include "model/cSeqPlayer.h"
#include "obj/AttackTypeTables.h"
#include "obj/HitShapeBuild.h"
#include "obj/cGameObj.h"

#include <concepts>
#include <cstddef>

struct AttackKindRow {
    int type;
    bool keepsKind;
};

// A class's window kinds; a kind outside the table is row 0's type with
// sub-kind 0.
template <std::size_t N>
class AttackTypeTable {
public:
    static_assert(N > 0);
    constexpr explicit AttackTypeTable(const AttackKindRow (&rows)[N]) : rows_(rows) {}

    constexpr int TypeOf(int kind, int* subKind) const
    {
        const bool known = static_cast<unsigned>(kind) < N;
        const AttackKindRow& row = rows_[known ? kind : 0];
        if (subKind != nullptr)
            *subKind = known && row.keepsKind ? kind : 0;
        return row.type;
    }
    static constexpr std::size_t Count() { return N; }

private:
    const AttackKindRow (&rows_)[N];
};

// A class's window kinds as spans of kinds (first..last -> type) of an
// AttackTypes::TypeTable: a kind in no span is the table's fallback type
// with sub-kind 0; a kind in a span is its own sub-kind when keepsKind.
class AttackRangeTypeTable {
public:
    constexpr AttackRangeTypeTable(const AttackTypes::TypeTable& spans, bool keepsKind)
        : spans_(spans), keepsKind_(keepsKind)
    {
    }

    int TypeOf(int kind, int* subKind) const
    {
        if (subKind != nullptr)
            *subKind = keepsKind_ && spans_.Contains(kind) ? kind : 0;
        return spans_.LookupInt(kind);
    }

private:
    const AttackTypes::TypeTable& spans_;
    bool keepsKind_;
};

// Either table: the type of a window kind and its sub-kind.
template <typename Kinds>
concept AttackKindTable = requires(const Kinds& kinds, int kind, int* subKind) {
    { kinds.TypeOf(kind, subKind) } -> std::same_as<int>;
};

constexpr float kSeqAttackMinScale = 0.01f;
constexpr float kSeqAttackTimedFactor = 2.0f;

struct cSeqAttackFrame {
    int filter;     // the target filter part
    float power;    // the hit's extra power word
    int table;      // the attack power table (the family's owner id)
    bool timed;     // the timed power-up runs: power x2
    bool held;      // no volumes this frame (a counter freeze)
    // The windows' three sizes scaled by it before the shape is built.
    float sizeFactor = 1.0f;
    // When 0 or more, only windows striking as this type carry `power`.
    int powerType = -1;
};

// Resets volume(0..count-1), then builds one from each of the first count
// active windows of the object's motion sequence into windows[]; the number
// of windows taken.
template <AttackKindTable Kinds, typename Volume>
int BuildSeqAttackVolumes(cGameObj& object, SeqWindow* windows, int count, const Kinds& kinds,
                          const cSeqAttackFrame& frame, Volume&& volume)
{
    for (int i = 0; i < count; ++i)
        volume(i).Reset();
    if (object.timeScale <= kSeqAttackMinScale || frame.held)
        return 0;
    const int n = object.motion.seq.GetActiveWindows(windows, count);
    const float factor = frame.timed ? kSeqAttackTimedFactor : 1.0f;
    // Windows on one bone (most of a sequence's) find it once.
    int lastBone = -1;
    const cModelNode* node = nullptr;
    for (int i = 0; i < n; ++i) {
        if (frame.sizeFactor != 1.0f) {
            windows[i].size *= frame.sizeFactor;
            windows[i].size2 *= frame.sizeFactor;
            windows[i].size3 *= frame.sizeFactor;
        }
        int subKind = 0;
        const int type = kinds.TypeOf(windows[i].kind, &subKind);
        if (i == 0 || windows[i].bone != lastBone) {
            lastBone = windows[i].bone;
            node = object.GetBone(lastBone);
        }
        const float power = frame.powerType < 0 || type == frame.powerType ? frame.power : 0.0f;
        BuildHitShapeOn(object, node, &volume(i), windows[i], frame.filter, type, factor, power, frame.table,
                        subKind);
    }
    return n;
}
