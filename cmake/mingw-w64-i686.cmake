# 32-bit x86 Windows, which also runs on every 64-bit Windows and on Windows 10 and 11 on Arm
# (cmake/mingw-w64.cmake).
set(CMAKE_SYSTEM_PROCESSOR i686)
set(ZAV_MINGW_PREFIX i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
