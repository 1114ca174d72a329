#pragma once
// The room changes room r520's gimmicks post, kept in order for the tests.

#include "gimmick/gm05/R520Hooks.h"

#include <tuple>
#include <vector>

namespace r520_test {

using Change = std::tuple<R520Hooks::eRoomChange, int, int, int>;

struct cChangeLog {
    static inline std::vector<Change> changes;
    cChangeLog()
    {
        changes.clear();
        R520Hooks::SetPostChange([](const R520Hooks::cRoomChange& c) {
            changes.emplace_back(c.kind, c.value, c.key, c.room);
        });
    }
    ~cChangeLog() { R520Hooks::ClearAll(); }
    cChangeLog(const cChangeLog&) = delete;
    cChangeLog& operator=(const cChangeLog&) = delete;
};

} // namespace r520_test
