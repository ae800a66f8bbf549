# Makes the Windows Installer package of a Windows build folder (data/windows/zav.wxs) with wixl,
# the same bytes from the same release: run by scripts/windows/pack.sh as
#   cmake -DBUILD=FOLDER [-DVERSION=X.Y.Z -DOUTPUT=FILE.msi] -P cmake/WindowsInstaller.cmake
# (a VERSION and OUTPUT of their own make a package of another version, as the upgrade test
# needs). Its codes are name-based UUIDs, from the architecture, the version and, for the package
# code, SOURCE_DATE_EPOCH, never from the clock or a random source; the files carry their own
# time (SOURCE_DATE_EPOCH, set by pack.sh) into the cabinet. wixl writes the clock's time as the
# package's creation and save dates and a random package code: the summary information is
# written again afterwards by msibuild, and both run with the clock held at SOURCE_DATE_EPOCH
# (faketime), so that those dates are the release's.
cmake_minimum_required(VERSION 3.25)
if(NOT DEFINED BUILD OR NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  message(FATAL_ERROR "usage: SOURCE_DATE_EPOCH=... cmake -DBUILD=FOLDER [-DVERSION=X.Y.Z -DOUTPUT=FILE.msi] -P ${CMAKE_CURRENT_LIST_FILE}")
endif()
include(${BUILD}/installer.cmake)
if(NOT DEFINED VERSION)
  set(VERSION ${ZAV_VERSION})
endif()
if(NOT DEFINED OUTPUT)
  set(OUTPUT ${ZAV_MSI})
endif()

# ZAV's own namespace for the name-based UUIDs of its installer packages.
set(namespace d39e93ad-78ea-4215-a02a-ad1963d9ed7c)
function(zav_uuid variable name)
  string(UUID uuid NAMESPACE ${namespace} NAME "${name}" TYPE SHA1 UPPER)
  set(${variable} "{${uuid}}" PARENT_SCOPE)
endfunction()
zav_uuid(upgrade_code "UpgradeCode ${ZAV_MSI_ARCH}")
zav_uuid(product_code "ProductCode ${ZAV_MSI_ARCH} ${VERSION}")
zav_uuid(package_code "PackageCode ${ZAV_MSI_ARCH} ${VERSION} $ENV{SOURCE_DATE_EPOCH}")
set(defines -D Version=${VERSION} -D Icon=${ZAV_ICON} -D ProductCode=${product_code} -D UpgradeCode=${upgrade_code})
foreach(component Program Readme Licence Notices Shortcut)
  zav_uuid(guid "Component ${ZAV_MSI_ARCH} ${component}")
  list(APPEND defines -D ComponentGuid${component}=${guid})
endforeach()
if(ZAV_MSI_ARCH STREQUAL x64)
  set(template "x64;1033")
else()
  set(template "Intel;1033")
endif()

# The clock, held at SOURCE_DATE_EPOCH; files' own times read as they are.
string(TIMESTAMP held_time "%Y-%m-%d %H:%M:%S" UTC) # SOURCE_DATE_EPOCH's, as CMake reads it
set(held_clock ${CMAKE_COMMAND} -E env TZ=UTC NO_FAKE_STAT=1 FAKETIME_DONT_FAKE_MONOTONIC=1 faketime -f "${held_time}")
file(REMOVE ${OUTPUT})
execute_process(COMMAND ${held_clock} wixl -a ${ZAV_MSI_ARCH} ${defines} -o ${OUTPUT} ${ZAV_WXS}
  WORKING_DIRECTORY ${BUILD} COMMAND_ERROR_IS_FATAL ANY)
# The licence dialog an interactive install shows first (data/windows/licence-dialog: wixl makes
# dialogs only from WiX's own, whose licence wants their source beside the package): its tables
# added in msitools' table format, the licence page as its text, in RTF on one line.
set(dialog ${OUTPUT}.dialog)
file(REMOVE_RECURSE ${dialog})
file(COPY ${ZAV_LICENCE_DIALOG}/ DESTINATION ${dialog} PATTERN *.in EXCLUDE)
file(READ ${ZAV_LICENCE_PAGE} licence)
string(REPLACE "\\" "\\\\" licence "${licence}")
string(REPLACE "{" "\\{" licence "${licence}")
string(REPLACE "}" "\\}" licence "${licence}")
string(REPLACE "\t" " " licence "${licence}")
string(REPLACE "\n" "\\par " licence "${licence}")
set(LICENCE_RTF "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fmodern Courier New;}}\\f0\\fs14 ${licence}}")
configure_file(${ZAV_LICENCE_DIALOG}/Control.idt.in ${dialog}/Control.idt @ONLY)
execute_process(COMMAND ${held_clock} msibuild ${OUTPUT} -i ${dialog}/TextStyle.idt -i ${dialog}/Dialog.idt
    -i ${dialog}/Control.idt -i ${dialog}/ControlEvent.idt
    -q "INSERT INTO `InstallUISequence` (`Action`, `Condition`, `Sequence`) VALUES ('LicenceDlg', 'NOT Installed', 1290)"
  COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE ${dialog})
execute_process(COMMAND ${held_clock} msibuild ${OUTPUT} -s "ZAV ${VERSION}" ZAV "${template}" "${package_code}"
  COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "${OUTPUT}: ZAV ${VERSION} (${template}), ProductCode ${product_code}, UpgradeCode ${upgrade_code}, PackageCode ${package_code}")
