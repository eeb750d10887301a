#pragma once
// Jobs measured in a process of their own: this program started again with
// "--hijo=<name> <arguments...>" runs one job, prints its result on its
// standard output and ends, so that what a first time costs in a fresh
// process (the engine's pages read and decrypted, fonts and pictures made)
// can be timed as often as wanted.

#include <QByteArray>
#include <QStringList>
#include <functional>

namespace bench {

// A job of a child process: what it prints as its result.
using TrabajoDeHijo = std::function<QByteArray(const QStringList& argumentos)>;

// Registers a job under a name (at static initialisation).
bool registrarHijo(const char* nombre, TrabajoDeHijo trabajo);

// In main: when the command line names a child job, runs it and gives the
// exit code; -1 otherwise.
int correrHijoSiSePide(int argc, char** argv);

// Runs a child job in a new process of this program; its output (empty when
// it failed).
QByteArray lanzarHijo(const char* nombre, const QStringList& argumentos);

}  // namespace bench
