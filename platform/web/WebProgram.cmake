# The browser build of the program (scripts/web): the same launcher, game and engine, with the web
# backend; cookmatch.js runs in a page (web/index.html) or, headless, under Node.
file(GLOB COOK_WEB_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/platform/web/*.cpp")
list(REMOVE_ITEM COOK_WEB_SOURCES "${CMAKE_SOURCE_DIR}/platform/web/UrlQuery.cpp")
add_library(cook_web STATIC ${COOK_WEB_SOURCES})
target_link_libraries(cook_web PUBLIC cook_engine cook_gles cook_web_core)

set(COOK_WEB_PRE_JS "${CMAKE_SOURCE_DIR}/platform/web/web_pre.js")
set(COOK_WEB_LIBRARY_JS "${CMAKE_SOURCE_DIR}/platform/web/library_cookweb.js")
# The tests' read-only view of the game (it sees the game, so it belongs to the launcher).
target_sources(cookmatch PRIVATE "${CMAKE_SOURCE_DIR}/launcher/PageHooks.cpp")
target_link_libraries(cookmatch PRIVATE cook_web)
target_compile_definitions(cookmatch PRIVATE COOK_HAVE_WEB=1)
# The command line is read by code that throws (CLI11, see WebDependencies.cmake).
target_link_options(cookmatch PRIVATE
  -fexceptions
  -sENVIRONMENT=web,node
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sMIN_WEBGL_VERSION=1
  -sMAX_WEBGL_VERSION=1
  -sFORCE_FILESYSTEM=1
  -sEXIT_RUNTIME=0
  "-sEXPORTED_RUNTIME_METHODS=['FS','ENV','UTF8ToString','stringToUTF8','lengthBytesUTF8']"
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  --pre-js "${COOK_WEB_PRE_JS}"
  --js-library "${COOK_WEB_LIBRARY_JS}")
set_target_properties(cookmatch PROPERTIES LINK_DEPENDS "${COOK_WEB_PRE_JS};${COOK_WEB_LIBRARY_JS}")
