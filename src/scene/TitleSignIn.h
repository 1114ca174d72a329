#pragma once
// The title's sign-in as the local service answers it: the first decide
// or start press on a pad begins the sign-in, which is done at once (the
// local user is signed in while the store is open); the online state is 1
// and the online service answers that it is available. Tests switch the
// service off.

// Forgets a begun sign-in.
void TitleResetSignIn();
// 1 when a decide or start button was pressed on a pad this frame; begins
// the sign-in then.
int TitlePressStart();
// One step of a begun sign-in.
void TitleSignInStep();
// 1 when no sign-in is running.
int TitleSignInIdle();
// 1 while the online service is available.
int TitleOnlineState();
int IsOnlineServiceReady();
void TitleSetOnlineServiceReady(int on);
