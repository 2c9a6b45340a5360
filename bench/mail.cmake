# The mail benchmark starts aiosmtpd and Python's smtplib from the source tree.
if(TARGET mail_bench)
  target_compile_definitions(mail_bench PRIVATE VEXA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()
