#pragma once
// Sorting a record list by clicking a column heading, as users of desktop programs expect.

class QTableWidget;

// A click on a column heading sorts the rows by that column; a second click on it reverses
// the order. Numbers (with thousands separators) sort as numbers, other texts as texts; rows
// without any text stay at the end. Column `numbered` (-1: none) holds the row numbers and is
// numbered 1, 2, ... again in the new order. A screen that keeps a current row connects to
// the header's sectionClicked after this to find its row again.
void SortByHeading(QTableWidget *grid, int numbered = -1);
