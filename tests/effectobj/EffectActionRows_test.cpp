// Every row of the effect objects' action tables, bound to a probe class of
// its length and form.

#include "obj/kit/KitFixture.h"

#include "effectobj/EffectActionRows.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <utility>
#include <vector>

namespace {

// R picks one row, and that row's first id selects the EffectActions type under test, so each row
// gets a class of its own with kCount actions. The probe logs the index of each body and check
// that runs, which lets a test compare whole vectors and catch wrong order as well as wrong
// choice.
template <std::size_t R>
class cRowProbe : public cGameObj {
public:
    static constexpr EffectActionRow kRowOf = kEffectActionRows[R];
    using Actions = EffectActions<cRowProbe, kRowOf.ids[0]>;
    static constexpr int N = Actions::kCount;

    int Init() override { return 1; }
    template <int I>
    void Body()
    {
        ran.push_back(I);
    }
    template <int I>
    void Check()
    {
        checks.push_back(I);
        // The switch is one-shot: exchange hands over the number and puts back -1, so a later
        // check leaves the action alone.
        if (switchTo >= 0)
            action = std::exchange(switchTo, -1);
    }
    void EmptyCheck() {}

    std::vector<int> ran;
    std::vector<int> checks;
    std::int32_t switchTo = -1;
};

template <class P, class Seq>
struct Tables;
template <class P, int... I>
struct Tables<P, std::integer_sequence<int, I...>> {
    using Handler = typename P::Actions::Handler;
    static constexpr Handler kExec[sizeof...(I)] = {&P::template Body<I>...};
    static constexpr Handler kCheck[sizeof...(I)] = {
        (((P::kRowOf.emptyChecks >> I) & 1u) != 0 ? &P::EmptyCheck : &P::template Check<I>)...};
};

template <class P>
int RunOnce(P& o)
{
    using T = Tables<P, std::make_integer_sequence<int, P::N>>;
    // Both logs are cleared first, so expectations after a call describe that single update.
    o.ran.clear();
    o.checks.clear();
    // The choice is made at compile time because Run takes the check table only for rows with two
    // tables.
    if constexpr (P::kRowOf.tables == 2)
        return P::Actions::Run(o, T::kCheck, T::kExec);
    else
        return P::Actions::Run(o, T::kExec);
}

template <std::size_t R>
void WalkRow(kittest::KitTest& t)
{
    using P = cRowProbe<R>;
    constexpr EffectActionRow row = P::kRowOf;
    SCOPED_TRACE(::testing::Message() << "row of 0x" << std::hex << row.ids[0]);
    constexpr bool two = row.tables == 2;
    P* o = t.New<P>();
    ASSERT_NE(o, nullptr);

    // Outside the table: the reset form runs action 0 and keeps 0; the
    // no-guard form runs nothing and keeps the number.
    for (std::int32_t a : {P::N, -1}) {
        o->action = a;
        const int r = RunOnce(*o);
        if constexpr (row.guard == eActionGuard::kReset) {
            EXPECT_EQ(r, 1) << a;
            EXPECT_EQ(o->action, 0) << a;
            EXPECT_EQ(o->ran, std::vector<int>{0}) << a;
        } else {
            EXPECT_EQ(r, 0) << a;
            EXPECT_EQ(o->action, a) << a;
            EXPECT_TRUE(o->ran.empty()) << a;
        }
    }

    // The last entry is that action's own body.
    o->action = P::N - 1;
    EXPECT_EQ(RunOnce(*o), 1);
    EXPECT_EQ(o->ran, std::vector<int>{P::N - 1});

    if constexpr (two) {
        // A check that switches runs the new action's body that update.
        o->action = 0;
        // This relies on action 0 having a real check, since EmptyCheck would never read switchTo.
        // The new action's own check must not run in the same update, hence checks holds 0 alone.
        o->switchTo = P::N - 1;
        EXPECT_EQ(RunOnce(*o), 1);
        EXPECT_EQ(o->checks, std::vector<int>{0});
        EXPECT_EQ(o->ran, std::vector<int>{P::N - 1});
        EXPECT_EQ(o->action, P::N - 1);
        // The empty checks: the body alone.
        for (int i = 0; i < P::N; ++i) {
            // switchTo is back at -1 here, so each action keeps its number and runs its own body.
            o->action = i;
            RunOnce(*o);
            const bool empty = ((row.emptyChecks >> i) & 1u) != 0;
            EXPECT_EQ(o->checks, empty ? std::vector<int>{} : std::vector<int>{i}) << i;
            EXPECT_EQ(o->ran, std::vector<int>{i}) << i;
        }
    }
}

template <std::size_t... R>
void WalkRows(kittest::KitTest& t, std::index_sequence<R...>)
{
    (WalkRow<R>(t), ...);
}

using EffectRowTest = kittest::KitTest;

TEST_F(EffectRowTest, EveryEffectActionRowRunsItsTableByItsGuard)
{
    WalkRows(*this, std::make_index_sequence<std::size(kEffectActionRows)>{});
}

TEST(EffectActionRows, TheUnguardedRowsAndTheEmptyChecks)
{
    std::vector<std::uint32_t> unguarded;
    for (const EffectActionRow& row : kEffectActionRows)
        if (row.guard == eActionGuard::kNoGuard)
            unguarded.insert(unguarded.end(), row.ids, row.ids + row.idCount);
    // Ids are gathered in table order and the vectors compare in order, so moving a row fails this
    // too.
    EXPECT_EQ(unguarded, (std::vector<std::uint32_t>{0x6001d, 0x6001e, 0x60054, 0x60101, 0x60200, 0x60201}));
    EXPECT_EQ(EffectActionRowFind(0x60104)->emptyChecks, 0b110u);
    // Bits 1, 2, 3 and 5 are set, so actions 0 and 4 keep a real check.
    EXPECT_EQ(EffectActionRowFind(0x60106)->emptyChecks, 0b101110u);
    EXPECT_EQ(EffectActionRowFind(0x60003)->entries, 55);
    EXPECT_EQ(EffectActionRowFind(0x60044), nullptr);
}

} // namespace
