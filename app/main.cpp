// The quarndelve executable: finds its files beside itself, turns Ctrl-C and
// `kill` into a close of the window, and runs the game on the real desktop.
#include "host/os/CloseSignals.h"
#include "host/os/ExecutablePath.h"
#include "scenes/WinMain.h"

int main()
{
    // "data/game.dat" and "save/" resolve beside the binary, wherever it is
    // started from. Before any thread opens a relative path.
    host::enterExecutableFolder();
    // A signal closes the window, so the settings and the log still get written.
    host::installCloseSignals();
    // The window, input, clock and message box are the host's SDL and system
    // ones: nothing is installed over them.
    return WinMain();
}
