#pragma once
// The user queries of the service layer, answered locally as a
// single-user desktop system answers them, and the sign-in, save-notice
// and presence entry points, which answer constants here. The active-user
// mapping is hw/os/PlatformUser.h.

#include <cstddef>
#include <cstdint>

int IsUserSignedIn(int user = 0);
int IsUserGuest(int user);
int IsSameUser(int user, std::uint32_t idLow, std::uint32_t idHigh);
// "Player%d" with the user index; 1.
int GetUserName(char* buffer, std::size_t size, int user);
// 1 when equal in their first 32 characters, case ignored.
int CompareUserNames(const char* a, const char* b);

int PlatformBeginUser();
int PlatformIsUiReady();
int PlatformShowUserUi(int user, std::uint32_t flags, void* out);
int PlatformIsUserUiDone(int user);
// Flag 0: 0 into out and 1; otherwise 0.
int PlatformGetUserUiResult(std::int32_t* out, int user, int flag);
int PlatformCloseUserUi();
void PlatformSetUserContext(int user, std::uint32_t value);
void PlatformCommitUserContext();
void PlatformCommitUserProperties();
void PlatformClearUserProperty();
int AchievementGetWriteError(int user, int achievement);
int ServiceShowSaveNotice(int user, int mode);
int ServiceIsSaveNoticeDone();
// The storage-state handler: (ignore, state type). It is never called:
// storage never changes state here.
using ServiceStorageHandler = void (*)(int ignore, int type);
void ServiceBeginStorage(ServiceStorageHandler handler);
int PlatformServicesReady();
void PlatformServicesIdle();
