// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef OPENGL_H
#define OPENGL_H

// Floortaper paints only with Qt's raster engine, yet Qt's X11 platform loads a GL integration for its windows,
// and with it the system's GL driver (Mesa's with LLVM, or the graphics vendor's): some 53 MB mapped for nothing,
// and a driver whose leaks as it is unloaded at exit depend on the machine. Tells the platform to load none,
// unless the user chose an integration. Must run before the QApplication object exists.
void refuseOpenGlIntegration();

#endif
