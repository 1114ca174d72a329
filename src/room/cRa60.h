#pragma once
// Room 0xa60, the gallery's dance movie: the movie, then back to the menu.

#include "scene/cRoom.h"

#include <cstdint>

class cRa60 : public cRoom {
public:
    static constexpr int kRoom = 0xa60;
    static constexpr char kDanceMovie[] = "movie\\encore.sfd";

    const char* ClassName() const override { return "cRa60"; }
    void Start() override;
    void Update() override;
    void Release() override;

    void MovieTask(int);

    std::uint32_t movie;
};
