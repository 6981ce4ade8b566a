# Cross-build for 32-bit Windows with MinGW-w64 (i686): the same settings as the 64-bit build.
set(ZARVO_MINGW_ARCH i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
