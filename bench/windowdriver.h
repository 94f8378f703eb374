#pragma once

// Shared by the programs that drive the real main window on an X server: running its event
// loop as the player does, and opening a file through its open command with the
// parameters dialog answered from inside the dialog's own event loop.

#include <QString>

class QPushButton;
class TMainWindow;

// Runs the event loop for Milliseconds or until Stop is clicked.
void RunEventLoop(int Milliseconds, QPushButton *Stop = nullptr);

// Opens Path with the window's OpenFile and accepts the parameters dialog with a width,
// height, layout code and frame rate. False when anything but that dialog came up (an
// error or a warning): it is closed at once, so a refused file never blocks the caller.
bool OpenAccepted(TMainWindow &Window, const QString &Path, int W, int H, int Format, int FPS);
