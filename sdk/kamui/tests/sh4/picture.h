/* The picture the test program draws, shared with the test that looks at it. */
#ifndef SORVANE_KAMUI_PICTURE_H
#define SORVANE_KAMUI_PICTURE_H

#define PICTURE_BACKGROUND 0xFF0000FFu
#define PICTURE_RED 0xFFFF0000u
#define PICTURE_GREEN 0xFF00FF00u
#define PICTURE_RED_X0 100.0f
#define PICTURE_RED_Y0 100.0f
#define PICTURE_RED_X1 300.0f
#define PICTURE_RED_Y1 300.0f
#define PICTURE_GREEN_X0 400.0f
#define PICTURE_GREEN_Y0 200.0f
#define PICTURE_GREEN_X1 500.0f
#define PICTURE_GREEN_Y1 400.0f

#endif
