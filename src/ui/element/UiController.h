#pragma once
// The small controller base of the menu controller: the owner id and three
// operations that do nothing by default.

#include <cstdint>

class UiController {
public:
    virtual ~UiController() = default;
    virtual void Init(int owner) { ownerId = owner; }
    virtual void Term() {}
    virtual void Update() {}
    int GetOwnerId() const { return ownerId; }

private:
    std::int32_t ownerId = 0;
};
