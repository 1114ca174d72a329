#pragma once
// The chapter map's cloth gm1000: the mesh of the player's costume band
// (0 up to costume 14, 2 above 30, else 1) and six cloth sets, three on
// each of its two models. With model 0 selected only the costume mode's
// set moves, or all three while the all-sets word is up; with model 1 all
// three of model 1. Command 0 and 1 select the model; command 100 cuts the
// map short through the hook the map room installs.
//
// The map room writes the words of the room's one marker through
// MapWords (a spare record while no marker lives).

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cRoomObj.h"

#include <cstdint>

class cCloth;
class cHitScr;

class gm1000 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x51000;
    static constexpr int kSkipCommand = 100;
    static constexpr int kModels = 2, kSets = 3;
    static constexpr float kClothWeight = 0.5f;

    struct cMapWords {
        std::int32_t first = 0;  // the model select
        std::int32_t second = 0; // the all-sets word
    };
    static cMapWords& MapWords();

    using CommandHook = void (*)();
    // The map room's end-of-scene step; null: command 100 does nothing.
    static void SetSkipHook(CommandHook hook);
    static void RoomEndCurrentScene();
    // The command entry (the live marker's, the hook for 100).
    static void Command(int command);
    void SetSwitch(int command) override { Command(command); }

    int Init() override;
    void Update() override;
    void PostUpdate() override;
    void UpdateCloth() override;

    // The mesh shown for a costume number.
    static int MeshOfCostume(int costume);
    // The sets that move this frame, one bit a set of the selected model.
    std::uint32_t MovingSets() const;
    cCloth* Cloth(int model, int set) const;

    void ExecIdle();

    cMapWords words;
    cHitScr* colMesh = nullptr;
    std::int32_t clothLoaded[kModels * kSets] = {};
    std::int32_t startWord = 1;
};
