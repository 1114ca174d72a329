#pragma once
// The action tables of the effect and set-piece objects: one row per class
// (or per group of classes sharing a layout) giving the number of entries,
// one or two tables, the range guard and what runs after the body. A class
// binds its bodies through EffectActions<T, id>, whose table length and
// guard come from its row, so a table of another length does not compile.

#include "obj/ObjActionTable.h"
#include "obj/cObjMot.h"

#include <cstddef>
#include <cstdint>

struct EffectActionRow {
    static constexpr int kMaxIds = 5;
    std::uint32_t ids[kMaxIds] = {};
    int idCount = 0;
    // 1: exec table only; 2: a check table before the exec table.
    int tables = 1;
    int entries = 0;
    eActionGuard guard = eActionGuard::kReset;
    // After the body: the motion player's update, then the frame events of
    // the motion's sequence.
    bool motionUpdate = false;
    bool events = false;
    // Check-table entries that do nothing (bit n: action n runs its body
    // alone).
    std::uint32_t emptyChecks = 0;

    constexpr bool Has(std::uint32_t id) const
    {
        for (int i = 0; i < idCount; ++i)
            if (ids[i] == id)
                return true;
        return false;
    }
};

namespace effectrows {

constexpr EffectActionRow One(std::uint32_t id, int entries, eActionGuard guard, bool events)
{
    EffectActionRow row;
    row.ids[0] = id;
    row.idCount = 1;
    row.entries = entries;
    row.guard = guard;
    row.events = events;
    return row;
}

template <class... Ids>
constexpr EffectActionRow Many(int entries, bool events, Ids... ids)
{
    static_assert(sizeof...(Ids) <= EffectActionRow::kMaxIds);
    EffectActionRow row;
    const std::uint32_t list[] = {ids...};
    for (std::uint32_t id : list)
        row.ids[row.idCount++] = id;
    row.entries = entries;
    row.events = events;
    return row;
}

constexpr EffectActionRow Two(EffectActionRow row, std::uint32_t emptyChecks = 0)
{
    row.tables = 2;
    row.emptyChecks = emptyChecks;
    return row;
}

constexpr EffectActionRow WithMotionUpdate(EffectActionRow row)
{
    row.motionUpdate = true;
    return row;
}

constexpr eActionGuard kReset = eActionGuard::kReset;
constexpr eActionGuard kNone = eActionGuard::kNoGuard;

} // namespace effectrows

inline constexpr EffectActionRow kEffectActionRows[] = {
    effectrows::One(0x60003, 55, effectrows::kReset, false),
    effectrows::One(0x60006, 4, effectrows::kReset, false),
    effectrows::One(0x60007, 1, effectrows::kReset, false),
    effectrows::One(0x6000d, 6, effectrows::kReset, true),
    effectrows::One(0x6000f, 3, effectrows::kReset, false),
    effectrows::WithMotionUpdate(effectrows::Many(6, true, 0x60015u, 0x60016u)),
    effectrows::One(0x60017, 2, effectrows::kReset, true),
    effectrows::One(0x60018, 3, effectrows::kReset, false),
    effectrows::One(0x60019, 1, effectrows::kReset, true),
    effectrows::One(0x6001d, 3, effectrows::kNone, false),
    effectrows::One(0x6001e, 1, effectrows::kNone, false),
    effectrows::One(0x60020, 1, effectrows::kReset, false),
    effectrows::Many(4, true, 0x60024u, 0x60025u, 0x60026u, 0x60029u),
    effectrows::Many(2, true, 0x60027u, 0x60028u, 0x6002au, 0x6002bu, 0x6002cu),
    effectrows::One(0x6002d, 2, effectrows::kReset, true),
    effectrows::One(0x60040, 6, effectrows::kReset, true),
    effectrows::One(0x60041, 2, effectrows::kReset, true),
    effectrows::One(0x60050, 5, effectrows::kReset, false),
    effectrows::One(0x60054, 2, effectrows::kNone, false),
    effectrows::Two(effectrows::Many(3, true, 0x60100u, 0x60104u), (1u << 1) | (1u << 2)),
    effectrows::One(0x60101, 2, effectrows::kNone, false),
    effectrows::Two(effectrows::One(0x60106, 6, effectrows::kReset, true),
                    (1u << 1) | (1u << 2) | (1u << 3) | (1u << 5)),
    effectrows::Two(effectrows::One(0x60110, 4, effectrows::kReset, true)),
    effectrows::Two(effectrows::One(0x60120, 5, effectrows::kReset, true)),
    effectrows::Two(effectrows::One(0x60130, 2, effectrows::kReset, true)),
    [] {
        EffectActionRow row = effectrows::Many(1, false, 0x60200u, 0x60201u);
        row.guard = effectrows::kNone;
        return row;
    }(),
};

// The row of an object id; null for a class without an action table.
constexpr const EffectActionRow* EffectActionRowFind(std::uint32_t id)
{
    for (const EffectActionRow& row : kEffectActionRows)
        if (row.Has(id))
            return &row;
    return nullptr;
}

namespace effectrows {

constexpr bool IdsAreUnique()
{
    int seen = 0;
    for (const EffectActionRow& row : kEffectActionRows)
        for (int i = 0; i < row.idCount; ++i, ++seen) {
            int count = 0;
            for (const EffectActionRow& other : kEffectActionRows)
                count += other.Has(row.ids[i]) ? 1 : 0;
            const bool checksFit = row.entries >= 32 || (row.emptyChecks >> row.entries) == 0;
            if (count != 1 || row.entries <= 0 || !checksFit)
                return false;
        }
    return seen > 0;
}
static_assert(IdsAreUnique(), "an object id in two rows, or a row without entries");

} // namespace effectrows

// The dispatcher of the class T with object id Id, shaped by its row.
template <class T, std::uint32_t Id>
struct EffectActions {
    static_assert(EffectActionRowFind(Id) != nullptr, "the class has no action table");
    static constexpr EffectActionRow kRow = *EffectActionRowFind(Id);
    static constexpr int kCount = kRow.entries;
    using Table = ObjActionTable<T, kCount, kRow.guard>;
    using Handler = typename Table::Handler;

    // One update of a one-table class: the body of the object's action,
    // then what its row runs after it; 0 when the no-guard form met an
    // action outside and ran nothing.
    static int Run(T& object, const Handler (&exec)[kCount])
        requires(kRow.tables == 1)
    {
        if (Table::RunEntry(object, exec) == 0)
            return 0;
        After(object);
        return 1;
    }

    // One update of a two-table class: the check of the object's action,
    // then the body of the action the check left, then what follows.
    static int Run(T& object, const Handler (&check)[kCount], const Handler (&exec)[kCount])
        requires(kRow.tables == 2)
    {
        if (Table::RunEntry(object, check) == 0 || Table::RunEntry(object, exec) == 0)
            return 0;
        After(object);
        return 1;
    }

private:
    static void After(T& object)
    {
        if constexpr (kRow.motionUpdate)
            object.motion.Update();
        if constexpr (kRow.events)
            ObjFireSeqEvents(object);
    }
};
