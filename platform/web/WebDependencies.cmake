# Dependencies of the browser build (scripts/web configures it with emscripten). SQLite is compiled
# from its amalgamation, which scripts/web fetches pinned into the build folder; stb's
# implementations, RapidJSON and CLI11 come from Debian's headers, seen through a folder that holds only
# them, so that the host's /usr/include never mixes with emscripten's system headers. GL is the
# browser's WebGL, which emscripten links by itself.
set(COOK_SQLITE_DIR "" CACHE PATH "Folder holding SQLite's amalgamation (sqlite3.c, sqlite3.h)")
if(NOT EXISTS "${COOK_SQLITE_DIR}/sqlite3.c")
  message(FATAL_ERROR "COOK_SQLITE_DIR must name the folder of sqlite3.c (scripts/web fetches it)")
endif()

set(COOK_HOST_HEADERS "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${COOK_HOST_HEADERS}")
foreach(dir stb rapidjson CLI)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing (Debian's libstb-dev, rapidjson-dev, libcli11-dev)")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${COOK_HOST_HEADERS}/${dir}" SYMBOLIC)
endforeach()
include_directories(SYSTEM "${COOK_HOST_HEADERS}")

# One thread, no extensions, and no WAL: the browser has no shared memory for its index, so
# commits go through a rollback journal and the database file alone holds the save.
add_library(cook_sqlite STATIC "${COOK_SQLITE_DIR}/sqlite3.c")
target_include_directories(cook_sqlite SYSTEM PUBLIC "${COOK_SQLITE_DIR}")
target_compile_definitions(cook_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_WAL SQLITE_OMIT_LOAD_EXTENSION
                                               SQLITE_DEFAULT_MEMSTATUS=0 SQLITE_DQS=0 SQLITE_OMIT_DEPRECATED
                                               SQLITE_OMIT_SHARED_CACHE)
target_compile_options(cook_sqlite PRIVATE -Os -w)
add_library(SQLite::SQLite3 ALIAS cook_sqlite)

add_library(cook_stb STATIC "${CMAKE_SOURCE_DIR}/platform/web/StbLibrary.c")
target_compile_options(cook_stb PRIVATE -w)
add_library(PkgConfig::STB ALIAS cook_stb)

add_library(cook_webgl INTERFACE)
add_library(PkgConfig::GLESV2 ALIAS cook_webgl)

# CLI11, header only. It reports a bad command line by throwing, so the code that parses command
# lines is compiled with exceptions (emscripten leaves them out unless asked); the rest is not, so
# that the game's own code keeps its speed.
add_library(cook_cli11 INTERFACE)
target_compile_options(cook_cli11 INTERFACE -fexceptions)
add_library(CLI11::CLI11 ALIAS cook_cli11)
