# On the x11 video driver the SDL backend installs its own X error handler.
find_package(X11 REQUIRED)
target_link_libraries(vexa_core PUBLIC X11::X11)
