// Edition D3's level configuration.
//
// "levels01.dbf" of the level set, field Level (1..12), field 0 the row's label:
//   1 longest click wait [ms]   2 groups per round   3 rounds to pass
//   4 target mean time [ms]   5 punish time [ms]   6 right-answer show time [ms]
//   7 wrong-answer show time [ms]   9, 12 subtracted from the target at difficulty 2, 3
//   [ms]   10, 13 mutilated letters at difficulty 2, 3 (read and logged only: the rows'
//   sheet follows the difficulty)
// Times become logic ticks (/ 10); values below 0 count as 0 (logged as read). The
// level's word file "woerter%02d.txt" gives the groups; GroupPicksD3 walks its rows.
#pragma once

// Reads the level's values and word file and shuffles the picks. False, logged, when
// "levels01.dbf" cannot be opened or the word file holds no row.
bool LoadGameConfigD3();

// Tests: called at LoadGameConfigD3's start (a test holds a restart there).
extern void (*LoadGameConfigD3Hook)();
