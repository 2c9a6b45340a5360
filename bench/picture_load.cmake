# The picture loader benchmark runs stb_image (Debian's libstb-dev) beside ours: the
# packaged library, and the same code compiled from its header at -O3.
if(TARGET picture_load_bench)
  pkg_check_modules(STB IMPORTED_TARGET stb)
  if(TARGET PkgConfig::STB)
    target_sources(picture_load_bench PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/stb_image_o3.cpp)
    set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/stb_image_o3.cpp PROPERTIES COMPILE_OPTIONS "-O3;-w")
    target_link_libraries(picture_load_bench PRIVATE PkgConfig::STB)
    target_compile_definitions(picture_load_bench PRIVATE VEXA_HAVE_STB=1)
  endif()
endif()
