// The program's logic behind its entry point: create the game, run it when
// its start-up succeeded, delete it. The exit code is always 0: a failure is
// reported in the log and the message box, not to the caller.
#pragma once

int WinMain();
