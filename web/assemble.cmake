# Puts the page together: page.html with its style sheet, the engine's script,
# its WebAssembly (gzip-compressed, in base64) and the page's modules in place
# of the comments @STYLE@, @ENGINE@, @WASM@ and @MODULES@. Each module of js/ (MODULES, in the order
# they require one another, separated by commas) goes in as
#   define("./name.js", function (require, module) { ... });
# for the small loader in page.html. The modules together and the engine's
# script go in minified by NODE with minify.js (terser from node_modules:
# scripts/npm-deps.sh).
# Fails when a part could end its <script> or <style> early, or when the page
# grows past MAX_BYTES.
#
#   cmake -DSOURCE=web -DENGINE=tessaron-engine.js -DWASM=tessaron-engine.wasm
#         -DGZIP=gzip -DBASE64=base64 -DNODE=node -DPAGE=tessaron.html
#         -DMODULES=texts.js,link.js,main.js -DMAX_BYTES=512000 -P assemble.cmake

cmake_minimum_required(VERSION 3.25)

file(READ ${SOURCE}/page.html html)
file(READ ${SOURCE}/page.css style)
execute_process(COMMAND ${NODE} ${SOURCE}/minify.js ${ENGINE} ${PAGE}.engine.js
                COMMAND_ERROR_IS_FATAL ANY)
file(READ ${PAGE}.engine.js engine)
file(REMOVE ${PAGE}.engine.js)
# -n: no name or time in the header, so that the same build gives the same page.
execute_process(COMMAND ${GZIP} -9 -n -c ${WASM} OUTPUT_FILE ${PAGE}.wasm.gz
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${BASE64} -w0 ${PAGE}.wasm.gz OUTPUT_VARIABLE wasm
                COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE ${PAGE}.wasm.gz)

string(REPLACE "," ";" modules "${MODULES}")
set(script "")
set(parts style engine script)
foreach(module IN LISTS modules)
  file(READ ${SOURCE}/js/${module} text)
  set(part_${module} "${text}")
  list(APPEND parts part_${module})
  string(APPEND script "define(\"./${module}\", function (require, module) {\n${text}});\n")
endforeach()

file(WRITE ${PAGE}.modules.js "${script}")
execute_process(COMMAND ${NODE} ${SOURCE}/minify.js ${PAGE}.modules.js ${PAGE}.modules.min.js
                COMMAND_ERROR_IS_FATAL ANY)
file(READ ${PAGE}.modules.min.js script)
file(REMOVE ${PAGE}.modules.js ${PAGE}.modules.min.js)

foreach(part IN LISTS parts)
  string(TOLOWER "${${part}}" lower)
  string(FIND "${lower}" "</s" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "assemble: the ${part} contains \"</s\", which would end its element")
  endif()
endforeach()

# string(REPLACE) takes the replacement literally, so texts with @, $ or
# backslashes go in unchanged.
foreach(slot STYLE ENGINE WASM MODULES)
  string(FIND "${html}" "/* @${slot}@ */" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "assemble: page.html has no /* @${slot}@ */")
  endif()
endforeach()
string(REPLACE "/* @STYLE@ */" "${style}" html "${html}")
string(REPLACE "/* @MODULES@ */" "${script}" html "${html}")
string(REPLACE "/* @ENGINE@ */" "${engine}" html "${html}")
string(REPLACE "/* @WASM@ */" "${wasm}" html "${html}")
file(WRITE ${PAGE} "${html}")

file(SIZE ${PAGE} size)
if(size GREATER MAX_BYTES)
  message(FATAL_ERROR "assemble: ${PAGE} is ${size} bytes, more than ${MAX_BYTES}")
endif()
message(STATUS "assemble: ${PAGE}, ${size} bytes")
