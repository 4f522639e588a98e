// Chapter 2: its stage half and its boss half.
#pragma once

#include "game/chapter2/boss.h"
#include "game/chapter2/stage.h"
