# Cross-compiles for Windows with Debian's MinGW-w64 compilers, the Win32 threads variant: the
# program starts no thread, and the POSIX one would link winpthreads into it. Included by the
# toolchain file of each architecture (mingw-w64-x86_64.cmake, mingw-w64-i686.cmake), which sets
# CMAKE_SYSTEM_PROCESSOR and ZAV_MINGW_PREFIX first.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${ZAV_MINGW_PREFIX}-gcc-win32)
set(CMAKE_CXX_COMPILER ${ZAV_MINGW_PREFIX}-g++-win32)
set(CMAKE_RC_COMPILER ${ZAV_MINGW_PREFIX}-windres)

# Libraries and headers come from the MinGW sysroot; programs from the build machine.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${ZAV_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Without -static the executables import libgcc's and libstdc++'s DLLs; with it
# they run from any folder on their own.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
