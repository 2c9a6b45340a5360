// Helpers the generator's modules share.
#pragma once

#include <string>

// printf output as a string.
std::string tf_format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// Prints a line (Windows-1252) to standard output as UTF-8, through the library console.
void tf_print(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
