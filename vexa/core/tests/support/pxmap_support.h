// Helpers for the pixel-map tests.
#pragma once

#include <string>
#include "vexa/core/pixmap/pxmap.h"

// A map of the format and size, allocated (fails the test when it is not).
struct TestMap {
    vxpxmap pm;
    TestMap(int format, int w, int h);
    ~TestMap();
    TestMap(const TestMap&) = delete;
    TestMap& operator=(const TestMap&) = delete;
    vxpxmap* operator->() { return &pm; }
    vxpxmap* get() { return &pm; }
};

// Rows of pixel values as text ("0 1 2\n3 4 5\n"), hexadecimal for formats 3-6.
std::string test_dump(vxpxmap* pm);

// Compares a map with the PPM (P6) golden picture vexa/core/tests/testdata/<name>.ppm.
// With VEXA_UPDATE_GOLDEN=1 in the environment the golden is written instead.
// Returns an empty string when they match, else what differs.
std::string test_golden(vxpxmap* pm, const char* name);
