# The licence and third-party notices that travel with a build carrying other people's code
# linked in (Windows, the web): written into the build folder at configure time by
# scripts/notices.py, from the Qt being linked and the Debian packages of the runtimes.
find_program(ZAV_PYTHON3 python3 REQUIRED NO_CMAKE_FIND_ROOT_PATH)

function(zav_write_notices kind)
  execute_process(
    COMMAND ${ZAV_PYTHON3} ${PROJECT_SOURCE_DIR}/scripts/notices.py ${kind} ${QT6_INSTALL_PREFIX}
      ${CMAKE_BINARY_DIR}/THIRD-PARTY-NOTICES.txt
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "The third-party notices could not be written (scripts/notices.py ${kind})")
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${CMAKE_BINARY_DIR}/LICENSE.txt COPYONLY)
endfunction()
