// Chapter 3: its stage half and its boss half.
#pragma once

#include "game/chapter3/boss.h"
#include "game/chapter3/stage.h"
