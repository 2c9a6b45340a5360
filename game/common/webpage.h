// The web page that the menu, the options, the about page and the launcher open: the
// shipped information page, a file of the program folder. It is opened as a document
// (its absolute path through vxllgui_shellopen), so no address leaves the computer.
#pragma once

constexpr const char* WebPageFile = "info/index.html";
