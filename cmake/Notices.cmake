# The licence, the third-party notices and the complete source that travel with a build carrying
# other people's code linked in (Windows, the web). The notices are written after the program is
# linked, by scripts/notices.py, from what the build contains: the linker's map of zav and the
# data files compiled in. notices-inputs.json names them, so that the tests check the notices
# against the same build.
include_guard(GLOBAL)
find_program(ZAV_PYTHON3 python3 REQUIRED NO_CMAKE_FIND_ROOT_PATH)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${CMAKE_BINARY_DIR}/LICENSE.txt COPYONLY)
set(ZAV_NOTICES ${CMAKE_BINARY_DIR}/THIRD-PARTY-NOTICES.txt)
set(ZAV_NOTICES_INPUTS ${CMAKE_BINARY_DIR}/notices-inputs.json)

#   zav_add_notices(TARGET KIND EMBEDDED_FILES files...)
function(zav_add_notices target kind)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "EMBEDDED_FILES")
  set(link_map ${CMAKE_BINARY_DIR}/${target}.map)
  target_link_options(${target} PRIVATE "LINKER:-Map=${link_map}")
  set(emscripten_cache "")
  if(EMSCRIPTEN)
    # Emscripten builds its C and C++ runtime from its own sources into this folder.
    execute_process(COMMAND ${EMSCRIPTEN_ROOT_PATH}/em-config CACHE
      OUTPUT_VARIABLE emscripten_cache OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  endif()
  list(TRANSFORM arg_EMBEDDED_FILES PREPEND "\"")
  list(TRANSFORM arg_EMBEDDED_FILES APPEND "\"")
  list(JOIN arg_EMBEDDED_FILES ", " embedded)
  file(WRITE ${ZAV_NOTICES_INPUTS} "{
  \"kind\": \"${kind}\",
  \"version\": \"${PROJECT_VERSION}\",
  \"link_map\": \"${link_map}\",
  \"embedded_files\": [${embedded}],
  \"emscripten_cache\": \"${emscripten_cache}\"
}
")
  add_custom_command(OUTPUT ${ZAV_NOTICES}
    COMMAND ${ZAV_PYTHON3} ${PROJECT_SOURCE_DIR}/scripts/notices.py write ${ZAV_NOTICES_INPUTS} ${ZAV_NOTICES}
    DEPENDS ${target} ${PROJECT_SOURCE_DIR}/scripts/notices.py ${ZAV_NOTICES_INPUTS}
    COMMENT "Writing the third-party notices of ${target} from what it contains"
    VERBATIM)
  add_custom_target(${target}_notices ALL DEPENDS ${ZAV_NOTICES})
endfunction()

# ZAV's source package, with its SHA-256 sums, written into FOLDER on
# every build (scripts/source-packages.sh): the source tree has no single file to depend on.
function(zav_add_source_packages folder)
  add_custom_target(zav_source_packages ALL
    COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/source-packages.sh ${folder}
    COMMENT "Putting ZAV's source in ${folder}"
    VERBATIM)
endfunction()
