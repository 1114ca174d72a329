#pragma once
// A scripted file manager for the room load slots: files by name, each with
// a delay in frames, a number of refusals before it is taken, or no data;
// a name without a file ends at once without data. A finished request's
// bytes are copied into the slot heap and freed again when the slot lets
// go, so a late reader shows under the sanitizer. The purge count and the
// room hooks are scripted too: every hook call is recorded in order.
//
// One script is installed at a time (Install/Uninstall); tests drive
// Frame() once per game frame.

#include "hw/memory/HwHeap.h"
#include "obj/RoomContext.h"
#include "scene/RoomLoadSlot.h"
#include "scene/RoomTables.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace roomscript {

struct cFile {
    std::vector<std::uint8_t> bytes;
    int delay = 0;   // frames before the request is done
    int refuse = 0;  // requests refused before one is taken
    bool noData = false;
};

struct cCall {
    std::string hook; // "create", "ready", "start", "release", "drop"
    int room;
    std::uint32_t startFlags;
    bool hasData;
};

class cScript {
public:
    struct cRequest {
        int id;
        std::string name;
        Hw::cHeap* heap;
        int framesLeft;
        int users;
        bool cancelled;
        void* copy;
        std::uint32_t size;
        bool noData;
    };

    std::map<std::string, cFile> files;
    std::map<int, cRequest> requests;
    std::vector<std::string> requested; // every request made, refused ones too
    std::vector<cCall> calls;
    std::uint32_t purges = 0;
    int objectsRunning = 1;
    int readyAfter = 0; // ready polls answered 0 first, per room
    std::map<int, int> readyPolls;
    int nextId = 1;
    // Off: the game's own object purges and room hooks serve the slots.
    bool scriptObjects = true;
    bool scriptHooks = true;

    void Install()
    {
        Current() = this;
        cRoomSlotServices s;
        s.request = Request;
        s.isDone = IsDone;
        s.getData = GetData;
        s.releaseFile = ReleaseFile;
        s.cancelArea = CancelArea;
        s.isAreaIdle = IsAreaIdle;
        s.isNameBusy = IsNameBusy;
        if (scriptObjects || scriptHooks)
            SetScripted(s);
        RoomLoadSlot::SetServices(&s);
    }
    void SetScripted(cRoomSlotServices& s) const
    {
        if (!scriptObjects)
            return SetHooks(s);
        s.purgeCount = [] { return Current()->purges; };
        s.objectsRunning = [] { return Current()->objectsRunning; };
        if (scriptHooks)
            SetHooks(s);
    }
    static void SetHooks(cRoomSlotServices& s)
    {
        s.create = [](const cRoomContext& r) { Current()->Record("create", r); };
        s.ready = [](const cRoomContext& r) {
            cScript* c = Current();
            return c->readyPolls[r.roomId]++ >= c->readyAfter ? 1 : 0;
        };
        s.readied = [](const cRoomContext&) {};
        s.start = [](const cRoomContext& r) { Current()->Record("start", r); };
        s.release = [](const cRoomContext& r) { Current()->Record("release", r); };
        s.letGo = [](const cRoomContext&) { return 1; };
        s.drop = [](const cRoomContext& r) { Current()->Record("drop", r); };
    }
    static void Uninstall()
    {
        RoomLoadSlot::SetServices(nullptr);
        Current() = nullptr;
    }
    ~cScript()
    {
        for (auto& [id, r] : requests)
            if (r.copy != nullptr)
                Hw::Free(r.copy);
        if (Current() == this)
            Uninstall();
    }

    // One frame of the file side: delays count down; requests without
    // users, or cancelled, go (their copies freed).
    void Frame()
    {
        for (auto it = requests.begin(); it != requests.end();) {
            cRequest& r = it->second;
            if (r.framesLeft > 0)
                --r.framesLeft;
            if (r.users <= 0 || r.cancelled) {
                if (r.copy != nullptr)
                    Hw::Free(r.copy);
                it = requests.erase(it);
                continue;
            }
            if (r.framesLeft == 0 && r.copy == nullptr && !r.noData)
                Finish(r);
            ++it;
        }
    }

    void AddFile(int room, const std::vector<std::uint8_t>& bytes, int delay = 0)
    {
        cFile f;
        f.bytes = bytes;
        f.delay = delay;
        files[NameOf(room)] = f;
    }
    static std::string NameOf(int room)
    {
        char name[32];
        return RoomFileName(name, sizeof name, room);
    }
    // The hooks called for a room, in order.
    std::vector<std::string> HooksOf(int room) const
    {
        std::vector<std::string> out;
        for (const cCall& c : calls)
            if (c.room == room)
                out.push_back(c.hook);
        return out;
    }
    int LiveRequests() const { return static_cast<int>(requests.size()); }

private:
    static cScript*& Current()
    {
        static cScript* current = nullptr;
        return current;
    }
    void Record(const char* hook, const cRoomContext& r)
    {
        calls.push_back(cCall{hook, r.roomId, r.startFlags, r.pack.Pack() != nullptr});
    }
    void Finish(cRequest& r)
    {
        const cFile& f = files[r.name];
        r.size = static_cast<std::uint32_t>(f.bytes.size());
        r.copy = r.heap->Alloc(f.bytes.empty() ? 1 : f.bytes.size(), 32, Hw::kAllocNormal);
        if (r.copy != nullptr && !f.bytes.empty())
            std::memcpy(r.copy, f.bytes.data(), f.bytes.size());
    }
    static int Request(const char* name, Hw::cHeap* heap)
    {
        cScript* c = Current();
        c->requested.push_back(name);
        auto f = c->files.find(name);
        if (f != c->files.end() && f->second.refuse > 0) {
            --f->second.refuse;
            return 0;
        }
        cRequest r{};
        r.id = c->nextId++;
        r.name = name;
        r.heap = heap;
        r.users = 1;
        r.noData = f == c->files.end() || f->second.noData;
        r.framesLeft = f != c->files.end() ? f->second.delay : 0;
        auto& stored = c->requests[r.id] = r;
        if (stored.framesLeft == 0 && !stored.noData)
            c->Finish(stored);
        return r.id;
    }
    static int IsDone(int id)
    {
        auto it = Current()->requests.find(id);
        return it == Current()->requests.end() || it->second.framesLeft == 0 ? 1 : 0;
    }
    static const void* GetData(int id, std::uint32_t* size)
    {
        auto it = Current()->requests.find(id);
        if (it == Current()->requests.end() || it->second.copy == nullptr) {
            *size = 0;
            return nullptr;
        }
        *size = it->second.size;
        return it->second.copy;
    }
    static void ReleaseFile(int id)
    {
        auto it = Current()->requests.find(id);
        if (it != Current()->requests.end())
            --it->second.users;
    }
    static void CancelArea(Hw::cHeap* heap)
    {
        // Like the game's file manager, what a request holds in the heap
        // goes at once: the heap may be destroyed next.
        for (auto& [id, r] : Current()->requests)
            if (r.heap == heap) {
                r.cancelled = true;
                if (r.copy != nullptr)
                    Hw::Free(r.copy);
                r.copy = nullptr;
            }
    }
    static int IsAreaIdle(Hw::cHeap* heap)
    {
        for (auto& [id, r] : Current()->requests)
            if (r.heap == heap && r.framesLeft > 0)
                return 0;
        return 1;
    }
    static int IsNameBusy(const char* name)
    {
        for (auto& [id, r] : Current()->requests)
            if (r.name == name)
                return 1;
        return 0;
    }
};

} // namespace roomscript
