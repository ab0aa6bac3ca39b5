# The game for the browser: truckgame.html (the page of app/web/shell.html),
# truckgame.js, truckgame.wasm and truckgame.data, which holds the assets and
# the fonts and is loaded before the game starts. Serve the folder over HTTP
# (tools/web/serve.mjs) and open truckgame.html.
add_executable(truckgame WebMain.cpp)
set_target_properties(truckgame PROPERTIES SUFFIX ".html")
target_link_libraries(truckgame PRIVATE app_frontend engine_store engine_physics)
truckgame_link_whole(truckgame ${TRUCKGAME_COMPONENT_LIBS})

set(web_fonts /usr/share/fonts/truetype/dejavu)
set(web_sounds "${CMAKE_BINARY_DIR}/sounds")  # made by engine/audio's make_sounds
file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS "${TRUCKGAME_ASSET_DIR}/*")
set(web_shell "${CMAKE_CURRENT_SOURCE_DIR}/web/shell.html")
set_property(TARGET truckgame PROPERTY LINK_DEPENDS "${web_shell};${CMAKE_CURRENT_SOURCE_DIR}/web/library_funcs.json;${web_assets};${web_sounds}/made")
add_dependencies(truckgame generated_sounds)  # the sounds are made at build time and loaded with the assets
target_link_options(truckgame PRIVATE
  "--shell-file=${web_shell}"
  "SHELL:-s MINIFY_HTML=0"
  "SHELL:-s MIN_WEBGL_VERSION=2" "SHELL:-s MAX_WEBGL_VERSION=2"
  "SHELL:-s ALLOW_MEMORY_GROWTH=1" "SHELL:-s INITIAL_MEMORY=67108864"
  "SHELL:-s FORCE_FILESYSTEM=1" -lidbfs.js "SHELL:-s EXPORTED_RUNTIME_METHODS=ccall,UTF8ToString"
  # SDL's audio calls two of emscripten's helpers, which a build of
  # SDL outside emscripten's ports has to ask for (the names start with '$',
  # so they come from a file, clear of the shell).
  "SHELL:-s DEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_SOURCE_DIR}/web/library_funcs.json"
  "SHELL:--preload-file ${TRUCKGAME_ASSET_DIR}@/assets"
  "SHELL:--preload-file ${web_sounds}@${web_sounds}"
  "SHELL:--preload-file ${web_fonts}/DejaVuSans.ttf@${web_fonts}/DejaVuSans.ttf"
  "SHELL:--preload-file ${web_fonts}/DejaVuSans-Bold.ttf@${web_fonts}/DejaVuSans-Bold.ttf")
