#pragma once
// Offers: objects near the player ask, once a frame, for an on-screen
// prompt whose callback starts an action on the player. Each offer tests
// the player's state, the distance, the facing and the line of sight, then
// requests the prompt with the object's serial (its unique handle) as the
// callback's word; the callback resolves it and does nothing for an object
// that has gone. Show functions only display a prompt number.
//
// Threads: offers run in the offering objects' phases on several workers;
// they only read the player. The prompt manager locks its own slots, and
// the entry points take the player's lock.

#include <cstdint>

class cGameObj;
class cObj;
class pl0000;
struct D3DXVECTOR4;

// Whether the player faces the point within limit radians: the wrapped
// difference of the angle to it (cGameObj::GetAngleToPos) and the
// player's yaw, at most limit.
bool OfferFaces(pl0000& player, const D3DXVECTOR4& point, float limit);

// The word a prompt hands back for the object, and the living object of a
// word (null once it retired or was deleted).
std::uint32_t OfferHandle(const cObj* object);
cGameObj* ResolveOfferHandle(std::uint32_t handle);

// Enemy offers (marker: the prompt marker object, or null).
void OfferAction282(cGameObj* object);
void OfferAction322(cGameObj* object, cGameObj* marker);
void OfferAction131(cGameObj* object);
void OfferAction388(cGameObj* object, cGameObj* marker);
void OfferAction295(cGameObj* object);
void OfferAction296(cGameObj* object);
void OfferAction297(cGameObj* object);
void OfferAction298(cGameObj* object);
void OfferPlayerInteractPrompt(cGameObj* object);
// When the player can act (no script control, not in event mode, grounded
// and free), the object is offered for lifting (the liftable gimmicks have
// no prompt marker yet).
void OfferLiftableObject(cGameObj* object);
void OfferAction293(cGameObj* object);
void OfferAction299(cGameObj* object);
void OfferAction300(cGameObj* object);
// The serpent's two prompts under its names: the ride (299) and its
// finisher (300), kind 2 at priority 10.
namespace SerpentPrompts {
inline void OfferRidePrompt(cGameObj* object) { OfferAction299(object); }
inline void OfferFinisherPrompt(cGameObj* object) { OfferAction300(object); }
} // namespace SerpentPrompts
void OfferAction284(cGameObj* object, cGameObj* marker);
// The hold of a stunned enemy (284) under its caller's name: the enemy's
// prompt marker placed over it, the prompt that leads to the hold.
inline void OfferStunnedHoldPrompt(cGameObj* enemy, cGameObj* marker)
{
    OfferAction284(enemy, marker);
}
void OfferAction285(cGameObj* object, cGameObj* headObject, cGameObj* marker);
void OfferAction301(cGameObj* object);
void OfferAction302(cGameObj* object);
// The gauge takedown (302) under its caller's name: the armoured enemy's
// prompt on a full gauge.
inline void OfferPlayerGaugePrompt(cGameObj* enemy)
{
    OfferAction302(enemy);
}
void OfferAction303(cGameObj* object);
void OfferAction304(cGameObj* object);
void OfferPrompt19B(cGameObj* object);
void OfferPrompt19C(cGameObj* object);
void OfferAction305(cGameObj* object);
// A beaten enemy's offers under the enemy's names: the finisher holds 304
// and 305, the release prompt (19B: hit stop 60, stun 0, scene flag bit 24)
// and the signal prompt (19C: the enemy's promptAccepted).
inline void OfferPlayerAction304(cGameObj* enemy) { OfferAction304(enemy); }
inline void OfferPlayerAction305(cGameObj* enemy) { OfferAction305(enemy); }
inline void OfferPlayerReleasePrompt(cGameObj* enemy) { OfferPrompt19B(enemy); }
inline void OfferPlayerSignalPrompt(cGameObj* enemy) { OfferPrompt19C(enemy); }
void OfferAction306(cGameObj* object);
void OfferAction307(cGameObj* object);
void OfferAction308(cGameObj* object, const float point[3]);
void OfferAction309(cGameObj* object, const float point[3]);
void OfferAction310(cGameObj* object, const float point[3]);
void OfferAction311(cGameObj* object, const float point[3]);
void OfferAction312(cGameObj* object, const float point[3]);
void OfferAction313(cGameObj* object, const float point[3]);
void OfferAction314(cGameObj* object, const float point[3]);
void OfferAction315(cGameObj* object, const float point[3]);
void OfferAction316(cGameObj* object, const float point[3]);
void OfferAction317(cGameObj* object);
void OfferAction448(cGameObj* object);
void OfferAction448Alt2(cGameObj* object);
void OfferAction318(cGameObj* object);
void OfferAction329(cGameObj* object);
void OfferAction330(cGameObj* object);
void OfferAction331(cGameObj* object);
void OfferAction333(cGameObj* object);
void OfferAction335(cGameObj* object);
void OfferAction336(cGameObj* object);
void OfferPrompt44(cGameObj* object);
void OfferAction338(cGameObj* object);
void OfferAction340(cGameObj* object);
void OfferAction347(cGameObj* object);
void OfferAction348(cGameObj* object);
void OfferAction349(cGameObj* object);
void OfferAction350(cGameObj* object);
void OfferPrompt51();
void OfferAction354(cGameObj* object);
void OfferPrompt53();
void OfferAction358(cGameObj* object);
void OfferPrompt55(cGameObj* object);
void OfferAction361(cGameObj* object);
void OfferAction362(cGameObj* object);
// The finisher window's offers by the prompt they show (56: action 361, 57:
// action 362).
inline void OfferPrompt56(cGameObj* object) { OfferAction361(object); }
inline void OfferPrompt57(cGameObj* object) { OfferAction362(object); }
void OfferAction324(cGameObj* object);
void OfferAction365(cGameObj* object);
void OfferPrompt33(cGameObj* object);
void OfferPrompt102(cGameObj* object);
// Field, prop and companion offers.
void OfferAction245(cGameObj* object, cGameObj* marker);
void OfferAction374(cGameObj* object);
void OfferAction375(cGameObj* object);
void OfferAction376(cGameObj* object);
void OfferAction378(cGameObj* object);
void OfferAction379(cGameObj* object);
void OfferAction382(cGameObj* object);
void OfferAction382Alt2(cGameObj* object);
void OfferAction382Alt3(cGameObj* object);
void OfferAction384(cGameObj* object);
void OfferAction385(cGameObj* object);
void OfferAction9();
void OfferAction367(cGameObj* object, cGameObj* marker);
void OfferAction368(cGameObj* object, cGameObj* marker);
void OfferAction369(cGameObj* object);
// The gimmick's height limit, radius and angle limit; 1 when offered.
int OfferAction370(cGameObj* object, float heightLimit, float radius, float angleLimit);
void OfferAction371(cGameObj* object, cGameObj* marker);
void OfferAction372(cGameObj* object, cGameObj* marker);
void OfferAction387(cGameObj* object);
void OfferAction404(cGameObj* object);
// The cannon's prompt (88): its callback mans the cannon (404).
inline void OfferCannonPrompt(cGameObj* object)
{
    OfferAction404(object);
}
void OfferAction397();
void OfferAction398(cGameObj* object);
void OfferAction399();
void OfferAction400(cGameObj* object);
void OfferAction401();
void OfferPrompt124(cGameObj* object);
void OfferPrompt125();
// Prompts without a callback.
void OfferPrompt95();
void OfferPrompt130();
void OfferPrompt132();

// Display-only prompts (priority 17).
void ShowActionPrompt62();
void ShowActionPrompt63();
void ShowActionPrompt64();
void ShowActionPrompt65();
void ShowActionPrompt66();
void ShowActionPrompt67();
void ShowActionPrompt68();
void ShowActionPrompt69();
void ShowActionPrompt72();
void ShowActionPrompt79();
void ShowActionPrompt80();
void ShowActionPrompt106();
void ShowActionPrompt107();
void ShowActionPrompt111();
void ShowActionPrompt74();
void ShowActionPrompt122();
void ShowActionPrompt123();

// The global 120-frame timer prompt 124 starts (read by the props).
extern float gPrompt124Timer;
