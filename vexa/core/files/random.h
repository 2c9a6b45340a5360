// The program's pseudo-random generator: values 0..32767, one sequence for the
// process, safe to draw from two threads. next = next * 1103515245 + 12345,
// value = (next / 65536) % 32768.
#pragma once

// The next value, 0..32767.
int vxrand();
// Starts the sequence anew from seed (the sequence before any seed is that of seed 1).
void vxsrand(unsigned seed);
// Seeds the generator with the current time (vxdate_now, so tests that fix the
// clock get a fixed sequence).
void vxrandom_seed();
// Generator value / 32767, in [0, 1].
double vxrandom_unit();
// Fills values[0..n-1] with a permutation of 0..n-1: per position up to 100 draws of
// vxrand() % (n - 1), the first one not yet placed is taken, else the smallest number
// not yet placed. Time linear in n (the draws a place takes are at most 100, and once no
// draw can find a free number the generator moves on by them without drawing).
void vxrandom_permutation(int* values, int n);
