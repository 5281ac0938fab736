#include "SudokuBoard.h"

#include <gtest/gtest.h>
