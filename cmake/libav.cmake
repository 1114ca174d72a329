# zv_libav: Debian's codec, container and picture-conversion libraries
# (libavcodec-dev, libavformat-dev, libavutil-dev, libswscale-dev), found
# through pkg-config.
if(NOT TARGET zv_libav)
  add_library(zv_libav INTERFACE)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(LIBAV QUIET IMPORTED_TARGET GLOBAL libavcodec libavformat libavutil libswscale)
  if(NOT TARGET PkgConfig::LIBAV)
    message(FATAL_ERROR "libavcodec/libavformat/libavutil/libswscale not found: install libavcodec-dev libavformat-dev libavutil-dev libswscale-dev (scripts/setup)")
  endif()
  target_link_libraries(zv_libav INTERFACE PkgConfig::LIBAV)
endif()
