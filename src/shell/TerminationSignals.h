#pragma once

// A logout or a "kill" ends the program the way closing its window does:
// the open project's lock and undo history go, and nothing is left for the
// next start to clear. SIGTERM, SIGHUP and SIGINT close every window and
// end the event loop; the handlers only write a byte, the rest runs in the
// event loop. A second signal ends the program at once.
void CloseWindowsOnTermination();
