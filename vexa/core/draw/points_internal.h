// Inside the drawing module: appends a point to the batch without looking at a map.
#pragma once

void vxdraw_points_add(int x, int y);
