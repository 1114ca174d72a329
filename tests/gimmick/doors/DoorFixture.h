#pragma once
// The doors made through the catalogue as their own classes, on the
// three-bone model of the gimmick fixture (no collision file, no sound
// bank), with a test player whose centre follows its place.

#include "GimmickFixture.h"
#include "GimmickTestPlayer.h"

#include "gimmick/GimmickClassMakes.h"
#include "hw/debug/HwDebug.h"
#include "obj/Player.h"

#include <string>

struct DoorFixture : GimmickFixture {
    cGimmickTestPlayer player;

    void SetUp() override
    {
        GimmickFixture::SetUp();
        InstallGimmickClassMakes();
        gPlayer = &player;
        PlacePlayer(0.0f, 3.0f);
    }
    void TearDown() override
    {
        gPlayer = nullptr;
        GimmickFixture::TearDown();
    }
    void PlacePlayer(float x, float z, float y = 0.0f)
    {
        player.Position() = D3DXVECTOR4(x, y, z, 1.0f);
        player.UpdateCenter();
    }
    template <class T>
    T* MakeDoor(std::uint32_t id, float yaw = 0.0f)
    {
        T* door = Make<T>(id);
        if (door == nullptr)
            return nullptr;
        GiveModel(*door);
        door->Angles().y = yaw;
        if (door->Init() != 1)
            return nullptr;
        door->UpdateMatrices();
        door->UpdateCenter();
        return door;
    }
    // One frame of the object phases.
    template <class T>
    static void Frame(T& door)
    {
        door.PreUpdate();
        door.Update();
        door.PostUpdate();
    }
    static int Count(const std::string& text, const std::string& needle)
    {
        int n = 0;
        for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
            ++n;
        return n;
    }
};
