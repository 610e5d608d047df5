# Debian 12's packages; the README's set-up command installs them.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
if(ORB_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(ORB_BENCH)
  find_package(benchmark REQUIRED)
endif()

# Bullet: Debian's BulletConfig.cmake has relative paths, so pkg-config it is (the float build).
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)

# Recast/Detour ships neither CMake nor pkg-config files.
find_path(RECAST_INCLUDE_DIR recastnavigation/Recast.h REQUIRED)
find_library(DETOUR_CROWD_LIBRARY DetourCrowd REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
add_library(orb_recast INTERFACE)
target_include_directories(orb_recast INTERFACE ${RECAST_INCLUDE_DIR}/recastnavigation)
target_link_libraries(orb_recast INTERFACE ${DETOUR_CROWD_LIBRARY} ${DETOUR_LIBRARY}
                                           ${RECAST_LIBRARY})

# The window build: SDL2 (window, input, the GLES context), SDL2_mixer (sound), OpenGL ES 3.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET GLOBAL sdl2)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET GLOBAL SDL2_mixer)
pkg_check_modules(GLES REQUIRED IMPORTED_TARGET GLOBAL glesv2)
