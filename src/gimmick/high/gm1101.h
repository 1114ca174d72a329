#pragma once
// The sound gallery's jukebox: one panel of meshes 4-11 shown at a time
// (panel 0 after Init), its play motion "gm1101.dat\gm1101_000.mot" started
// from frame 0 and stopped. The room's script calls it from its own task,
// so the calls take the jukebox's lock.

#include "hw/thread/HwCriticalSection.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cGameObj.h"

#include <cstdint>

class gm1101 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x51101;
    static constexpr char kPlayMotion[] = "gm1101.dat\\gm1101_000.mot";
    static constexpr int kFirstPanelMesh = 4;
    static constexpr int kPanels = 8;

    int Init() override;
    void Update() override;
    void Release() override;

    // Of meshes 4-11 only mesh n + 4 shown; n outside 0-7 changes nothing.
    void ShowPanel(int n);
    void PlayIntro();
    void StopMotion();

    std::int32_t shownPanel = -1;
    std::int32_t playing = 0;

private:
    HwCriticalSection lock_;
};

// The object as the jukebox, or null.
gm1101* AsGm1101(cObj* object);
