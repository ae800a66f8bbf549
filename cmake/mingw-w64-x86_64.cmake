# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 compilers, the Win32 threads variant:
# the program starts no thread, and the POSIX one would link winpthreads into it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZAV_MINGW_PREFIX x86_64-w64-mingw32)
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
