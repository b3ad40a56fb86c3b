#pragma once

class Frm_Base;

// Ends the program sees coming but cannot turn into a normal end keep the
// recovery record whole: SIGTERM, SIGHUP and SIGINT write it with the texts
// as they stand and then end the program by the same signal (the record
// stays, and the next start offers it); so does the process ending through
// exit() without returning from main, which is how the window system's
// connection breaking ends it. A signal ends the program within a few seconds
// even when its user-interface thread is stuck (in a file call): the last
// record encoded is written then. For the shipped program, once the window has
// loaded.
void KeepRecordAtAbnormalEnds(Frm_Base& window);
