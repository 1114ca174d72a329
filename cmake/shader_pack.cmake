# The program's shader pack, written at build time by tools/shaderpack from
# the source list under shaders/.
set(ZV_SHADER_SOURCE_DIR ${PROJECT_SOURCE_DIR}/shaders)
set(ZV_SHADER_PACK ${PROJECT_BINARY_DIR}/shaders/shader.dat)
# The same programs as byte code without GLSL (tools/shaderpack --byte-code).
set(ZV_BYTE_CODE_PACK ${PROJECT_BINARY_DIR}/shaders/bytecode/shader.dat)

# zv_use_shader_pack(TARGET [COPY]): TARGET depends on the pack and sees its
# path as ZV_SHADER_PACK_PATH; COPY also puts the pack next to the target's
# file after each build.
function(zv_use_shader_pack target)
  cmake_parse_arguments(ARG "COPY" "" "" ${ARGN})
  add_dependencies(${target} zv_shader_pack)
  target_compile_definitions(${target} PRIVATE ZV_SHADER_PACK_PATH="${ZV_SHADER_PACK}")
  if(ARG_COPY)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ZV_SHADER_PACK} $<TARGET_FILE_DIR:${target}>/shader.dat
      VERBATIM)
  endif()
endfunction()
