#ifndef XCBSHAREDMEMORY_H
#define XCBSHAREDMEMORY_H

// Qt's X11 platform hands the window's paints to the X server through shared memory, and waits for the server to be
// done with the shared picture before each paint: a round trip for every paint of the level bars, some eight a
// second, while the copy it saves is a few kilobytes. Tells the platform to send the pixels instead, unless the
// variable is set already (Qt asks only whether it is set); the window's picture then lives in the program, about a
// megabyte more of its own memory. Must run before the QApplication object exists.
void refuseSharedMemoryPainting();

#endif
