// The way back from a game to the main menu.
#pragma once

// Called when a game ends: the curtain closes over the game and opens on the menu's
// picture; ReturnToMenu runs on the main thread while it is closed.
void PrepareReturnToMenu();
// The deferred callback behind the closed curtain: the menu takes the loop's events
// again.
void ReturnToMenu();
