/*
 * Makes the prop and, once it proves to be a game object, hangs it on the bone and sets its
 * transform.
 */
#include "enemy/em0020/SerpentBody.h"

#include "obj/ObjFlags.h"
#include "obj/ObjManager.h"
#include "obj/cGameObj.h"
#include "weapon/cHeldWeapon.h"

cObj* SerpentBody::MakeHeldWeapon(cGameObj& body)
{
    constexpr std::uint32_t kWp0202 = 0x30202;
    constexpr int kWeaponBone = 4;
    constexpr float kWeaponScale = 3.5f;
    constexpr float kHalfPi = 1.5707964f;
    cObj* w = ObjManager::Create(kWp0202, nullptr, -1);
    // The flag test must come before the static_cast below, which checks nothing at run time.
    if (w == nullptr || (w->flags.load() & ObjFlags::kFlagGameObj) == 0)
        return nullptr;
    cHeldWeapon::AttachTo(static_cast<cGameObj*>(w), &body, kWeaponBone);
    w->Scale() = D3DXVECTOR4(kWeaponScale, kWeaponScale, kWeaponScale, 1.0f);
    w->Position() = D3DXVECTOR4(0.0f, 1.5f, 0.0f, 1.0f);
    // Only x is written; the other angles keep their values.
    w->Angles().x = kHalfPi;
    return w;
}
