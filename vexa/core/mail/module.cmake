# STARTTLS of the mail client goes through OpenSSL.
find_package(OpenSSL REQUIRED)
target_link_libraries(vexa_core PUBLIC OpenSSL::SSL OpenSSL::Crypto)
