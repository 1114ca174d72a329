#pragma once
// One name of a path list: the name (a copy the owning list keeps), the
// next node and a value word (a file's size in the loose-file table).

#include <cstdint>

namespace Hw {

class cPathNode {
public:
    // The list's copy of the name; 1 when there is one.
    int SetName(const char* copy)
    {
        name_ = copy;
        return copy != nullptr ? 1 : 0;
    }
    const char* Name() const { return name_; }
    void SetNext(cPathNode* next) { next_ = next; }
    cPathNode* Next() const { return next_; }
    void SetValue(std::uint32_t value) { value_ = value; }
    std::uint32_t Value() const { return value_; }

private:
    const char* name_ = nullptr;
    cPathNode* next_ = nullptr;
    std::uint32_t value_ = 0;
};

} // namespace Hw
