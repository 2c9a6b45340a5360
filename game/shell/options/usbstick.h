// Tab 6: the copy of one player's game to a prepared USB stick (a removable volume
// labelled "QUORBEL-T"), which then runs as a portable copy.
#pragma once

#include <cstdint>
#include <string>

void BuildUsbStickPage(std::string& text);
void InitUsbStickPage();
void HandleUsbStickEvent(int code);
