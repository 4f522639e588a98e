// Chapter 1: its stage half and its boss half.
#pragma once

#include "game/chapter1/boss.h"
#include "game/chapter1/stage.h"
