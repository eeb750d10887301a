#pragma once
// Jobs measured in a process of their own: this program started again with
// "--hijo=<name> <arguments...>" runs one job, prints its result on its
// standard output and ends, so that what a first time costs in a fresh
// process (the engine's pages read and decrypted, fonts and pictures made)
// can be timed as often as wanted.

#include <QByteArray>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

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

// One round of a comparison in fresh processes: the child job run once with
// the arguments of the bare statements ([0]) and once with those of the job
// as the user meets it ([1]), the job first when `trabajoPrimero`, so that
// rounds can take turns at going first. The milliseconds each printed, or
// nothing when a child failed.
std::optional<std::array<double, 2>> rondaAlternada(const char* nombre, const std::array<QStringList, 2>& argumentos,
                                                     bool trabajoPrimero);

}  // namespace bench
