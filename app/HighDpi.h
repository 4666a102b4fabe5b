// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef HIGHDPI_H
#define HIGHDPI_H

// Lets Qt scale every window, its fonts and its icons with the screen's DPI: 96 DPI draws the windows as designed,
// 144 DPI at 1.5 times that size, 192 DPI at twice it. Must run before the QApplication object exists.
void enableHighDpiScaling();

#endif
