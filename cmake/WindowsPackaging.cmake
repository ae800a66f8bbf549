# The Windows packages: a zip with zav.exe, a short README, the licence and the third-party
# notices, and an NSIS installer that puts the same files under Program Files for every user,
# with a Start-menu shortcut and an uninstaller, and shows the licence before installing; the
# complete source goes beside them (cmake/Notices.cmake). zav.exe needs no DLL beside it.
include(${CMAKE_CURRENT_LIST_DIR}/Notices.cmake)
zav_add_source_packages(${CMAKE_BINARY_DIR})
configure_file(${PROJECT_SOURCE_DIR}/data/windows/README.txt.in ${CMAKE_BINARY_DIR}/README.txt @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/README.txt ${CMAKE_BINARY_DIR}/LICENSE.txt ${ZAV_NOTICES} DESTINATION .)
# The installer's licence page: what is inside under which licence, where the source is, and
# ZAV's licence. In ASCII, which NSIS shows as it is.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE ZAV_MIT_LICENCE)
configure_file(${PROJECT_SOURCE_DIR}/data/windows/licence-page.txt.in ${CMAKE_BINARY_DIR}/licence-page.txt @ONLY)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_BINARY_DIR}/licence-page.txt)

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_NAME zav)
set(CPACK_PACKAGE_VENDOR ZAV)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Solve SEND + MORE = MONEY and the 3 x 3 magic square by search")
set(CPACK_PACKAGE_FILE_NAME zav-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY ZAV)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)

set(CPACK_NSIS_PACKAGE_NAME ZAV)
set(CPACK_NSIS_DISPLAY_NAME ZAV)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/ui/images/zav.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/ui/images/zav.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME zav.exe)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_PACKAGE_EXECUTABLES zav ZAV)
set(CPACK_NSIS_MODIFY_PATH OFF)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# The installer is NSIS's stub for this compressor and target with the files packed in: the
# stub's code is in the notices.
set(CPACK_NSIS_COMPRESSOR lzma)
# A 64-bit installer for a 64-bit program (NSIS makes 32-bit ones unless told). Only ZAV's own
# files go in with their dates (SOURCE_DATE_EPOCH): the options page file CPack writes afresh for
# each installer goes in without, so that two builds give the same installer.
set(CPACK_NSIS_DEFINES "Target amd64-unicode\nSetDateSave off")
find_file(ZAV_NSIS_STUB ${CPACK_NSIS_COMPRESSOR}-amd64-unicode PATHS /usr/share/nsis/Stubs
  REQUIRED NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
zav_add_notices(zav windows INSTALLER_STUB ${ZAV_NSIS_STUB})
set(CPACK_NSIS_EXTRA_PREINSTALL_COMMANDS "SetDateSave on")
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "SetDateSave off")
include(CPack)
