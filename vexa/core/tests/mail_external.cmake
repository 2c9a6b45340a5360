# The mail client against Debian's aiosmtpd on 127.0.0.1, with certificates made by
# openssl; labelled external (the set-up installs both).
add_executable(mail_external_test ${CMAKE_CURRENT_LIST_DIR}/external/mail_external_test.cpp)
target_link_libraries(mail_external_test PRIVATE vexa_core GTest::gtest GTest::gtest_main Threads::Threads)
target_compile_definitions(mail_external_test PRIVATE VEXA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
set_target_properties(mail_external_test PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
gtest_discover_tests(mail_external_test DISCOVERY_TIMEOUT 60
  PROPERTIES ENVIRONMENT "VEXA_BACKEND=headless" LABELS external TIMEOUT 300)
