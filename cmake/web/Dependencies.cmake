# The web build's libraries, in place of cmake/Dependencies.cmake: the same target names, made
# from what scripts/web-deps compiled with emscripten (SNIPER_WEB_DEPS, its prefix) and from the
# header-only libraries staged by scripts/web (SNIPER_WEB_INCLUDE). The host's /usr/include is
# never on the include path: its libc headers clash with emscripten's.
if(NOT SNIPER_WEB_DEPS OR NOT EXISTS "${SNIPER_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "SNIPER_WEB_DEPS must name the prefix scripts/web-deps built (run scripts/web)")
endif()
if(NOT SNIPER_WEB_INCLUDE OR NOT EXISTS "${SNIPER_WEB_INCLUDE}/nlohmann/json.hpp")
  message(FATAL_ERROR "SNIPER_WEB_INCLUDE must name the staged header-only libraries (run scripts/web)")
endif()
set(web_lib "${SNIPER_WEB_DEPS}/lib")
set(web_inc "${SNIPER_WEB_DEPS}/include")

function(sniper_web_interface name)
  cmake_parse_arguments(W "FIRST" "" "INCLUDES;LIBS;DEFS;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  if(W_INCLUDES)
    set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${W_INCLUDES}")
    # Other people's headers: their warnings are not ours. FIRST ones are searched before
    # emscripten's own (its sysroot carries other SDL headers).
    if(W_FIRST)
      set_target_properties(${name} PROPERTIES IMPORTED_NO_SYSTEM TRUE)
    else()
      set_target_properties(${name} PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${W_INCLUDES}")
    endif()
  endif()
  if(W_LIBS)
    set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${W_LIBS}")
  endif()
  if(W_DEFS)
    set_target_properties(${name} PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${W_DEFS}")
  endif()
  if(W_OPTIONS)
    set_target_properties(${name} PROPERTIES INTERFACE_COMPILE_OPTIONS "${W_OPTIONS}")
  endif()
endfunction()

set(staged "${SNIPER_WEB_INCLUDE}")
# The small headers the web build adds (<coroutine>, <epoxy/gl.h> over WebGL2).
set(compat "${CMAKE_SOURCE_DIR}/cmake/web/include")

sniper_web_interface(Threads::Threads)
sniper_web_interface(nlohmann_json::nlohmann_json INCLUDES "${staged}")
sniper_web_interface(glm::glm INCLUDES "${staged}")
sniper_web_interface(fmt::fmt INCLUDES "${staged}" DEFS FMT_HEADER_ONLY)
sniper_web_interface(spdlog::spdlog INCLUDES "${staged}" DEFS SPDLOG_FMT_EXTERNAL LIBS fmt::fmt)
sniper_web_interface(CLI11::CLI11 INCLUDES "${staged}")
sniper_web_interface(SQLite::SQLite3 INCLUDES "${web_inc}" LIBS "${web_lib}/libsqlite3.a")
sniper_web_interface(SDL2::SDL2 FIRST INCLUDES "${web_inc}/SDL2" LIBS "${web_lib}/libSDL2.a")
sniper_web_interface(PkgConfig::EPOXY INCLUDES "${compat}")
# stb and tinygltf ship their implementations in Debian's shared libraries; here they are
# compiled once, in cmake/web/ThirdParty.cpp.
add_library(sniper_web_thirdparty STATIC "${CMAKE_SOURCE_DIR}/cmake/web/ThirdParty.cpp")
target_include_directories(sniper_web_thirdparty SYSTEM PUBLIC "${staged}" "${staged}/stb")
target_compile_options(sniper_web_thirdparty PRIVATE -w)
sniper_web_interface(PkgConfig::STB INCLUDES "${staged}/stb" LIBS sniper_web_thirdparty)
sniper_web_interface(TinyGLTF::TinyGLTF INCLUDES "${staged}" LIBS sniper_web_thirdparty)

add_library(sniper_bullet INTERFACE)
target_include_directories(sniper_bullet SYSTEM INTERFACE "${web_inc}/bullet")
target_link_libraries(sniper_bullet INTERFACE "${web_lib}/libBulletDynamics.a" "${web_lib}/libBulletCollision.a"
  "${web_lib}/libLinearMath.a")

add_library(sniper_recast INTERFACE)
target_include_directories(sniper_recast SYSTEM INTERFACE "${web_inc}/recastnavigation")
target_link_libraries(sniper_recast INTERFACE "${web_lib}/libDetourCrowd.a" "${web_lib}/libDetour.a"
  "${web_lib}/libRecast.a")

# Every file sees the compatibility headers first.
include_directories(BEFORE SYSTEM "${compat}")

# The game throws and catches (a broken store, a bad script): exceptions stay on in the browser.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# clang 14 finds the coroutine types through cmake/web/include/coroutine and warns that they are
# the experimental ones, which is what that header is for.
add_compile_options(-Wno-deprecated-experimental-coroutine)
