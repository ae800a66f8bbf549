# The web build: the page around the program (data/web), staged with the program's zav.js and
# zav.wasm into ${ZAV_WEB_PAGE_DIR} after every link, so that the folder can be served as it is.
set(ZAV_WEB_PAGE_DIR ${CMAKE_BINARY_DIR}/page)

zav_write_notices(web)

function(zav_add_web_page target)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND}
      -DPROGRAM_DIR=$<TARGET_FILE_DIR:${target}>
      -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
      -DPAGE_DIR=${ZAV_WEB_PAGE_DIR}
      -DNOTICES_DIR=${CMAKE_BINARY_DIR}
      -P ${PROJECT_SOURCE_DIR}/cmake/stage-web-page.cmake
    VERBATIM)
  install(DIRECTORY ${ZAV_WEB_PAGE_DIR}/ DESTINATION .)
endfunction()
