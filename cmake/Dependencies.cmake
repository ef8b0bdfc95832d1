# Every dependency comes from a Debian package that tools/setup.sh installs.
find_package(PkgConfig REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3.11 CONFIG REQUIRED)
find_package(glm CONFIG REQUIRED)

# Bullet's own CMake config file is broken on Debian; its pkg-config file is sound.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)

# Recast/Detour ship no config file. Poly refs are 32-bit: DT_POLYREF64 must stay undefined.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib Recast Detour DetourCrowd)
  find_library(${lib}_LIBRARY ${lib} REQUIRED)
  add_library(Isle::${lib} UNKNOWN IMPORTED)
  set_target_properties(Isle::${lib} PROPERTIES
    IMPORTED_LOCATION "${${lib}_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${RECAST_INCLUDE_DIR}")
endforeach()

# The window front end only: the headless core links none of these.
set(OpenGL_GL_PREFERENCE GLVND)
find_package(OpenGL REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(OpenAL REQUIRED)
# Debian's Dear ImGui is a static library with its SDL2 and OpenGL3 backends built in.
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
# Music synthesis, for the front end only: Debian's FluidSynth itself links SDL2.
pkg_check_modules(FLUIDSYNTH REQUIRED IMPORTED_TARGET fluidsynth)
# Models made in modelling tools (glTF 2.0), loaded by the front end.
find_package(TinyGLTF CONFIG REQUIRED)

if(ISLE_BUILD_TESTS)
  find_package(GTest CONFIG REQUIRED)
endif()
if(ISLE_BUILD_BENCH)
  find_package(benchmark CONFIG REQUIRED)
endif()
