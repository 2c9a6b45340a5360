# Fonts asked for by name are rasterised with FreeType through fontconfig.
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET GLOBAL freetype2)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET GLOBAL fontconfig)
target_link_libraries(vexa_core PUBLIC PkgConfig::FREETYPE PkgConfig::FONTCONFIG)

# The built-in fonts are font files (builtin/*.fnt); the build embeds them whole.
file(GLOB builtin_fonts CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/builtin/*.fnt)
set(builtin_fonts_cpp ${CMAKE_CURRENT_BINARY_DIR}/generated/fonttexts.cpp)
add_custom_command(OUTPUT ${builtin_fonts_cpp}
  COMMAND ${CMAKE_COMMAND} -DOUT=${builtin_fonts_cpp} "-DFILES=${builtin_fonts}"
          -P ${PROJECT_SOURCE_DIR}/cmake/fonttexts.cmake
  DEPENDS ${builtin_fonts} ${PROJECT_SOURCE_DIR}/cmake/fonttexts.cmake
  COMMENT "Embedding the built-in fonts"
  VERBATIM)
target_sources(vexa_core PRIVATE ${builtin_fonts_cpp})
