#!/usr/bin/env bash
# scripts/check-layers on fixture trees: a clean tree passes silently; an
# include or a link that reaches up (a layer, a tier of the game subsystems,
# or a rank inside the systems), folders that include each other in a
# circle, and a folder the rank table does not know, fail and are named.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
check=$1
work=$(zv_temp_dir)
zv_remove_on_exit "$work"
failures=0

put() { # put FILE LINE...: writes the lines into FILE under the tree
  local file=$tree/$1
  mkdir -p "${file%/*}"
  shift
  printf '%s\n' "$@" >"$file"
}

# clean_tree NAME: a copy of the clean tree in $work/NAME.
clean_tree() {
  tree=$work/$1
  cp -r "$work/clean" "$tree"
}

tree=$work/clean
put src/platform/os/Log.h '#pragma once'
put src/platform/os/CMakeLists.txt 'zv_library(platform_os)'
put src/hw/debug/HwDebug.cpp '#include "hw/debug/HwDebug.h"' '#include "platform/os/Log.h"' '#include "Local.h"' \
  '#include "GL/glcorearb.h"' '#include <string>'
put src/hw/debug/CMakeLists.txt 'zv_library(hw_debug DEPS zv_platform_os SDL2::SDL2)'
put src/file/Pack.cpp '#include "hw/debug/HwDebug.h"'
put src/render/Draw.cpp '#include "file/Pack.h"' '#include "hw/debug/HwDebug.h"'
put src/render/shader/Shader.cpp '#include "render/Draw.h"'
put src/render/CMakeLists.txt 'zv_library(render' '  DEPS zv_hw_debug zv_platform_os)'
put src/hit/geom/Sphere.cpp '#include "render/Draw.h"'
put src/hit/Hit.cpp '#include "hit/geom/Sphere.h"'
put src/hit/CMakeLists.txt 'zv_library(hit DEPS zv_model zv_render)'
put src/model/Model.cpp '#include "hit/Hit.h"' '#include "model/node/Node.h"'
put src/model/CMakeLists.txt 'zv_library(model DEPS zv_hit zv_model_node)'
put src/model/node/Node.h '#pragma once'
put src/model/node/CMakeLists.txt 'zv_library(model_node)'
put src/state/Progress.h '#pragma once'
put src/state/Progress.cpp '#include "state/Progress.h"' '#include "hit/Hit.h"'
put src/state/CMakeLists.txt 'zv_library(state DEPS zv_hit)'
put src/obj/Obj.cpp '#include "model/node/Node.h"' '#include "state/Progress.h"' '#include "model/Model.h"'
put src/camera/Camera.h '#pragma once'
put src/camera/Camera.cpp '#include "obj/Obj.h"' '#include "model/Model.h"' '#include "state/Progress.h"'
put src/camera/CMakeLists.txt 'zv_library(camera DEPS zv_obj zv_model zv_state)'
put src/debug/Pages.cpp '#include "camera/Camera.h"' '#include "state/Progress.h"'
put src/player/Player.cpp '#include "camera/Camera.h"' '#include "obj/Obj.h"' '#include "enemy/Enemy.h"'
put src/player/CMakeLists.txt 'zv_library(player DEPS zv_camera zv_enemy)'
put src/enemy/Enemy.h '#pragma once'
put src/app/main.cpp '#include "model/Model.h"' '#include "platform/os/Log.h"' '#include "app/Steps.h"' \
  '#include "player/Player.h"'

