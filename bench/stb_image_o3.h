// stb_image built from its header at -O3 (stb_image_o3.cpp).
#pragma once

unsigned char* stbo3_load_from_memory(const unsigned char* data, int size, int* w, int* h, int* n, int components);
void stbo3_free(void* p);
