# Run after zav is linked for the web (cmake -P): copies the page, its loader and icons, zav.js
# and zav.wasm, the licence and the third-party notices (from NOTICES_DIR) into PAGE_DIR. The
# page carries zav.wasm's size, which its progress bar counts to whatever encoding the web server
# sends it in, and links the source of ZAV (VERSION) and of Qt (Debian's source package in
# QT_SOURCE_DIR), which sit beside it.
file(MAKE_DIRECTORY ${PAGE_DIR})
file(GLOB ZAV_QT_SOURCE_PACKAGE LIST_DIRECTORIES false RELATIVE ${QT_SOURCE_DIR} ${QT_SOURCE_DIR}/*.dsc)
if(NOT ZAV_QT_SOURCE_PACKAGE)
  message(FATAL_ERROR "Qt's source package is missing from ${QT_SOURCE_DIR}")
endif()
file(SIZE ${PROGRAM_DIR}/zav.wasm ZAV_WASM_BYTES)
# The narrowest page that holds the main window whole: its 373-pixel client area, the frame Qt
# draws around it in the page, and a margin on either side.
set(ZAV_PAGE_MIN_WIDTH 400)
configure_file(${SOURCE_DIR}/data/web/index.html.in ${PAGE_DIR}/index.html @ONLY)
file(COPY ${PROGRAM_DIR}/zav.js ${PROGRAM_DIR}/zav.wasm ${SOURCE_DIR}/data/web/loader.js
  ${SOURCE_DIR}/ui/images/zav.ico ${NOTICES_DIR}/LICENSE.txt ${NOTICES_DIR}/THIRD-PARTY-NOTICES.txt
  DESTINATION ${PAGE_DIR})
file(COPY_FILE ${SOURCE_DIR}/ui/images/zav-256.png ${PAGE_DIR}/zav.png ONLY_IF_DIFFERENT)
