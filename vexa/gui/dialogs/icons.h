// The icons of the boxes as XPM texts: the info icon (message and info box) and the
// question icon (the two questions).
#pragma once

extern const char* const vxicon_info[];
extern const char* const vxicon_question[];
