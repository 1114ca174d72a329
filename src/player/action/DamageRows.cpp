// The dispatcher rows of the evasion and damage actions.

#include "player/pl0000.h"

// Enters the check and exec handlers of the evasion and damage actions into the two dispatch
// tables, with the action number as the index. Each row keeps the pair for one action together, so
// the two tables cannot drift apart for the actions listed here. Several actions share a handler:
// 449 and 458 both run ExecLaunch, and 408, 410 and 411 all use CheckKindA. A shared handler that
// must behave differently has to look at the action itself.
void pl0000::FillDamageRows(HandlerTable& check, HandlerTable& exec)
{
    struct cRow {
        int action;
        Handler check;
        Handler exec;
    };
    // Rows need not be in order, as 458 before 451 shows, but a number should appear once: with a
    // repeated one, the later row would win.
    static const cRow kRows[] = {
        {17, &pl0000::CheckDodge, &pl0000::ExecDodge},
        {18, &pl0000::CheckLongDodge, &pl0000::ExecLongDodge},
        {20, &pl0000::CheckParryAction, &pl0000::ExecParry},
        {21, &pl0000::CheckGuardPush, &pl0000::ExecGuardPush},
        {408, &pl0000::CheckKindA, &pl0000::Exec408},
        {409, &pl0000::CheckPendingHit, &pl0000::Exec409},
        {410, &pl0000::CheckKindA, &pl0000::Exec410},
        {411, &pl0000::CheckKindA, &pl0000::Exec411},
        {412, &pl0000::CheckKindA2, &pl0000::Exec412},
        {413, &pl0000::CheckStagger, &pl0000::Exec413},
        {414, &pl0000::CheckStagger, &pl0000::Exec414},
        {415, &pl0000::CheckKindBTimed, &pl0000::Exec415},
        {416, &pl0000::CheckKindBAir, &pl0000::Exec416},
        {417, &pl0000::CheckKnockdown417, &pl0000::Exec417},
        {418, &pl0000::CheckLanding418, &pl0000::Exec418},
        {419, &pl0000::DefaultCheck, &pl0000::Exec419},
        {420, &pl0000::DefaultCheck, &pl0000::Exec420},
        {421, &pl0000::DefaultCheck, &pl0000::Exec421},
        {422, &pl0000::DefaultCheck, &pl0000::Exec422},
        {423, &pl0000::DefaultCheck, &pl0000::Exec423},
        {424, &pl0000::CheckPinned424, &pl0000::Exec424},
        {434, &pl0000::DefaultCheck, &pl0000::Exec434},
        {438, &pl0000::CheckPull438, &pl0000::Exec438},
        {439, &pl0000::DefaultCheck, &pl0000::Exec439},
        {440, &pl0000::CheckKindC, &pl0000::Exec440},
        {441, &pl0000::CheckKindC, &pl0000::Exec441},
        {442, &pl0000::DefaultCheck, &pl0000::Exec442},
        {443, &pl0000::DefaultCheck, &pl0000::Exec443},
        {449, &pl0000::DefaultCheck, &pl0000::ExecLaunch},
        {458, &pl0000::DefaultCheck, &pl0000::ExecLaunch},
        {451, &pl0000::DefaultCheck, &pl0000::Exec451},
        {452, &pl0000::DefaultCheck, &pl0000::Exec452},
        {453, &pl0000::DefaultCheck, &pl0000::Exec453},
        {454, &pl0000::DefaultCheck, &pl0000::Exec454},
        {455, &pl0000::DefaultCheck, &pl0000::Exec455},
        {456, &pl0000::DefaultCheck, &pl0000::Exec456},
        {457, &pl0000::DefaultCheck, &pl0000::Exec457},
        {459, &pl0000::DefaultCheck, &pl0000::Exec459},
        {460, &pl0000::DefaultCheck, &pl0000::Exec460},
        {461, &pl0000::DefaultCheck, &pl0000::Exec461},
        {462, &pl0000::DefaultCheck, &pl0000::Exec462},
    };
    for (const cRow& r : kRows) {
        // Both tables must reach index 462, the highest action here. Entries for numbers without a
        // row, such as 19, keep whatever they held before.
        check[static_cast<std::size_t>(r.action)] = r.check;
        exec[static_cast<std::size_t>(r.action)] = r.exec;
    }
}
