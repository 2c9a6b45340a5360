# The view benchmark runs FLTK (Debian's libfltk1.3-dev) beside ours, found through
# fltk-config (Debian's CMake package of FLTK names a fluid program it does not ship).
find_program(FLTK_CONFIG fltk-config)
if(TARGET view_bench AND FLTK_CONFIG)
  execute_process(COMMAND ${FLTK_CONFIG} --cxxflags OUTPUT_VARIABLE fltk_cxxflags OUTPUT_STRIP_TRAILING_WHITESPACE)
  execute_process(COMMAND ${FLTK_CONFIG} --ldflags OUTPUT_VARIABLE fltk_ldflags OUTPUT_STRIP_TRAILING_WHITESPACE)
  separate_arguments(fltk_cxxflags UNIX_COMMAND "${fltk_cxxflags}")
  separate_arguments(fltk_ldflags UNIX_COMMAND "${fltk_ldflags}")
  target_compile_options(view_bench PRIVATE ${fltk_cxxflags})
  target_link_libraries(view_bench PRIVATE ${fltk_ldflags})
  target_compile_definitions(view_bench PRIVATE VEXA_HAVE_FLTK=1)
elseif(TARGET view_bench)
  message(STATUS "fltk-config not found: the view benchmark runs without its peer")
endif()
