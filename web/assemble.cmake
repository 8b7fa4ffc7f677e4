# Puts the page together: page.html with its style sheet, the engine's script
# (the WebAssembly inside) and the page's script in place of @STYLE@,
# @ENGINE@ and @SCRIPT@. Fails when a part could end its <script> or <style>
# early, or when the page grows past MAX_BYTES.
#
#   cmake -DSOURCE=web -DENGINE=tessaron-engine.js -DPAGE=tessaron.html
#         -DMAX_BYTES=512000 -P assemble.cmake

cmake_minimum_required(VERSION 3.25)

file(READ ${SOURCE}/page.html html)
file(READ ${SOURCE}/page.css style)
file(READ ${ENGINE} engine)
file(READ ${SOURCE}/page.js script)

foreach(part style engine script)
  string(TOLOWER "${${part}}" lower)
  string(FIND "${lower}" "</s" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "assemble: the ${part} contains \"</s\", which would end its element")
  endif()
endforeach()

# string(REPLACE) takes the replacement literally, so texts with @, $ or
# backslashes go in unchanged.
string(REPLACE "@STYLE@" "${style}" html "${html}")
string(REPLACE "@SCRIPT@" "${script}" html "${html}")
string(REPLACE "@ENGINE@" "${engine}" html "${html}")
file(WRITE ${PAGE} "${html}")

file(SIZE ${PAGE} size)
if(size GREATER MAX_BYTES)
  message(FATAL_ERROR "assemble: ${PAGE} is ${size} bytes, more than ${MAX_BYTES}")
endif()
message(STATUS "assemble: ${PAGE}, ${size} bytes")
