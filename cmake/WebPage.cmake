# The web build: the page around the program (data/web), staged with the program's zav.js and
# zav.wasm into ${ZAV_WEB_PAGE_DIR} whenever the program or any of the page's files change, so
# that the folder can be served as it is.
set(ZAV_WEB_PAGE_DIR ${CMAKE_BINARY_DIR}/page)
zav_add_source_packages(${ZAV_WEB_PAGE_DIR})

function(zav_add_web_page target)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}-page.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND}
      -DPROGRAM_DIR=$<TARGET_FILE_DIR:${target}>
      -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
      -DPAGE_DIR=${ZAV_WEB_PAGE_DIR}
      -DVERSION=${PROJECT_VERSION}
      -DQT_SOURCE_DIR=${QT6_INSTALL_PREFIX}/share/qt-source
      -DNOTICES_DIR=${CMAKE_BINARY_DIR}
      -P ${PROJECT_SOURCE_DIR}/cmake/stage-web-page.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${target} ${PROJECT_SOURCE_DIR}/cmake/stage-web-page.cmake
      ${PROJECT_SOURCE_DIR}/data/web/index.html.in ${PROJECT_SOURCE_DIR}/data/web/loader.js
      ${PROJECT_SOURCE_DIR}/ui/images/zav.ico ${PROJECT_SOURCE_DIR}/ui/images/zav-256.png
      ${CMAKE_BINARY_DIR}/LICENSE.txt ${ZAV_NOTICES}
    COMMENT "Staging the web page in ${ZAV_WEB_PAGE_DIR}"
    VERBATIM)
  add_custom_target(${target}_page ALL DEPENDS ${stamp})
  install(DIRECTORY ${ZAV_WEB_PAGE_DIR}/ DESTINATION .)
endfunction()
