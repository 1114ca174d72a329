// Room scripts as scenario tasks: a room's member function runs on a task
// of the scenario pool, with or without script control, and may chain the
// next member on the same task.

#include "scene/cRoom.h"

#include "hw/debug/HwDebug.h"
#include "scene/ScenarioManager.h"

namespace {

ScenarioManager::cTaskRecord* StartRecord(cRoom* room, RoomScriptFunc script, int argument, void* data, int key)
{
    const std::uint32_t id = ScenarioManager::StartTask(RoomScriptTaskBody, data, 0, key);
    ScenarioManager::cTaskRecord* task = ScenarioManager::FindTask(id);
    if (task == nullptr)
        return nullptr;
    task->room = room;
    task->script = script;
    task->argument = argument;
    return task;
}

} // namespace

ScenarioManager::cTaskRecord* cRoom::StartScript(RoomScriptFunc script, int argument, std::uint32_t controlFlags)
{
    ScenarioManager::BeginScriptControl(controlFlags);
    ScenarioManager::cTaskRecord* task = StartRecord(this, script, argument, nullptr, -1);
    if (task == nullptr) {
        // No task would ever give control back.
        HwDebugPrint("[cRoom] room %03x: no free task for a script: control given back", roomId & 0xfff);
        ScenarioManager::EndScriptControl(0);
    }
    return task;
}

std::uint32_t cRoom::StartScriptTask(RoomScriptFunc script, int argument, void* data, int key)
{
    ScenarioManager::cTaskRecord* task = StartRecord(this, script, argument, data, key);
    return task != nullptr ? task->taskId : 0;
}

void cRoom::ChainScript(RoomScriptFunc script, int argument)
{
    if (ScenarioManager::cTaskRecord* task = ScenarioManager::GetCurrentTask()) {
        task->room = this;
        task->script = script;
        task->argument = argument;
    }
    ScenarioManager::TransferTask(RoomScriptTaskBody, nullptr);
}

void RoomScriptTaskBody(void*)
{
    if (ScenarioManager::cTaskRecord* task = ScenarioManager::GetCurrentTask()) {
        cRoom* room = task->room;
        const RoomScriptFunc script = task->script;
        const int argument = task->argument;
        if (room != nullptr && script != nullptr)
            (room->*script)(argument);
    }
    ScenarioManager::ExitTask();
}
