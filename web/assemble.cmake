# Puts the page together: page.html with its style sheet, the engine's script
# (the WebAssembly inside) and the page's modules in place of the comments
# @STYLE@, @ENGINE@ and @MODULES@. Each module of js/ (MODULES, in the order
# they require one another, separated by commas) goes in as
#   define("./name.js", function (require, module) { ... });
# for the small loader in page.html. Fails when a part could end its
# <script> or <style> early, or when the page grows past MAX_BYTES.
#
#   cmake -DSOURCE=web -DENGINE=tessaron-engine.js -DPAGE=tessaron.html
#         -DMODULES=texts.js,link.js,main.js -DMAX_BYTES=512000 -P assemble.cmake

cmake_minimum_required(VERSION 3.25)

file(READ ${SOURCE}/page.html html)
file(READ ${SOURCE}/page.css style)
file(READ ${ENGINE} engine)

string(REPLACE "," ";" modules "${MODULES}")
set(script "")
set(parts style engine)
foreach(module IN LISTS modules)
  file(READ ${SOURCE}/js/${module} text)
  set(part_${module} "${text}")
  list(APPEND parts part_${module})
  string(APPEND script "define(\"./${module}\", function (require, module) {\n${text}});\n")
endforeach()

foreach(part IN LISTS parts)
  string(TOLOWER "${${part}}" lower)
  string(FIND "${lower}" "</s" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "assemble: the ${part} contains \"</s\", which would end its element")
  endif()
endforeach()

# string(REPLACE) takes the replacement literally, so texts with @, $ or
# backslashes go in unchanged.
foreach(slot STYLE ENGINE MODULES)
  string(FIND "${html}" "/* @${slot}@ */" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "assemble: page.html has no /* @${slot}@ */")
  endif()
endforeach()
string(REPLACE "/* @STYLE@ */" "${style}" html "${html}")
string(REPLACE "/* @MODULES@ */" "${script}" html "${html}")
string(REPLACE "/* @ENGINE@ */" "${engine}" html "${html}")
file(WRITE ${PAGE} "${html}")

file(SIZE ${PAGE} size)
if(size GREATER MAX_BYTES)
  message(FATAL_ERROR "assemble: ${PAGE} is ${size} bytes, more than ${MAX_BYTES}")
endif()
message(STATUS "assemble: ${PAGE}, ${size} bytes")
