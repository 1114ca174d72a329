#pragma once
// The props of the soldiers' finishers (et0024, et0025, et0027, et0028) in
// their least form: the model of the prop's own pack ("et0024.dat\et0024.wmb"
// and its textures; without them the prop has no body), placed by the
// player's motion and then carried along by the move that made it, keeping
// its place in the maker's frame. It goes once that move is over (its maker
// retired or in another action) and when told it is finished (action 3). A
// prop made otherwise (a room's carried et0024) only takes its commands.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cObjRef.h"

#include <cstdint>

class cFinisherProp : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr int kFinishedAction = 3;

    // The model of the prop's pack when the pack holds one; 0 when its
    // members are there but unreadable.
    int Init() override;
    void Update() override;
    void Release() override;

    // The prop carried by the maker's move from where it stands now: its
    // place in the maker's frame kept while the maker stays in `action`.
    void FollowMove(cGameObj* maker, int action);
    // Nonzero while a move carries the prop.
    int IsFollowing() const { return maker.Get() != nullptr ? 1 : 0; }

    cObjRef maker;
    std::int32_t makerAction = -1;
    // The prop's place and turn in the maker's frame.
    D3DXVECTOR4 heldAt{0.0f, 0.0f, 0.0f, 1.0f};
    float heldYaw = 0.0f;
    std::int32_t hasModel = 0;
};

// The object as a finisher prop, or null.
cFinisherProp* AsFinisherProp(cObj* object);
