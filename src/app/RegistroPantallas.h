#pragma once
// The shell fills the opener with every screen one subsystem opens in
// another. The program calls it once at start, before any screen shows; so
// does every test program, so that its screens open what the program's do.

void RegistrarPantallas();
