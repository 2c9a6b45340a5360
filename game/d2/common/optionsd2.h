// Edition D2's options dialog: the shared dialog (game/shell/options) run with edition
// D2's record (OptionsD2): nine tabs, three sound roles, two charset lists for the large
// and the small letters, the window 980 pixels wide with the close button at x 700.
// Edition D3 opens the same window with its own title and record. Main thread only.
#pragma once

// Builds the page of the current tab.
void BuildOptionsPageD2();
// Opens the window "Quorbel-D2 Optionen" (D3: "Quorbel-D3 Optionen"), 980 x 650, and
// builds its page; false when it could not be opened (logged).
bool OpenOptionsWindowD2();
// The modal loop; registered by quorbel-d2 and quorbel-d3 with SetOptionsDialog.
void RunOptionsDialogD2();
