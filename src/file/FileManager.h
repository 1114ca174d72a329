#pragma once
// Whole-file loads into named load areas. Stand-in: no file is ever read;
// every request ends at once as failed (done, not loaded, no data), as a
// request for a missing file does.

#include <cstddef>

namespace FileManager {

int Startup(int requestCount);
void Shutdown();
void Update();
// Request id (never 0 once started; 0 means refused).
int Load(const char* name, void* loadArea, int requestClass);
int IsDone(int id);
int IsLoaded(int id);
const void* GetData(int id, std::size_t* size);
void ReleaseByName(const char* name);

} // namespace FileManager
