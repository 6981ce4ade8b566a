# Cross-build for Windows with MinGW-w64: 64-bit unless a toolchain file that includes this
# one sets ZARVO_MINGW_ARCH first (mingw-w64-i686.cmake). The -posix compilers are required:
# the win32 thread model has no std::mutex in GCC 12, which GoogleTest needs.
if(NOT DEFINED ZARVO_MINGW_ARCH)
  set(ZARVO_MINGW_ARCH x86_64)
endif()
set(ZARVO_MINGW_TRIPLET ${ZARVO_MINGW_ARCH}-w64-mingw32)

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${ZARVO_MINGW_ARCH})

set(CMAKE_C_COMPILER ${ZARVO_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZARVO_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${ZARVO_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ZARVO_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Static runtime: zarvo.exe imports only system DLLs (KERNEL32, USER32, GDI32, msvcrt).
# No link time stamp in the PE header, so the same sources give the same exe.
# Sections stored at page boundaries in the file (as in memory): Wine then maps an exe's
# sections from the file instead of reading the whole image into private memory, and a
# process of less private memory starts programs faster there (measured: 0.2–0.3 ms a
# CreateProcess per MiB; zarvo.exe's image is 1.6 MiB).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--no-insert-timestamp -Wl,--file-alignment,4096")

# windres reads headers through the C preprocessor; have it list them, so that Ninja rebuilds
# the resources when one changes (generated ones included).
set(CMAKE_DEPFILE_FLAGS_RC
    "--preprocessor-arg=-MD --preprocessor-arg=-MT --preprocessor-arg=<OBJECT> --preprocessor-arg=-MF --preprocessor-arg=<DEP_FILE>")
