# The generator's benchmark links its rendering library (and FreeType for its reference loop,
# which the core already links).
if(TARGET typeforge_bench)
  target_link_libraries(typeforge_bench PRIVATE typeforge_render)
  target_compile_definitions(typeforge_bench PRIVATE VEXA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()
