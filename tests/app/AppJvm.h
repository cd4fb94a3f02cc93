#pragma once

#include "support/TempFolder.h"

// The folder the game's Java side keeps its files in for this test program
// (its "kelvo.data.dir"); made before the JVM starts, removed at exit.
const TempFolder& javaDataFolder();
