# The program's demo archive, written at build time by tools/demodata.
set(ZV_DEMO_PACK ${PROJECT_BINARY_DIR}/demo/demo.dat)

# zv_use_demo_pack(TARGET): TARGET depends on the archive and sees its path
# as ZV_DEMO_PACK_PATH; the archive is put next to the target's file after
# each build.
function(zv_use_demo_pack target)
  add_dependencies(${target} zv_demo_pack)
  target_compile_definitions(${target} PRIVATE ZV_DEMO_PACK_PATH="${ZV_DEMO_PACK}")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ZV_DEMO_PACK} $<TARGET_FILE_DIR:${target}>/demo.dat
    VERBATIM)
endfunction()
