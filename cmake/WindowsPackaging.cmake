# The Windows downloads of one architecture: a zip with zav.exe, a short README, the licence and
# the third-party notices, for running it without installing, and a Windows Installer package
# (cmake/WindowsInstaller.cmake) that puts the same files under Program Files for every user,
# with a Start-menu shortcut and its entry in the list of apps, and shows the licence first; the complete source goes beside
# them (cmake/Notices.cmake). zav.exe needs no DLL beside it. scripts/windows/pack.sh makes both.
include(${CMAKE_CURRENT_LIST_DIR}/Notices.cmake)
zav_add_source_packages(${CMAKE_BINARY_DIR})
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(ZAV_WINDOWS_FLAVOUR win64)
  set(ZAV_MSI_ARCH x64)
  set(ZAV_WINDOWS_RUNS_ON "en 64 bits (x64)")
else()
  set(ZAV_WINDOWS_FLAVOUR win32)
  set(ZAV_MSI_ARCH x86)
  set(ZAV_WINDOWS_RUNS_ON "en 32 comme en 64 bits, et sur Windows 10 et 11 pour ARM")
endif()
set(ZAV_WINDOWS_PACKAGE ${CMAKE_BINARY_DIR}/zav-${PROJECT_VERSION}-${ZAV_WINDOWS_FLAVOUR})
configure_file(${PROJECT_SOURCE_DIR}/data/windows/README.txt.in ${CMAKE_BINARY_DIR}/README.txt @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/README.txt ${CMAKE_BINARY_DIR}/LICENSE.txt ${ZAV_NOTICES} DESTINATION .)

# The installer's licence text: what is inside under which licence, where the source is, and
# ZAV's licence (cmake/WindowsInstaller.cmake shows it in its dialog). In ASCII.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE ZAV_MIT_LICENCE)
configure_file(${PROJECT_SOURCE_DIR}/data/windows/licence-page.txt.in ${CMAKE_BINARY_DIR}/licence-page.txt @ONLY)
find_program(ZAV_WIXL wixl REQUIRED NO_CMAKE_FIND_ROOT_PATH)
zav_add_notices(zav windows)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME zav)
set(CPACK_PACKAGE_VENDOR ZAV)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Solve SEND + MORE = MONEY and the 3 x 3 magic square by search")
get_filename_component(CPACK_PACKAGE_FILE_NAME ${ZAV_WINDOWS_PACKAGE} NAME)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
include(CPack)

# What the installer package is made from, for scripts/windows/pack.sh.
file(WRITE ${CMAKE_BINARY_DIR}/installer.cmake "set(ZAV_VERSION ${PROJECT_VERSION})
set(ZAV_MSI_ARCH ${ZAV_MSI_ARCH})
set(ZAV_MSI ${ZAV_WINDOWS_PACKAGE}.msi)
set(ZAV_ICON ${PROJECT_SOURCE_DIR}/ui/images/zav.ico)
set(ZAV_WXS ${PROJECT_SOURCE_DIR}/data/windows/zav.wxs)
set(ZAV_LICENCE_DIALOG ${PROJECT_SOURCE_DIR}/data/windows/licence-dialog)
set(ZAV_LICENCE_PAGE ${CMAKE_BINARY_DIR}/licence-page.txt)
")
