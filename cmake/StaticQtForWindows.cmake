# Builds the static Qt for 64-bit Windows that zav.exe links, once, from the source of the very Qt
# the build machine has: Debian's qt6-base source package with Debian's patch series (less what a
# static cross build must not have: scripts/qt-patches/left-out-of-debian-series) and ours
# (scripts/qt-patches/windows/series), compiled by Debian's MinGW-w64 with only what zav and its
# tests use. Prints the folder it is installed in, under CACHE, on standard output; what it does
# goes to standard error, each step's output to a log of its own beside the folder.
#   cmake -DCACHE=FOLDER -P cmake/StaticQtForWindows.cmake
#
# The folder is named after Debian's full qt6-base version and a key over everything else the
# build depends on (the compiler's and the MinGW-w64 runtime's packages, the toolchain file, every
# configure option, the patches and what is left out), so a change to any of them builds a new
# Qt beside the old one. A lock per folder keeps two builds of it from running at once, and only
# a finished install is renamed into place: an interrupted build is never taken for a finished one.
cmake_minimum_required(VERSION 3.25)
if(NOT CACHE)
  message(FATAL_ERROR "usage: cmake -DCACHE=FOLDER -P ${CMAKE_CURRENT_LIST_FILE}")
endif()
get_filename_component(checkout ${CMAKE_CURRENT_LIST_DIR} DIRECTORY)
set(toolchain_file ${checkout}/cmake/mingw-w64-x86_64.cmake)
set(our_patches ${checkout}/scripts/qt-patches/windows)
set(left_out_file ${checkout}/scripts/qt-patches/left-out-of-debian-series)

function(fail message)
  message(FATAL_ERROR "build-qt: ${message}")
endfunction()

# Runs one step with its output in LOG; a failure shows the log's end and where the whole is.
function(run_step what log)
  execute_process(COMMAND ${ARGN} OUTPUT_FILE ${log} ERROR_FILE ${log} RESULT_VARIABLE status
    WORKING_DIRECTORY ${step_folder})
  if(NOT status EQUAL 0)
    file(READ ${log} text)
    string(LENGTH "${text}" length)
    if(length GREATER 4000)
      math(EXPR start "${length} - 4000")
      string(SUBSTRING "${text}" ${start} -1 text)
    endif()
    message(NOTICE "${text}")
    fail("${what} failed (${status}); the whole log is ${log}")
  endif()
endfunction()

# Seconds since the epoch, read from the clock: string(TIMESTAMP) gives SOURCE_DATE_EPOCH when set.
function(seconds_now variable)
  execute_process(COMMAND date +%s OUTPUT_VARIABLE now OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(${variable} ${now} PARENT_SCOPE)
endfunction()

function(output_of variable)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE output RESULT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT status EQUAL 0)
    fail("${ARGN} failed")
  endif()
  set(${variable} "${output}" PARENT_SCOPE)
endfunction()

# The patch files a series names, one a line, in order; a name without its file stops the build.
function(series_patches variable folder)
  if(NOT EXISTS ${folder}/series)
    fail("${folder}/series cannot be read")
  endif()
  file(STRINGS ${folder}/series lines)
  set(files "")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    if(NOT EXISTS ${folder}/${line})
      fail("${folder}/series names ${line}, which is not there")
    endif()
    list(APPEND files ${folder}/${line})
  endforeach()
  set(${variable} ${files} PARENT_SCOPE)
endfunction()

