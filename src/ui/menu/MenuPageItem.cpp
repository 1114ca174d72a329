/*
 * Looks up rows of a page's item table by item index and answers single fields of them. The
 * accessors go through MenuItemFind and turn a missing row into a fallback value, so callers need
 * no null test. A table must close with the kEnd row, since both loops stop only there.
 */
#include "ui/menu/MenuPageItem.h"

const MenuPageItem* MenuItemFind(const MenuPageItem* table, int index)
{
    // Negative indexes are refused before the cast to unsigned, where -2 would turn into
    // 0xFFFFFFFE. Among rows with the same index the first wins.
    if (table == nullptr || index < 0)
        return nullptr;
    for (const MenuPageItem* row = table; row->index != MenuPageItem::kEnd; ++row)
        if (row->index == static_cast<std::uint32_t>(index))
            return row;
    return nullptr;
}

int MenuItemPartA(const MenuPageItem* table, int index)
{
    const MenuPageItem* row = MenuItemFind(table, index);
    return row != nullptr ? row->partA : 0;
}

int MenuItemPartB(const MenuPageItem* table, int index)
{
    const MenuPageItem* row = MenuItemFind(table, index);
    return row != nullptr ? row->partB : 0;
}

int MenuItemPartC(const MenuPageItem* table, int index)
{
    const MenuPageItem* row = MenuItemFind(table, index);
    return row != nullptr ? row->partC : 0;
}

int MenuItemState(const MenuPageItem* table, int index)
{
    const MenuPageItem* row = MenuItemFind(table, index);
    // Missing is -1 here rather than 0, so it stays distinct from a page state of 0.
    return row != nullptr ? row->state : -1;
}

std::uint32_t MenuItemMessage(const MenuPageItem* table, int index)
{
    const MenuPageItem* row = MenuItemFind(table, index);
    return row != nullptr ? row->messageId : MenuPageItem::kNoMessage;
}

int MenuItemCount(const MenuPageItem* table)
{
    int n = 0;
    if (table != nullptr)
        while (table[n].index != MenuPageItem::kEnd)
            ++n;
    return n;
}
