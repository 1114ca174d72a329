# Shared build settings and the helpers every folder uses.

set(ZV_WARNINGS -Wall -Wextra)
set(ZV_FP_FLAGS -ffp-contract=off)
# Our sources build without a warning in gcc and clang; the test command
# turns warnings into errors (only on our targets: they take zv_options).
option(ZV_WERROR "Warnings in our sources are errors" OFF)
if(ZV_WERROR)
  list(APPEND ZV_WARNINGS -Werror)
endif()

# Unity builds: each target compiles its sources in batches of
# ZV_UNITY_BATCH files, one compiler run a batch (the headers are read once
# a batch). Names at file scope (anonymous namespaces, statics, macros,
# using-directives) then meet those of the other files of the batch; a file
# whose names collide with a neighbour's is listed in cmake/unity_alone.txt
# and compiles on its own (zv_unity_alone_files(), run after every folder);
# ZV_UNITY_OFF_TARGETS names targets whose files all compile on their own.
option(ZV_UNITY "Compile each target's sources in batches (unity build)" ON)
set(ZV_UNITY_BATCH 16 CACHE STRING "Source files per unity batch")
set(ZV_UNITY_OFF_TARGETS "" CACHE STRING "Targets built without unity batches")
set(CMAKE_UNITY_BUILD ${ZV_UNITY})
set(CMAKE_UNITY_BUILD_BATCH_SIZE ${ZV_UNITY_BATCH})
# gcc takes every file of a batch for a header and warns of its own
# anonymous-namespace types in other types.
if(ZV_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND ZV_WARNINGS -Wno-subobject-linkage)
endif()

