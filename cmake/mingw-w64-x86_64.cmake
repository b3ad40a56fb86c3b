# Cross-compiles for 64-bit Windows with Debian's mingw-w64 (POSIX threads
# variant, which std::thread and GoogleTest need). Programs built with it run
# under wine, which ctest uses to start them. Qt for Windows is built with it
# too (scripts/windows_qt.sh).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Qt's own build (scripts/windows_qt.sh) runs no Windows program: it turns
# wine off.
option(PN_WINE_EMULATOR "Run the Windows programs the build makes under wine" ON)
find_program(PN_WINE NAMES wine wine64)
if(PN_WINE AND PN_WINE_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PN_WINE})
endif()
