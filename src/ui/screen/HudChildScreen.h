#pragma once
// A child screen a screen opens and holds across frames: looked up again
// once the screen manager has freed a screen, so one ended meanwhile is
// dropped and never touched.

#include <cstdint>

class cHudScreen;

class cHudChildScreen {
public:
    // The held child, or null once it ended.
    cHudScreen* Get();
    template <typename T>
    T* As()
    {
        return dynamic_cast<T*>(Get());
    }
    // Opens the screen in place of none; the child or null.
    cHudScreen* Open(std::uint32_t screenId);
    // Asks the held child to end and forgets it.
    void Close();

private:
    cHudScreen* child_[1] = {};
    std::uint32_t frees_ = 0;
};
