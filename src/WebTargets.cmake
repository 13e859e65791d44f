# The browser's game: the same game and engine, the device layer without the desktop's window, SQLite
# and programs, and the page's own backends (device/web).
file(GLOB_RECURSE web_device_sources CONFIGURE_DEPENDS device/*.cpp)
list(FILTER web_device_sources EXCLUDE REGEX
     ".*/device/(window/.*|gl/OffscreenGlContext|SqliteKeyValueStore|StoreLocation|UserFolders|DesktopWebOpener|PngFile)\\.cpp$")
list(FILTER web_device_sources EXCLUDE REGEX ".*/device/window/.*")
add_library(hemline_device STATIC ${web_device_sources})
target_link_libraries(hemline_device PUBLIC hemline_platform)
target_include_directories(hemline_device SYSTEM PUBLIC ${HEMLINE_STB_INCLUDE})

file(GLOB_RECURSE web_app_sources CONFIGURE_DEPENDS app/*.cpp)
list(FILTER web_app_sources EXCLUDE REGEX
     ".*/app/(main|WindowedRun|OffscreenRun|OffscreenPainter|GameRunner|HeadlessRun|TraceWriter|PicturePath|Session|pictures/.*)\\.cpp$")
add_library(hemline_app STATIC ${web_app_sources})
target_link_libraries(hemline_app PUBLIC hemline_game hemline_device)
target_compile_definitions(hemline_app PRIVATE HEMLINE_SOURCE_ASSETS="/assets")

add_executable(hemline_web app/web/main.cpp)
target_link_libraries(hemline_web PRIVATE hemline_app)
target_link_options(hemline_web PRIVATE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sENVIRONMENT=web
                    -sFILESYSTEM=0 -sALLOW_MEMORY_GROWTH=1 -lopenal)
