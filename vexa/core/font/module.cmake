# Fonts asked for by name are rasterised with FreeType through fontconfig.
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET GLOBAL freetype2)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET GLOBAL fontconfig)
target_link_libraries(vexa_core PUBLIC PkgConfig::FREETYPE PkgConfig::FONTCONFIG)