# Applies patches exactly where they say (no fuzz: a hunk whose context moved in a new Debian
# revision is not placed by guesswork); one that does not apply stops the build with its name.
function(apply_patches source log)
  foreach(patch IN LISTS ARGN)
    execute_process(COMMAND patch -d ${source} -p1 --forward --batch --fuzz=0 INPUT_FILE ${patch}
      OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
    file(APPEND ${log} "Applying ${patch}\n${output}")
    if(NOT status EQUAL 0)
      fail("the patch ${patch} does not apply to Qt's source; see ${log}")
    endif()
  endforeach()
endfunction()

# ---- What the build depends on, and so its folder's name ---------------------------------------

output_of(qt_version dpkg-query -W -f=\${Version} qt6-base-dev)
string(REGEX REPLACE "\\+.*" "" qt_upstream "${qt_version}")
file(STRINGS ${toolchain_file} mingw_line REGEX "^set\\(ZAV_MINGW_PREFIX ")
string(REGEX REPLACE "^set\\(ZAV_MINGW_PREFIX (.*)\\)$" "\\1" mingw_prefix "${mingw_line}")
find_program(compiler ${mingw_prefix}-g++-posix)
if(NOT compiler)
  fail("${mingw_prefix}-g++-posix is not installed")
endif()
output_of(compiler_version ${compiler} -dumpfullversion)
file(REAL_PATH ${compiler} compiler_file)
output_of(owner dpkg-query -S ${compiler_file})
string(REGEX REPLACE ":.*" "" compiler_package "${owner}")
# The compiler and the MinGW-w64 runtime it links in, by their Debian package versions.
output_of(package_versions dpkg-query -W "-f=\${Package} \${Version}\n" ${compiler_package}
  mingw-w64-x86-64-dev mingw-w64-common)

# Only what zav and its tests use (widgets, gui, core and testlib), leaving out the widgets and
# formats the program never shows; a unity build, which halves the build time; and a bill of
# materials (SPDX) of what was built, which the notices are taken from (scripts/notices.py).
# FreeType is what the offscreen platform draws text with; Debian's source leaves out the wintab
# headers (tablet events); the program draws without OpenGL. Direct2D 1.1 is what only the
# Direct2D platform plugin needs, a second build of the Windows one that nothing links: the
# DirectWrite font engine keeps Direct2D itself.
set(configure_options
  -release -static -optimize-size -unity-build
  -sbom -no-sbom-json -no-sbom-verify
  -nomake examples -nomake tests
  -no-dbus -no-icu -no-glib
  -no-feature-vulkan -no-feature-tabletevent -no-feature-direct2d1_1
  -no-feature-sql -no-feature-network -no-feature-xml -no-feature-concurrent
  -no-feature-printsupport -no-feature-sessionmanager -no-feature-pdf
  -no-feature-mimetype-database
  -no-feature-textmarkdownreader -no-feature-textmarkdownwriter -no-feature-textodfwriter
  -no-feature-calendarwidget -no-feature-datetimeedit -no-feature-colordialog -no-feature-fontdialog
  -no-feature-filedialog -no-feature-wizard -no-feature-mdiarea -no-feature-systemtrayicon
  -no-feature-movie
  -no-gif -no-libjpeg
  -qt-zlib -qt-libpng -qt-pcre -qt-harfbuzz -qt-freetype
  -no-opengl -static-runtime -xplatform win32-g++
  # The host tools (moc, rcc, uic) are the machine's own Qt's.
  -qt-host-path /usr
  --
  -G Ninja
  -DCMAKE_TOOLCHAIN_FILE=${toolchain_file}
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)

series_patches(our_patch_files ${our_patches})
# Where the checkout lies does not change the Qt built, so a fresh clone elsewhere finds it.
string(REPLACE "${checkout}" "CHECKOUT" options_text "${configure_options}")
file(READ ${toolchain_file} key_text)
file(READ ${left_out_file} left_out_text)
string(APPEND key_text "${qt_version}\n${package_versions}\n${options_text}\n${left_out_text}")
foreach(patch IN LISTS our_patch_files)
  file(READ ${patch} patch_text)
  string(APPEND key_text "${patch_text}")
endforeach()
string(SHA256 key "${key_text}")
string(SUBSTRING ${key} 0 10 key)
set(folder qt-${qt_version}-mingw64-gcc${compiler_version}-static-${key})
set(prefix ${CACHE}/${folder})

# ---- Built once -----------------------------------------------------------------------------

file(MAKE_DIRECTORY ${CACHE})
file(LOCK ${CACHE}/${folder}.lock GUARD PROCESS TIMEOUT 1 RESULT_VARIABLE locked)
if(NOT locked STREQUAL "0")
  message(NOTICE "build-qt: another command is building or using ${prefix}; waiting for it (at most 2 hours)")
  file(LOCK ${CACHE}/${folder}.lock GUARD PROCESS TIMEOUT 7200 RESULT_VARIABLE locked)
  if(NOT locked STREQUAL "0")
    fail("still locked after 2 hours: ${CACHE}/${folder}.lock")
  endif()
endif()
if(EXISTS ${prefix}/lib/cmake/Qt6/Qt6Config.cmake)
  message(NOTICE "Windows Qt ${qt_upstream} found in the cache: ${prefix}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo ${prefix})
  return()
endif()

# The build folder sits beside the cache, so that moving the finished install in is a rename; a
# leftover of an interrupted build of the same Qt is removed first.
set(work ${CACHE}/${folder}.build)
set(logs ${CACHE}/${folder}-logs)
file(REMOVE_RECURSE ${work} ${logs})
file(MAKE_DIRECTORY ${work}/apt/parts ${work}/apt/lists/partial ${work}/build ${logs})
seconds_now(started)

# Debian's source package, from the Debian archive the machine already uses, through a private
# source list made from the machine's own Debian entries: /etc/apt and apt's lists stay as they were.
message(NOTICE "Fetching the source of qt6-base ${qt_version}")
execute_process(COMMAND bash -c "source '${checkout}/scripts/lib/apt-sources.sh' && debian_source_entries"
  OUTPUT_FILE ${work}/apt/parts/debian-sources.sources RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  fail("this machine's apt sources name no Debian archive to fetch Qt's source from")
endif()
file(TOUCH ${work}/apt/none.list)
set(private_apt -o Dir::Etc::SourceList=${work}/apt/none.list -o Dir::Etc::SourceParts=${work}/apt/parts
  -o Dir::State::Lists=${work}/apt/lists -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache=)
set(step_folder ${work})
run_step("reading the source lists" ${logs}/fetch.log apt-get ${private_apt} update)
run_step("fetching the source" ${logs}/fetch-source.log apt-get ${private_apt} source --download-only qt6-base=${qt_version})
file(GLOB dsc ${work}/qt6-base_*.dsc)
run_step("unpacking the source" ${logs}/unpack.log dpkg-source --skip-patches -x ${dsc} src)

# Debian's patch series as Debian builds it, less what a static cross build must not have. A
# series that cannot be read, or a patch left out that the series no longer names, stops the
# build: either would change what is built without a word.
set(series ${work}/src/debian/patches/series)
if(NOT EXISTS ${series})
  fail("Debian's patch series cannot be read: ${series}")
endif()
file(STRINGS ${series} debian_series)
file(STRINGS ${left_out_file} left_out REGEX "^[^#]")
foreach(patch IN LISTS left_out)
  if(NOT patch IN_LIST debian_series)
    fail("${patch}, left out in ${left_out_file}, is no longer in Debian's series")
  endif()
  list(REMOVE_ITEM debian_series ${patch})
endforeach()
list(JOIN debian_series "\n" debian_series)
file(WRITE ${series} "${debian_series}\n")
series_patches(debian_patch_files ${work}/src/debian/patches)
apply_patches(${work}/src ${logs}/patches.log ${debian_patch_files} ${our_patch_files})
seconds_now(now)
math(EXPR source_seconds "${now} - ${started}")
set(started ${now})

message(NOTICE "Configuring Qt ${qt_upstream} for Windows")
set(step_folder ${work}/build)
run_step("configuring Qt" ${logs}/configure.log ${work}/src/configure -prefix ${work}/install ${configure_options})
seconds_now(now)
math(EXPR configure_seconds "${now} - ${started}")
set(started ${now})
cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
message(NOTICE "Building Qt ${qt_upstream} for Windows (12 to 20 minutes on two cores; log: ${logs}/build.log)")
run_step("building Qt" ${logs}/build.log ${CMAKE_COMMAND} --build ${work}/build --parallel ${cores})
run_step("installing Qt" ${logs}/install.log ${CMAKE_COMMAND} --install ${work}/build)
seconds_now(now)
math(EXPR build_seconds "${now} - ${started}")

# What a program linked with this Qt carries beside it: Qt's licence texts and third-party
# attributions (scripts/notices.py), and Debian's source package as it was unpacked.
run_step("copying Qt's licence files" ${logs}/notices.log python3 ${checkout}/scripts/notices.py copy-qt
  ${work}/src ${work}/install/share/qt-notices)
file(GLOB source_package ${work}/qt6-base_*.dsc ${work}/qt6-base_*.tar.*)
file(COPY ${source_package} DESTINATION ${work}/install/share/qt-source)
file(REMOVE_RECURSE ${prefix})
file(RENAME ${work}/install ${prefix})
file(REMOVE_RECURSE ${work})
message(NOTICE "Windows Qt ${qt_upstream} built into ${prefix} (source ${source_seconds} s, "
  "configure ${configure_seconds} s, build and install ${build_seconds} s)")
execute_process(COMMAND ${CMAKE_COMMAND} -E echo ${prefix})
