# Run after zav is linked for the web (cmake -P): puts the page's files into PAGE_DIR, then the
# service worker, which names every file it keeps (KEPT, comma-separated, from web/CMakeLists.txt)
# and a digest of them all, so that each version of the page is kept whole, apart from the others.
file(MAKE_DIRECTORY ${PAGE_DIR})
configure_file(${SOURCE_DIR}/index.html.in ${PAGE_DIR}/index.html @ONLY)
string(REPLACE "," ";" kept "${KEPT}")
file(COPY ${SOURCE_DIR}/zav-page.js ${SOURCE_DIR}/zav-page.css ${SOURCE_DIR}/manifest.webmanifest
  ${PROGRAM_DIR}/zav.js ${PROGRAM_DIR}/zav.wasm
  ${IMAGES_DIR}/title.bmp ${IMAGES_DIR}/title@2x.png ${IMAGES_DIR}/zav-32.png ${IMAGES_DIR}/zav-128.png
  ${IMAGES_DIR}/zav-256.png ${NOTICES_DIR}/LICENSE.txt ${NOTICES_DIR}/THIRD-PARTY-NOTICES.txt
  DESTINATION ${PAGE_DIR})

set(digests "")
foreach(file IN LISTS kept)
  file(SHA256 ${PAGE_DIR}/${file} digest)
  string(APPEND digests "${file} ${digest}\n")
endforeach()
string(SHA256 ZAV_PAGE_DIGEST "${digests}")
string(SUBSTRING ${ZAV_PAGE_DIGEST} 0 16 ZAV_PAGE_DIGEST)
# The page's own address stands for index.html.
list(TRANSFORM kept REPLACE "^index.html$" "./")
list(TRANSFORM kept PREPEND "\"")
list(TRANSFORM kept APPEND "\"")
list(JOIN kept ", " ZAV_PAGE_FILES)
configure_file(${SOURCE_DIR}/sw.js.in ${PAGE_DIR}/sw.js @ONLY)