function(zv_unity_alone_files)
  # The folders this configuration added (tests/ and fuzz/ may be off).
  set(_dirs ${PROJECT_SOURCE_DIR})
  set(_known "")
  while(_dirs)
    list(POP_FRONT _dirs _d)
    list(APPEND _known ${_d})
    get_property(_sub DIRECTORY ${_d} PROPERTY SUBDIRECTORIES)
    list(APPEND _dirs ${_sub})
  endwhile()
  foreach(_t ${ZV_UNITY_OFF_TARGETS})
    set_target_properties(${_t} PROPERTIES UNITY_BUILD OFF)
  endforeach()
  set(_list ${PROJECT_SOURCE_DIR}/cmake/unity_alone.txt)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_list})
  file(STRINGS ${_list} _lines REGEX "^[^#]")
  foreach(_f ${_lines})
    string(STRIP "${_f}" _f)
    set(_path ${PROJECT_SOURCE_DIR}/${_f})
    # The folder whose CMakeLists.txt names the file: its own or the nearest
    # one above it that this configuration added.
    get_filename_component(_dir ${_path} DIRECTORY)
    while(NOT _dir IN_LIST _known AND NOT _dir STREQUAL PROJECT_SOURCE_DIR)
      get_filename_component(_dir ${_dir} DIRECTORY)
    endwhile()
    if(NOT EXISTS ${_path})
      message(WARNING "cmake/unity_alone.txt: no file ${_f}")
    elseif(NOT _dir STREQUAL PROJECT_SOURCE_DIR)
      set_source_files_properties(${_path} DIRECTORY ${_dir} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# The fastest linker Debian has that the compiler can drive: mold, else lld.
# ZV_LINKER=default keeps the compiler's own.
set(ZV_LINKER auto CACHE STRING "Linker: auto (mold, else lld), mold, lld or default")
if(ZV_LINKER STREQUAL "auto")
  find_program(ZV_MOLD mold)
  find_program(ZV_LLD ld.lld)
  if(ZV_MOLD)
    set(ZV_LINKER mold)
  elseif(ZV_LLD)
    set(ZV_LINKER lld)
  endif()
endif()
if(ZV_LINKER MATCHES "^(mold|lld)$")
  add_link_options(-fuse-ld=${ZV_LINKER})
endif()
# A build links its programs side by side, so each link takes one thread:
# mold's own thread per core cost a fifth more CPU for the same links (the
# first pass's 340: 126 to 133 s against 161 to 171 s with mold's own
# threads, measured without its fork, whose linking child the caller's
# CPU count misses). ZV_LINK_THREADS empty leaves the linker's own choice.
set(ZV_LINK_THREADS 1 CACHE STRING "Threads each link takes with mold or lld (empty: the linker's own)")
if(ZV_LINKER MATCHES "^(mold|lld)$" AND ZV_LINK_THREADS)
  add_link_options(-Wl,--threads=${ZV_LINK_THREADS})
endif()
# A template instantiated both in a program's own objects and in a library
# (std::vector's members, say) is linked once, from the first file on the
# command line that has it. The test programs build unoptimised and the
# libraries optimised, so with the programs' objects first every library
# called their unoptimised copies: a third of test_player's time. mold and
# lld resolve archives in any order, so a program's objects go last and the
# libraries' copies are taken.
if(ZV_LINKER MATCHES "^(mold|lld)$")
  foreach(_lang C CXX)
    set(CMAKE_${_lang}_LINK_EXECUTABLE
        "<CMAKE_${_lang}_COMPILER> <FLAGS> <CMAKE_${_lang}_LINK_FLAGS> <LINK_FLAGS> -o <TARGET> <LINK_LIBRARIES> <OBJECTS>")
  endforeach()
endif()

add_library(zv_options INTERFACE)
target_compile_options(zv_options INTERFACE ${ZV_WARNINGS} ${ZV_FP_FLAGS})
# Every library is static and linked into our own programs, so nothing
# interposes a symbol: position-independent code may still inline within a
# file. Optimised builds only (the sanitizer builds keep their objects).
target_compile_options(zv_options INTERFACE $<$<CONFIG:Release,RelWithDebInfo>:-fno-semantic-interposition>)
target_include_directories(zv_options INTERFACE ${PROJECT_SOURCE_DIR}/src)
find_package(Threads REQUIRED)
target_link_libraries(zv_options INTERFACE Threads::Threads)
if(ZV_HEAP_DEBUG)
  target_compile_definitions(zv_options INTERFACE ZV_HEAP_DEBUG=1)
endif()

# Sanitiser and fuzz builds keep line tables only (what their reports need):
# smaller objects and much quicker links. ZV_FULL_DEBUG_INFO keeps it all.
option(ZV_FULL_DEBUG_INFO "Full debug information in sanitiser and fuzz builds" OFF)
if((ZV_SANITIZE OR ZV_TSAN OR ZV_FUZZ) AND NOT ZV_FULL_DEBUG_INFO)
  add_compile_options(-g1)
endif()

if((ZV_SANITIZE OR ZV_FUZZ) AND ZV_TSAN)
  message(FATAL_ERROR "ZV_SANITIZE and ZV_FUZZ cannot be combined with ZV_TSAN")
endif()
# Fuzzing: every object gets libFuzzer's coverage instrumentation besides
# ASan+UBSan; only the zv_fuzz programs link libFuzzer's main. The same
# objects serve the tests (the test command's first pass builds the tests
# and the fuzz targets in one clang build), so its costly part, a traced
# call on every compare, stays only where the data readers are: the
# libraries under the folders of src/ of ZV_FUZZ_COUNTERS_ONLY (the content
# libraries, and the maths, heaps, locks and threads every target runs
# through on every frame; zv_fuzz_coverage below) keep the edge counters
# alone.
set(ZV_FUZZ_COUNTERS_ONLY app player enemy weapon effectobj prop gimmick room
    hw/math hw/memory hw/sync hw/thread platform/math)
# The same for single files of the traced libraries (paths under src/):
# the bookkeeping every object frame runs through, which reads no file but
# compares pointers, slots and counts of tables (the collision queries over
# a loaded mesh, the hit lists, the effect and texture bank tables, the
# object lists and targets, the time scale nodes, the factory rows and the
# object packs' dependency rows). The readers beside them (the mesh, bank,
# placement, texture and pack readers) stay traced.
set(ZV_FUZZ_COUNTERS_ONLY_FILES
    hit/cColck.cpp hit/ColQueryThread.cpp hit/ColLeafList.cpp hit/cAtHit.cpp hit/cDmgWk.cpp
    hit/HitVolumeLists.cpp hit/HitPhases.cpp hit/HitPairTests.cpp hit/cObjHit.cpp
    esp/EspBankTable.cpp esp/EspInstanceList.cpp
    obj/cObjList.cpp obj/TargetManager.cpp obj/cObj.cpp obj/ObjManager.cpp obj/ObjCommandQueue.cpp
    obj/ObjFactoryTable.cpp file/ObjFileManager.cpp
    state/TimeScale.cpp
    hw/graphic/TextureBankTable.cpp hw/graphic/HwBufferManager.cpp hw/graphic/HwGpuResources.cpp)
# The libraries under the folders of ZV_FUZZ_UNCOVERED_FOLDERS leave out
# coverage altogether in the functions fuzz-uncovered.txt names: per-frame
# pose and matrix work that every enemy target runs for every bone on
# every frame, whose edges follow the bone count and not the bytes read.
set(ZV_FUZZ_UNCOVERED_FOLDERS model)
if(ZV_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ZV_FUZZ needs clang (CC=clang CXX=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
  set(ZV_SANITIZE ON)
endif()

# The folder of src/ a library's folder lies in, of LIST (a folder or one
# of its parents), in OUT; empty when none.
function(zv_src_folder_in out list)
  set(${out} "" PARENT_SCOPE)
  file(RELATIVE_PATH _rel ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  if(_rel MATCHES "^\\.\\.")
    return()
  endif()
  foreach(_f ${list})
    if(_rel STREQUAL _f OR _rel MATCHES "^${_f}/")
      set(${out} ${_f} PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

# zv_fuzz_coverage(TARGET): in a fuzz build a library under one of the
# folders of ZV_FUZZ_COUNTERS_ONLY traces no compares and no indirect
# calls (nor do the files of ZV_FUZZ_COUNTERS_ONLY_FILES in the others),
# one under ZV_FUZZ_UNCOVERED_FOLDERS skips the functions of
# fuzz-uncovered.txt (code generation options: the precompiled headers
# serve it as they serve the others).
function(zv_fuzz_coverage target)
  if(NOT ZV_FUZZ)
    return()
  endif()
  zv_src_folder_in(_counters "${ZV_FUZZ_COUNTERS_ONLY}")
  if(_counters)
    target_compile_options(${target} PRIVATE -fno-sanitize-coverage=trace-cmp,indirect-calls)
  else()
    # A file of its own options leaves the unity sources (CMake's rule).
    get_target_property(_sources ${target} SOURCES)
    foreach(_s ${_sources})
      file(RELATIVE_PATH _rel ${PROJECT_SOURCE_DIR}/src ${_s})
      if(_rel IN_LIST ZV_FUZZ_COUNTERS_ONLY_FILES)
        set_source_files_properties(${_s} PROPERTIES COMPILE_OPTIONS -fno-sanitize-coverage=trace-cmp,indirect-calls)
      endif()
    endforeach()
  endif()
  zv_src_folder_in(_uncovered "${ZV_FUZZ_UNCOVERED_FOLDERS}")
  if(_uncovered)
    target_compile_options(${target} PRIVATE
      -fsanitize-coverage-ignorelist=${PROJECT_SOURCE_DIR}/cmake/fuzz-uncovered.txt)
  endif()
endfunction()
# UndefinedBehaviorSanitizer's dynamic type check (vptr: a member call or
# downcast on an object of another class) is its costliest: without it the
# libraries' sanitised objects compile in 22 to 47% less CPU (test programs
# 6%). ZV_SANITIZE_VPTR=OFF leaves it out.
option(ZV_SANITIZE_VPTR "UndefinedBehaviorSanitizer's dynamic type check in sanitiser builds" ON)
# The content libraries (the libraries under these folders of src/: the
# enemies, gimmicks, props and effect objects, a hundred families each
# built the same way on the shared pieces) leave it out: it is two fifths
# of their code generation. Every other library and every test program
# keeps it, so each call a test makes into a content class is still
# checked. An empty list checks everywhere.
set(ZV_NO_VPTR_FOLDERS enemy gimmick prop effectobj CACHE STRING
    "Folders of src/ whose libraries build without the dynamic type check in sanitiser builds")
if(ZV_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  if(NOT ZV_SANITIZE_VPTR)
    add_compile_options(-fno-sanitize=vptr)
  endif()
endif()
if(ZV_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# zv_content_checks(): the libraries of ZV_NO_VPTR_FOLDERS without the
# dynamic type check (a code generation option: the libraries' precompiled
# header serves them too). Runs after every folder.
function(zv_content_checks)
  if(NOT ZV_SANITIZE OR NOT ZV_SANITIZE_VPTR OR NOT ZV_NO_VPTR_FOLDERS)
    return()
  endif()
  zv_all_targets(_targets)
  foreach(_t ${_targets})
    get_target_property(_type ${_t} TYPE)
    if(NOT _type STREQUAL "STATIC_LIBRARY")
      continue()
    endif()
    get_target_property(_dir ${_t} SOURCE_DIR)
    file(RELATIVE_PATH _rel ${PROJECT_SOURCE_DIR}/src ${_dir})
    string(REGEX REPLACE "/.*" "" _top "${_rel}")
    if(NOT _rel MATCHES "^\\.\\." AND _top IN_LIST ZV_NO_VPTR_FOLDERS)
      target_compile_options(${_t} PRIVATE -fno-sanitize=vptr)
    endif()
  endforeach()
endfunction()

# zv_library(NAME [DEPS targets...]): a static library of the .cpp files in
# the calling folder, target zv_NAME. A folder with headers only becomes an
# INTERFACE library.
function(zv_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  if(_src)
    add_library(zv_${name} STATIC ${_src})
    target_link_libraries(zv_${name} PUBLIC zv_options ${ARG_DEPS})
    zv_fuzz_coverage(zv_${name})
  else()
    add_library(zv_${name} INTERFACE)
    target_link_libraries(zv_${name} INTERFACE zv_options ${ARG_DEPS})
  endif()
endfunction()

# zv_unity_by_folder(TARGET): the target's unity batches never mix files of
# two folders, ZV_UNITY_BATCH files a batch within each folder. For a
# library whose subfolders each hold one family of classes, which use the
# same short names at file scope (a table's `using E = ...`, a family's
# constants) as the next family.
function(zv_unity_by_folder target)
  if(NOT ZV_UNITY)
    return()
  endif()
  get_target_property(_src ${target} SOURCES)
  foreach(_s ${_src})
    if(NOT _s MATCHES "\\.(cpp|c)$")
      continue()
    endif()
    get_filename_component(_d ${_s} DIRECTORY)
    file(RELATIVE_PATH _d ${PROJECT_SOURCE_DIR} ${_d})
    string(MAKE_C_IDENTIFIER "${_d}" _key)
    if(NOT DEFINED _count_${_key})
      set(_count_${_key} 0)
    endif()
    math(EXPR _batch "${_count_${_key}} / ${ZV_UNITY_BATCH}")
    math(EXPR _count_${_key} "${_count_${_key}} + 1")
    set_source_files_properties(${_s} PROPERTIES UNITY_GROUP "${_key}_${_batch}")
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
endfunction()

# zv_optimise_in_debug(TARGET): a library of hot loops (the mixer, the
# collision mesh reads, the matrix maths, the motion writers the tests call
# per test, the models' bone and motion updates, the layout frame, the GPU
# command stream and the GL backend's replay) built optimised in Debug
# builds too, sanitizers and all:
# unoptimised they take much of every test that runs them.
function(zv_optimise_in_debug target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:Debug>:-O2>)
  set_property(TARGET ${target} PROPERTY ZV_OPTIMISED ON)
endfunction()

# zv_all_targets(OUT): every target the folders of this configuration made.
function(zv_all_targets out)
  set(_all "")
  set(_dirs ${PROJECT_SOURCE_DIR})
  while(_dirs)
    list(POP_FRONT _dirs _d)
    get_property(_sub DIRECTORY ${_d} PROPERTY SUBDIRECTORIES)
    list(APPEND _dirs ${_sub})
    get_property(_targets DIRECTORY ${_d} PROPERTY BUILDSYSTEM_TARGETS)
    list(APPEND _all ${_targets})
  endwhile()
  set(${out} ${_all} PARENT_SCOPE)
endfunction()

# The other libraries (not the test, fuzz and benchmark programs) build with
# ZV_DEBUG_LIBRARY_OPT in sanitised Debug builds, -O1 unless set: the tests
# spend their time in the libraries' code, while the test programs' long
# test bodies cost several times as much to compile optimised as they would
# save. -O1 keeps what a report needs (frame pointers, and the line tables
# name the inlined calls). An empty value builds them unoptimised, for a
# debugger. zv_debug_levels() runs after every folder.
if(ZV_SANITIZE OR ZV_TSAN OR ZV_FUZZ)
  set(ZV_DEBUG_LIBRARY_OPT -O1 CACHE STRING "Optimisation of the libraries in sanitised Debug builds")
else()
  set(ZV_DEBUG_LIBRARY_OPT "" CACHE STRING "Optimisation of the libraries in sanitised Debug builds")
endif()
function(zv_debug_levels)
  if(NOT ZV_DEBUG_LIBRARY_OPT)
    return()
  endif()
  zv_all_targets(_targets)
  foreach(_t ${_targets})
    get_target_property(_type ${_t} TYPE)
    get_target_property(_hot ${_t} ZV_OPTIMISED)
    if(_type STREQUAL "STATIC_LIBRARY" AND NOT _hot)
      target_compile_options(${_t} PRIVATE $<$<CONFIG:Debug>:${ZV_DEBUG_LIBRARY_OPT}>)
    endif()
  endforeach()
endfunction()

# Precompiled headers: the standard headers (cmake/pch/zv_std.h; the test
# programs' one adds GoogleTest) are parsed once per set of compile flags,
# not once per unity batch. A precompiled header serves only compiles with
# the flags it was made with, so each set has a target of its own that
# makes it: zv_pch_lib for the libraries (ZV_DEBUG_LIBRARY_OPT),
# zv_pch_lib_opt for those of zv_optimise_in_debug, zv_pch_test for the
# test programs (unoptimised, with tests/' options), zv_pch_exe for the
# other programs (the game, the tools, the seed writers and benchmarks,
# unoptimised) and zv_pch_fuzz for the fuzz targets (libFuzzer's flag
# besides); every library and program reuses its set's header
# (zv_precompiled_headers(), run after every folder).
# ccache caches these compiles with the sloppiness set in the top-level
# CMakeLists.txt. ZV_PCH=OFF builds every file from its own includes (what
# a file forgets to include shows there).
option(ZV_PCH "Precompile the standard headers" ON)
if(ZV_PCH AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  # Without timestamps in the header ccache can reuse its compiles.
  target_compile_options(zv_options INTERFACE $<$<COMPILE_LANGUAGE:CXX>:SHELL:-Xclang -fno-pch-timestamp>)
endif()
function(zv_precompiled_headers)
  if(NOT ZV_PCH)
    return()
  endif()
  set(_pch ${PROJECT_SOURCE_DIR}/cmake/pch)
  add_library(zv_pch_lib STATIC ${_pch}/pch_lib.cpp)
  add_library(zv_pch_lib_opt STATIC ${_pch}/pch_lib.cpp)
  zv_optimise_in_debug(zv_pch_lib_opt)
  foreach(_t zv_pch_lib zv_pch_lib_opt)
    target_link_libraries(${_t} PRIVATE zv_options)
    target_precompile_headers(${_t} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:${_pch}/zv_std.h>)
  endforeach()
  add_executable(zv_pch_exe ${_pch}/pch_main.cpp)
  set(_hosts zv_pch_lib zv_pch_lib_opt zv_pch_exe)
  if(ZV_FUZZ)
    # Compiled with libFuzzer's flag, linked without it (its main is ours).
    add_executable(zv_pch_fuzz ${_pch}/pch_main.cpp)
    target_compile_options(zv_pch_fuzz PRIVATE -fsanitize=fuzzer)
    list(APPEND _hosts zv_pch_fuzz)
  endif()
  foreach(_t zv_pch_exe zv_pch_fuzz)
    if(TARGET ${_t})
      target_link_libraries(${_t} PRIVATE zv_options)
      target_precompile_headers(${_t} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:${_pch}/zv_std.h>)
    endif()
  endforeach()
  if(ZV_BUILD_TESTS)
    find_package(GTest REQUIRED)
    add_executable(zv_pch_test ${_pch}/pch_main.cpp)
    # The test programs' folder's options (tests/ leaves out libFuzzer's).
    get_directory_property(_opts DIRECTORY ${PROJECT_SOURCE_DIR}/tests COMPILE_OPTIONS)
    set_target_properties(zv_pch_test PROPERTIES COMPILE_OPTIONS "${_opts}")
    target_link_libraries(zv_pch_test PRIVATE zv_options GTest::gtest GTest::gmock)
    target_include_directories(zv_pch_test PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_precompile_headers(zv_pch_test PRIVATE $<$<COMPILE_LANGUAGE:CXX>:${_pch}/zv_test.h>)
    list(APPEND _hosts zv_pch_test)
  endif()
  zv_all_targets(_targets)
  list(REMOVE_ITEM _targets ${_hosts})
  foreach(_t ${_targets})
    get_target_property(_type ${_t} TYPE)
    get_target_property(_hot ${_t} ZV_OPTIMISED)
    get_target_property(_test ${_t} ZV_TEST_PROGRAM)
    if(_type STREQUAL "STATIC_LIBRARY")
      if(_hot)
        set_target_properties(${_t} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM zv_pch_lib_opt)
      else()
        set_target_properties(${_t} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM zv_pch_lib)
      endif()
    elseif(_test AND TARGET zv_pch_test)
      set_target_properties(${_t} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM zv_pch_test)
    elseif(_type STREQUAL "EXECUTABLE" AND NOT _test)
      if(_t MATCHES "^fuzz_" AND TARGET zv_pch_fuzz)
        set_target_properties(${_t} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM zv_pch_fuzz)
      elseif(NOT _t MATCHES "^fuzz_")
        set_target_properties(${_t} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM zv_pch_exe)
      endif()
    endif()
  endforeach()
endfunction()

# Every ctest's environment (zv_test's, and zv_share_cores for a folder's
# own add_test runs). Mesa's software GL (llvmpipe) otherwise starts one
# rasteriser thread per core in every GL program; ctest runs many of them
# side by side, and the threads' waking and switching cost a quarter of
# each program's CPU. One thread keeps the driver's overlap with the
# program's own thread; ctest's jobs fill the cores.
# The sound runtime opens the machine's sound device at set-up: the tests'
# is the dummy driver's (a test that wants another sets its own). A default
# driver would play to the speakers, and its sound server's client library,
# without XDG_RUNTIME_DIR, leaves a "pulse-*" folder in the temporary folder.
# Mesa keeps the shaders it compiled in one folder of the build tree, which
# every ctest shares: without it each GL program compiles its shaders afresh
# in every context it makes (test_app_gl's first shard: 122 s of CPU with no
# cache, 92 s from an empty folder, 89 s warm), and a machine's own cache
# (under HOME) may be missing or read-only.
set(ZV_TEST_ENVIRONMENT LP_NUM_THREADS=1 SDL_AUDIODRIVER=dummy MESA_SHADER_CACHE_DIR=${CMAKE_BINARY_DIR}/mesa-shader-cache)
# The runs of the program play their frames back to back, not held to 60 a
# second (the game's time per frame is the same): a run that waits for its
# lines in the log ends as soon as its frames are played, where held to the
# clock it slept through half of each frame. A run of a fixed length (the
# frame rate's, the sound's) holds its frames again (ZORVANE_FREE_FRAMES=0).
set(ZV_RUN_ENVIRONMENT ZORVANE_FREE_FRAMES=1)
# A ctest past its timeout is stopped with SIGTERM where ctest can (3.27 on),
# so that a run script's trap removes its temporary folder; an older ctest
# kills it outright, and the next run of its kind sweeps what it left
# (tests/temp_folder.sh, tools/fixtures/TempFolder.h).
set(ZV_TIMEOUT_SIGNAL)
if(CMAKE_VERSION VERSION_GREATER_EQUAL 3.27)
  set(ZV_TIMEOUT_SIGNAL TIMEOUT_SIGNAL_NAME SIGTERM TIMEOUT_SIGNAL_GRACE_PERIOD 20)
endif()

# The runs of the program (label "run") start before the shorter test
# programs (ctest starts the tests of higher COST first), so a run on few
# cores does not end on a run alone; under ThreadSanitizer they come next
# after test_app's shards.
if(ZV_TSAN)
  set(ZV_RUN_COST 50)
else()
  set(ZV_RUN_COST 30)
endif()

# zv_share_cores(): the calling folder's ctests not made by zv_test (the
# runs of the program, the scripts' checks) get ZV_TEST_ENVIRONMENT and
# ZV_RUN_ENVIRONMENT ahead of the entries of their own (a test's own entry
# wins: ctest applies them in order), and its runs ZV_RUN_COST; call it
# after the folder's last add_test. zv_test's programs, whose environment
# starts with ZV_TEST_ENVIRONMENT already, are left as they are.
function(zv_share_cores)
  list(GET ZV_TEST_ENVIRONMENT 0 _shared)
  get_property(_tests DIRECTORY PROPERTY TESTS)
  foreach(_test ${_tests})
    get_test_property(${_test} ENVIRONMENT _has)
    if(NOT _has)
      set(_has "")
    endif()
    if(NOT _shared IN_LIST _has)
      set_property(TEST ${_test} PROPERTY ENVIRONMENT ${ZV_TEST_ENVIRONMENT} ${ZV_RUN_ENVIRONMENT} ${_has})
    endif()
    if(ZV_TIMEOUT_SIGNAL)
      set_tests_properties(${_test} PROPERTIES ${ZV_TIMEOUT_SIGNAL})
    endif()
    get_test_property(${_test} LABELS _labels)
    get_test_property(${_test} COST _cost)
    if(_labels MATCHES "(^|;)run(;|$)" AND NOT _cost)
      set_property(TEST ${_test} PROPERTY COST ${ZV_RUN_COST})
    endif()
  endforeach()
endfunction()

# zv_test(NAME [SHARDS n] [DEPS targets...] [LABELS labels...]): one
# GoogleTest program of the *_test.cpp files in the calling folder,
# registered as one ctest (test_NAME) that runs all of its tests in one
# process: starting a sanitised program costs more than most tests take.
# Run some of them with `test_NAME --gtest_filter=...`. With SHARDS the
# program is n ctests (test_NAME_0 ...), each running its share of the
# tests (GoogleTest's sharding), so a long program's runs go side by side.
# SUITE_SHARDS does the same by whole suites (cmake/test_shard.sh), for a
# program whose suites each play one run of the game that all their tests
# read: each run is played once, not once a shard. SUITE_COSTS names the
# long suites with their seconds (Suite:seconds ...): the costliest are dealt
# first, each to the shard with the least so far. TEST_SHARDS deals the
# single tests the same way (for a program whose every test starts a run of
# its own), their costs in SUITE_COSTS as Suite.Test:seconds or a suite's
# shared among its tests; Suite.*:seconds keeps a suite whose tests share a
# run whole.
# It sets test_NAME_TESTS to the names of its ctests.
function(zv_test name)
  cmake_parse_arguments(ARG "" "SHARDS;SUITE_SHARDS;TEST_SHARDS" "DEPS;LABELS;SUITE_COSTS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(test_${name} ${_src})
  set_property(TARGET test_${name} PROPERTY ZV_TEST_PROGRAM ON)
  target_link_libraries(test_${name} PRIVATE zv_options ${ARG_DEPS} GTest::gtest GTest::gmock zv_test_main)
  # tests/TempPattern.h takes its names from the fixtures' header-only
  # fixtures/TempFolder.h, which every program can include.
  target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/tools)
  set(_props TIMEOUT 900 ${ZV_TIMEOUT_SIGNAL})
  set(_env ${ZV_TEST_ENVIRONMENT})
  foreach(_cost ${ZV_TEST_COSTS})
    if(_cost MATCHES "^test_${name}:(.+)$")
      list(APPEND _props COST ${CMAKE_MATCH_1})
    endif()
  endforeach()
  set(_tests)
  if(ARG_SHARDS OR ARG_SUITE_SHARDS OR ARG_TEST_SHARDS)
    set(_count ${ARG_SHARDS}${ARG_SUITE_SHARDS}${ARG_TEST_SHARDS})
    math(EXPR _last "${_count} - 1")
    foreach(_i RANGE ${_last})
      if(ARG_SUITE_SHARDS OR ARG_TEST_SHARDS)
        add_test(NAME test_${name}_${_i}
                 COMMAND bash ${PROJECT_SOURCE_DIR}/cmake/test_shard.sh $<TARGET_FILE:test_${name}> ${_i} ${_count}
                 WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
        set(_shard ZV_TEST_SHARD=${_i}/${_count})
        if(ARG_TEST_SHARDS)
          list(APPEND _shard ZV_SHARD_TESTS=1)
        endif()
        if(ARG_SUITE_COSTS)
          string(REPLACE ";" "," _costs "${ARG_SUITE_COSTS}")
          list(APPEND _shard ZV_SUITE_COSTS=${_costs})
        endif()
      else()
        add_test(NAME test_${name}_${_i} COMMAND test_${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
        set(_shard "ZV_TEST_SHARD=${_i}/${_count};GTEST_TOTAL_SHARDS=${_count};GTEST_SHARD_INDEX=${_i}")
      endif()
      set_tests_properties(test_${name}_${_i} PROPERTIES ${_props} ENVIRONMENT "${_env};${_shard}")
      list(APPEND _tests test_${name}_${_i})
    endforeach()
  else()
    add_test(NAME test_${name} COMMAND test_${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(test_${name} PROPERTIES ${_props} ENVIRONMENT "${_env}")
    list(APPEND _tests test_${name})
  endif()
  # A list value cannot pass through set_tests_properties' flat argument list.
  if(ARG_LABELS)
    set_property(TEST ${_tests} APPEND PROPERTY LABELS ${ARG_LABELS})
  endif()
  # Mesa's software driver destroys a mutex it holds at a buffer swap, and
  # the race detector's deadlock bookkeeping then fails its own check (a
  # crash of the detector, which no suppression excuses): the GL programs
  # run with it off, as the Xvfb runs do (tests/app/xvfb_game.sh). Races
  # are still detected. Under the sanitizer a shard of test_app_gl takes
  # 700-840 s on a loaded machine (one went past 900 s): the cap of the GL
  # programs, which only ends a hung run, is an hour there.
  if(ZV_TSAN AND "gl" IN_LIST ARG_LABELS)
    set_property(TEST ${_tests} APPEND PROPERTY ENVIRONMENT_MODIFICATION
                 "TSAN_OPTIONS=string_append: detect_deadlocks=0")
    set_property(TEST ${_tests} PROPERTY TIMEOUT 3600)
  endif()
  # The program's ctests (its shards), for properties its folder adds.
  set(test_${name}_TESTS ${_tests} PARENT_SCOPE)
endfunction()

# zv_bench(NAME SOURCES... [DEPS targets...]): one Google Benchmark program.
function(zv_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(bench_${name} ${_src})
  # Our own main: the benchmarks' take-downs run before static destruction.
  target_link_libraries(bench_${name} PRIVATE zv_options ${ARG_DEPS} zv_bench_main benchmark::benchmark)
  # Shared benchmark worlds are included by their folder under bench/.
  target_include_directories(bench_${name} PRIVATE ${PROJECT_SOURCE_DIR}/bench)
endfunction()

# zv_fuzz(NAME [DEPS targets...] [SEED_DEPS targets...] [SEEDS_OF other]):
# the libFuzzer program fuzz_NAME of the *_fuzz.cpp files in the calling
# folder, and the seed writer seeds_NAME of its *_seeds.cpp files (or those
# of the target SEEDS_OF, for inputs of the same format), which writes the
# starting corpus into the folder given as its argument.
function(zv_fuzz name)
  cmake_parse_arguments(ARG "" "SEEDS_OF" "DEPS;SEED_DEPS" ${ARGN})
  file(GLOB _fuzz CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_fuzz.cpp)
  set(_seed_dir ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARG_SEEDS_OF)
    set(_seed_dir ${PROJECT_SOURCE_DIR}/fuzz/${ARG_SEEDS_OF})
  endif()
  file(GLOB _seeds CONFIGURE_DEPENDS ${_seed_dir}/*_seeds.cpp)
  add_executable(fuzz_${name} ${_fuzz})
  target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(fuzz_${name} PRIVATE zv_options ${ARG_DEPS})
  target_include_directories(fuzz_${name} PRIVATE ${PROJECT_SOURCE_DIR}/fuzz)
  add_executable(seeds_${name} ${_seeds})
  target_link_libraries(seeds_${name} PRIVATE zv_options ${ARG_DEPS} ${ARG_SEED_DEPS})
  target_include_directories(seeds_${name} PRIVATE ${PROJECT_SOURCE_DIR}/fuzz)
endfunction()

# Every folder below the calling one that has a CMakeLists.txt is added;
# folders never add their own children.
macro(zv_add_all_folders)
  file(GLOB_RECURSE _lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  list(SORT _lists)
  foreach(_l ${_lists})
    get_filename_component(_d ${_l} DIRECTORY)
    add_subdirectory(${_d})
  endforeach()
endmacro()
include(${CMAKE_CURRENT_LIST_DIR}/shader_pack.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/demo_pack.cmake)
