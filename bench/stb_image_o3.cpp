// stb_image compiled from its header into the benchmark, at -O3 (see picture_load.cmake),
// beside the packaged library: its functions are kept static here so that the two stay
// apart, and reached through these wrappers.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "stb_image_o3.h"

unsigned char* stbo3_load_from_memory(const unsigned char* data, int size, int* w, int* h, int* n, int components)
{
    return stbi_load_from_memory(data, size, w, h, n, components);
}

void stbo3_free(void* p)
{
    stbi_image_free(p);
}
