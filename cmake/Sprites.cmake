# The UI sprites: every SVG under assets/art/ rasterised by rsvg-convert at 1x, 2x and 3x into
# the build's own assets folder, where Resources finds them. One command per picture and scale,
# each depending on its SVG alone, so an unchanged SVG is not rasterised again.
#
# assets/art/<path>.svg gives Sprites/<path>.png, <path>@2x.png and <path>@3x.png. A name ending
# in "_LANG" is drawn once per language: its texts of class "es" and "en" are shown only in their
# own language's pictures (<path>_es and <path>_en). A "<path>.slice" beside an SVG (its
# nine-slice borders) is copied beside its pictures.
find_program(ORB_RSVG_CONVERT rsvg-convert REQUIRED)

set(ORB_ART_DIR "${CMAKE_SOURCE_DIR}/assets/art")
set(ORB_BUILT_ASSETS_DIR "${CMAKE_BINARY_DIR}/assets")
set(ORB_SPRITE_SCALES 1 2 3)
set(ORB_SPRITE_LANGUAGES es en)

file(GLOB_RECURSE orb_svgs CONFIGURE_DEPENDS RELATIVE "${ORB_ART_DIR}" "${ORB_ART_DIR}/*.svg")
file(GLOB_RECURSE orb_slices CONFIGURE_DEPENDS RELATIVE "${ORB_ART_DIR}" "${ORB_ART_DIR}/*.slice")

# Hides the texts of every language but `language`.
foreach(language IN LISTS ORB_SPRITE_LANGUAGES)
  set(hidden ${ORB_SPRITE_LANGUAGES})
  list(REMOVE_ITEM hidden ${language})
  list(TRANSFORM hidden PREPEND ".")
  list(JOIN hidden ", " selector)
  # Written only when it changes, so a new configure does not rasterise every picture again.
  file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/sprite-styles/${language}.css"
       CONTENT "${selector} { display: none; }\n")
endforeach()

set(orb_sprite_outputs "")

# Rules for `svg` drawn as `stem` (relative to Sprites/, without extension), with `style` (a
# stylesheet, or empty).
function(orb_rasterise svg stem style)
  set(input "${ORB_ART_DIR}/${svg}")
  set(options "")
  if(style)
    set(options --stylesheet "${style}")
  endif()
  get_filename_component(folder "${ORB_BUILT_ASSETS_DIR}/Sprites/${stem}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  foreach(scale IN LISTS ORB_SPRITE_SCALES)
    set(suffix "")
    if(NOT scale EQUAL 1)
      set(suffix "@${scale}x")
    endif()
    set(output "${ORB_BUILT_ASSETS_DIR}/Sprites/${stem}${suffix}.png")
    add_custom_command(
      OUTPUT "${output}"
      COMMAND "${ORB_RSVG_CONVERT}" ${options} --zoom ${scale} --output "${output}" "${input}"
      DEPENDS "${input}" ${style}
      COMMENT "Rasterising ${stem}${suffix}"
      VERBATIM)
    list(APPEND orb_sprite_outputs "${output}")
  endforeach()
  set(orb_sprite_outputs ${orb_sprite_outputs} PARENT_SCOPE)
endfunction()

foreach(svg IN LISTS orb_svgs)
  string(REGEX REPLACE "\\.svg$" "" stem "${svg}")
  if(stem MATCHES "_LANG$")
    string(REGEX REPLACE "_LANG$" "" base "${stem}")
    foreach(language IN LISTS ORB_SPRITE_LANGUAGES)
      orb_rasterise("${svg}" "${base}_${language}"
                    "${CMAKE_BINARY_DIR}/sprite-styles/${language}.css")
    endforeach()
  else()
    orb_rasterise("${svg}" "${stem}" "")
  endif()
endforeach()

foreach(slice IN LISTS orb_slices)
  set(output "${ORB_BUILT_ASSETS_DIR}/Sprites/${slice}")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} -E copy "${ORB_ART_DIR}/${slice}" "${output}"
    DEPENDS "${ORB_ART_DIR}/${slice}"
    VERBATIM)
  list(APPEND orb_sprite_outputs "${output}")
endforeach()

add_custom_target(orb_sprites ALL DEPENDS ${orb_sprite_outputs})
# Whatever loads assets finds the sprites built, tests included.
add_dependencies(platform_assets orb_sprites)
target_compile_definitions(platform_assets PRIVATE ORB_BUILT_ASSETS_DIR="${ORB_BUILT_ASSETS_DIR}")
