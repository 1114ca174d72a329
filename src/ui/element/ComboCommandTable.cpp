/*
 * Searches a command table that it does not own: Install keeps only the pointer, so the rows must
 * outlive their use here.
 */
#include "ui/element/ComboCommandTable.h"

namespace ComboCommandTable {

namespace {
const ComboCommandRow* gCommandRows = nullptr;
int gCommandRowCount = 0;
} // namespace

void Install(const ComboCommandRow* rows, int count)
{
    gCommandRows = rows;
    gCommandRowCount = rows != nullptr && count > 0 ? count : 0;
}

const ComboCommandRow* Find(int comboClass)
{
    if (comboClass < 0)
        return nullptr;
    // Stops at the count or the first -1, whichever comes first.
    for (int i = 0; i < gCommandRowCount && gCommandRows[i].comboClass != -1; ++i)
        if (gCommandRows[i].comboClass == comboClass)
            return &gCommandRows[i];
    return nullptr;
}

int CodeCount(const ComboCommandRow& row)
{
    int n = 0;
    // The bound is tested first because a full row has no closing 0.
    while (n < ComboCommandRow::kCodes && row.codes[n] != 0)
        ++n;
    return n;
}

} // namespace ComboCommandTable
