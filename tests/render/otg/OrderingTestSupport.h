#pragma once
// Draw items that log their draws, and a heap for the tables.

#include "hw/graphic/cDrawItem.h"
#include "hw/memory/HwHeapOs.h"

#include <gtest/gtest.h>

#include <vector>

struct cDrawLog {
    std::vector<int> ids;
};

class cLogItem : public cDrawItem {
public:
    cLogItem() = default;
    cLogItem(cDrawLog* log, int id) : log_(log), id_(id) {}
    void Draw() override { log_->ids.push_back(id_); }

private:
    cDrawLog* log_ = nullptr;
    int id_ = 0;
};

// Items 0..n-1 logging into one log.
struct cItemSet {
    cItemSet(cDrawLog* log, int n) : items(n)
    {
        for (int i = 0; i < n; ++i)
            items[i] = cLogItem(log, i);
    }
    std::vector<cLogItem> items;
};

struct HeapTest : ::testing::Test {
    void SetUp() override { ASSERT_EQ(heap.Create(16 << 20), 1); }
    Hw::cHeapSystem heap;
};
