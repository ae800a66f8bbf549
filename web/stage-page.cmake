# Run after zav is linked for the web (cmake -P): puts the page's files into PAGE_DIR, with what
# the windows are made of written into index.html by DESCRIBE_WINDOWS, run under NODE. The page
# asks for its code by addresses that carry each file's digest, so that a browser's or a host's
# cache never pairs two versions' files; the service worker names every file it keeps (KEPT,
# comma-separated, from web/CMakeLists.txt) with its SHA-256, and a digest of them all.
file(MAKE_DIRECTORY ${PAGE_DIR})
string(REPLACE "," ";" kept "${KEPT}")
file(COPY ${SOURCE_DIR}/manifest.webmanifest
  ${PROGRAM_DIR}/zav.js ${PROGRAM_DIR}/zav.wasm
  ${IMAGES_DIR}/title.bmp ${IMAGES_DIR}/title@2x.png ${IMAGES_DIR}/zav-32.png ${IMAGES_DIR}/zav-128.png
  ${IMAGES_DIR}/zav-256.png ${NOTICES_DIR}/LICENSE.txt ${NOTICES_DIR}/THIRD-PARTY-NOTICES.txt
  DESTINATION ${PAGE_DIR})
# The script and the style sheet as served: without comments and blank space (ESBUILD).
foreach(file zav-page.js zav-page.css)
  execute_process(COMMAND ${ESBUILD} ${SOURCE_DIR}/${file} --minify-whitespace --legal-comments=none
    --log-level=warning --outfile=${PAGE_DIR}/${file} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "esbuild could not read ${file}")
  endif()
endforeach()
# The core without vector instructions: its own zav.wasm, under the glue both builds share.
file(COPY_FILE ${NO_SIMD_DIR}/zav.wasm ${PAGE_DIR}/zav-no-simd.wasm ONLY_IF_DIFFERENT)
file(SHA256 ${PROGRAM_DIR}/zav.js glue)
file(SHA256 ${NO_SIMD_DIR}/zav.js no_simd_glue)
if(NOT glue STREQUAL no_simd_glue)
  message(FATAL_ERROR "the two builds of the core need two zav.js: the page loads one")
endif()

# A versioned address: the file's name and the start of its SHA-256.
function(versioned_address file variable)
  file(SHA256 ${PAGE_DIR}/${file} digest)
  string(SUBSTRING ${digest} 0 16 digest)
  set(${variable} "${file}?v=${digest}" PARENT_SCOPE)
endfunction()
# What the windows are made of, asked of the program core now, written into the page.
execute_process(COMMAND ${NODE} ${DESCRIBE_WINDOWS}
  OUTPUT_VARIABLE ZAV_WINDOWS RESULT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0 OR ZAV_WINDOWS STREQUAL "")
  message(FATAL_ERROR "the program core could not describe the windows for index.html")
endif()

versioned_address(zav.js ZAV_JS)
versioned_address(zav.wasm ZAV_WASM)
versioned_address(zav-no-simd.wasm ZAV_NO_SIMD_WASM)
versioned_address(zav-page.js ZAV_PAGE_JS)
versioned_address(zav-page.css ZAV_PAGE_CSS)
configure_file(${SOURCE_DIR}/index.html.in ${PAGE_DIR}/index.html @ONLY)

set(digests "")
set(files "")
foreach(file IN LISTS kept)
  file(SHA256 ${PAGE_DIR}/${file} digest)
  string(APPEND digests "${file} ${digest}\n")
  set(address ${file})
  if(file STREQUAL "index.html")
    set(address "./") # the page's own address stands for index.html
  elseif(file MATCHES "^(zav\\.js|zav\\.wasm|zav-no-simd\\.wasm|zav-page\\.js|zav-page\\.css)$")
    versioned_address(${file} address)
  endif()
  list(APPEND files "[\"${address}\", \"${digest}\"]")
endforeach()
string(SHA256 ZAV_PAGE_DIGEST "${digests}")
string(SUBSTRING ${ZAV_PAGE_DIGEST} 0 16 ZAV_PAGE_DIGEST)
list(JOIN files ",\n    " ZAV_PAGE_FILES)
set(ZAV_PAGE_FILES "\n    ${ZAV_PAGE_FILES}\n")
configure_file(${SOURCE_DIR}/sw.js.in ${PAGE_DIR}/sw.js @ONLY)