# expect NAME CODE PATTERN: runs the check on the tree; wants exit CODE and
# output matching PATTERN (empty: no output at all).
expect() {
  local name=$1 code=$2 pattern=$3 out rc=0
  out=$("$check" "$tree" 2>&1) || rc=$?
  if [ "$rc" -ne "$code" ]; then
    echo "FAIL $name: exit $rc, expected $code; output:" >&2
    echo "$out" >&2
    failures=$((failures + 1))
  elif [ -z "$pattern" ] && [ -n "$out" ]; then
    echo "FAIL $name: expected no output, got:" >&2
    echo "$out" >&2
    failures=$((failures + 1))
  elif [ -n "$pattern" ] && ! grep -qE "$pattern" <<<"$out"; then
    echo "FAIL $name: output does not match '$pattern':" >&2
    echo "$out" >&2
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

expect "a clean tree passes silently (content on systems and libraries, systems on libraries, peers)" 0 ""

clean_tree platform-up
put src/platform/gpu/Device.cpp '#include "platform/os/Log.h"' '  #  include "hw/debug/HwDebug.h"'
expect "platform including hw" 1 '^src/platform/gpu/Device.cpp:2: platform includes hw/debug/HwDebug.h \(hw'

clean_tree relative-up
put src/platform/gpu/Factory.cpp '#include "../os/Log.h"' '#include "../../hw/debug/HwDebug.h"'
expect "an upward include written relative to the file" 1 \
  '^src/platform/gpu/Factory.cpp:2: platform includes \.\./\.\./hw/debug/HwDebug.h \(hw'

clean_tree render-up
put src/render/Quad.cpp '#include "render/Draw.h"' '#include "camera/Camera.h"'
expect "render including a game subsystem" 1 '^src/render/Quad.cpp:2: render includes camera/Camera.h'

clean_tree helper-up
put src/hit/geom/Box.cpp '#include "hit/geom/Sphere.h"' '#include "hit/Hit.h"'
expect "a helper folder including the subsystem above it" 1 '^src/hit/geom/Box.cpp:2: hit/geom includes hit/Hit.h'

clean_tree subsystem-up
put src/save/Save.cpp '#include "app/Steps.h"'
expect "a game subsystem including app" 1 '^src/save/Save.cpp:1: save includes app/Steps.h'

clean_tree system-up
put src/camera/Follow.cpp '#include "camera/Camera.h"' '#include "player/Player.h"'
expect "a system including content" 1 '^src/camera/Follow.cpp:2: camera includes player/Player.h \(player, a higher layer'

clean_tree library-up
put src/model/Draw.cpp '#include "model/Model.h"' '#include "camera/Camera.h"'
expect "a library including a system" 1 '^src/model/Draw.cpp:2: model includes camera/Camera.h \(camera, a higher layer'

clean_tree library-sub-folder
put src/model/node/Pool.cpp '#include "model/node/Node.h"' '#include "obj/Obj.h"'
expect "a library's sub-folder including a system" 1 \
  '^src/model/node/Pool.cpp:2: model includes obj/Obj.h \(obj, a higher layer'

clean_tree systems-rank-up
put src/state/Clock.cpp '#include "state/Progress.h"' '#include "obj/Obj.h"'
expect "the systems' records including a higher systems rank" 1 \
  '^src/state/Clock.cpp:2: state includes obj/Obj.h \(obj, a higher layer'

clean_tree obj-reaches-camera
put src/obj/Look.cpp '#include "obj/Obj.h"' '#include "camera/Camera.h"'
expect "the object system including a systems rank above it" 1 \
  '^src/obj/Look.cpp:2: obj includes camera/Camera.h \(camera, a higher layer'

clean_tree obj-links-camera
put src/obj/CMakeLists.txt 'zv_library(obj DEPS zv_state zv_model zv_camera)'
expect "the object system linking a systems rank above it" 1 \
  'src/obj/CMakeLists.txt: zv_obj \(obj\) links zv_camera \(camera, a higher layer'

clean_tree systems-reach-debug
put src/camera/Shake.cpp '#include "camera/Camera.h"' '#include "debug/Pages.h"'
expect "a system including the debug pages above it" 1 '^src/camera/Shake.cpp:2: camera includes debug/Pages.h \(debug, a higher layer'

clean_tree state-links-up
put src/state/CMakeLists.txt 'zv_library(state DEPS zv_hit zv_camera)'
expect "the records linking a higher systems rank" 1 'src/state/CMakeLists.txt: zv_state \(state\) links zv_camera \(camera, a higher layer'

clean_tree systems-reach-event
put src/scene/Frame.cpp '#include "scene/Frame.h"' '#include "event/Events.h"'
put src/ui/Pause.cpp '#include "event/Events.h"'
expect "the scene including the event system above it" 1 \
  '^src/scene/Frame.cpp:2: scene includes event/Events.h \(event, a higher layer'
expect "the UI including the event system above it" 1 '^src/ui/Pause.cpp:1: ui includes event/Events.h \(event, a higher layer'

clean_tree systems-ranks-up
put src/scene/Menu.cpp '#include "scene/Menu.h"' '#include "ui/Hud.h"'
put src/scene/Slot.cpp '#include "save/Slot.h"'
put src/save/Window.cpp '#include "save/Slot.h"' '#include "ui/Window.h"'
put src/ui/Menu.cpp '#include "scene/Menu.h"' '#include "save/Slot.h"'
expect "the scene including the UI above it" 1 '^src/scene/Menu.cpp:2: scene includes ui/Hud.h \(ui, a higher layer'
expect "the scene including the save layer above it" 1 '^src/scene/Slot.cpp:1: scene includes save/Slot.h \(save, a higher layer'
expect "the save layer including the UI above it" 1 '^src/save/Window.cpp:2: save includes ui/Window.h \(ui, a higher layer'

clean_tree systems-ranks-down
put src/ui/Menu.cpp '#include "scene/Menu.h"' '#include "save/Slot.h"'
put src/save/Slot.cpp '#include "scene/Menu.h"'
put src/event/Unit.cpp '#include "ui/Menu.h"' '#include "save/Slot.h"' '#include "scene/Menu.h"'
expect "the UI, save and the events on the ranks below them pass" 0 ""

clean_tree scene-links-ui
put src/scene/CMakeLists.txt 'zv_library(scene DEPS zv_camera zv_ui)'
put src/ui/CMakeLists.txt 'zv_library(ui DEPS zv_scene)'
expect "the scene linking the UI above it" 1 'src/scene/CMakeLists.txt: zv_scene \(scene\) links zv_ui \(ui, a higher layer'

clean_tree scene-links-event
put src/scene/CMakeLists.txt 'zv_library(scene DEPS zv_camera zv_event)'
put src/event/CMakeLists.txt 'zv_library(event DEPS zv_scene)'
expect "the scene linking the event system above it" 1 \
  'src/scene/CMakeLists.txt: zv_scene \(scene\) links zv_event \(event, a higher layer'

clean_tree two-folder-circle
put src/weapon/Blade.h '#pragma once'
put src/weapon/Blade.cpp '#include "weapon/Blade.h"' '#include "prop/Box.h"'
put src/prop/Box.h '#pragma once' '#include "obj/Obj.h"' '#include "weapon/Blade.h"'
expect "two folders of one rank including each other" 1 '^folders in an include circle: prop weapon$'
expect "the circle's include lines are named" 1 '^  src/prop/Box.h:3: prop includes weapon/Blade.h$'
expect "both ways" 1 '^  src/weapon/Blade.cpp:2: weapon includes prop/Box.h$'

clean_tree three-folder-circle
put src/weapon/Blade.cpp '#include "prop/Box.h"'
put src/prop/Box.cpp '#include "../gimmick/Lever.h"'
put src/gimmick/Lever.cpp '#include "weapon/Blade.h"'
expect "a circle through three folders, one include written relative to the file" 1 \
  '^folders in an include circle: gimmick prop weapon$'

clean_tree one-way-peers
put src/weapon/Blade.cpp '#include "prop/Box.h"'
put src/prop/Box.cpp '#include "prop/Box.h"' '#include "gimmick/Lever.h"'
put src/gimmick/Lever.cpp '#include "gimmick/Lever.h"'
expect "peers that include each other one way only pass" 0 ""

clean_tree system-links-content
put src/scene/CMakeLists.txt 'zv_library(scene DEPS zv_camera zv_player)'
expect "a system linking content" 1 'src/scene/CMakeLists.txt: zv_scene \(scene\) links zv_player \(player, a higher layer'

clean_tree link-up
put src/file/CMakeLists.txt 'zv_library(file DEPS zv_hw_debug zv_render)'
expect "a library linking a higher one" 1 'src/file/CMakeLists.txt: zv_file \(file\) links zv_render \(render'

clean_tree only-the-upward-one
put src/hw/graphic/Prim.h '#include "platform/os/Log.h"' '#include "render/Draw.h"' '#include "hw/debug/HwDebug.h"'
out=$("$check" "$tree" 2>&1 || true)
if [ "$(wc -l <<<"$out")" -eq 1 ]; then echo "ok   one line per upward include"; else
  echo "FAIL one line per upward include:" >&2; echo "$out" >&2; failures=$((failures + 1)); fi

clean_tree unknown-folder
put src/newthing/New.cpp '#include "hw/debug/HwDebug.h"'
expect "a folder the table does not know" 2 '^src/newthing/: not in the rank table'

[ "$failures" -eq 0 ] || { echo "$failures case(s) failed" >&2; exit 1; }
