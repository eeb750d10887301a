#pragma once
// A case whose fault would never return (a start-up that goes on to run the
// program's event loop) runs in a fresh copy of its test program, which is
// stopped after a time limit: the fault then fails the case with a clear
// message instead of hanging the whole program until ctest gives up on it.
// A copy stopped at its limit is told as such, with what it was doing then:
// still working (slow, or a loop without end) or waiting for what never
// comes (an event loop nobody closes, a lock).
//
//     TEST(Arranque, Caso) {
//         if (!enSubproceso(60)) return;
//         ... the case, run in the copy ...
//     }

// True in the copy: the case goes on there. False in the test program that
// started it, once the copy ended: its failures (or its running out of
// time) are this case's.
bool enSubproceso(int segundos);
