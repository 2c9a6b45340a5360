# The picture loader benchmark runs stb_image (Debian's libstb-dev) beside ours.
if(TARGET picture_load_bench)
  pkg_check_modules(STB IMPORTED_TARGET stb)
  if(TARGET PkgConfig::STB)
    target_link_libraries(picture_load_bench PRIVATE PkgConfig::STB)
    target_compile_definitions(picture_load_bench PRIVATE VEXA_HAVE_STB=1)
  endif()
endif()
