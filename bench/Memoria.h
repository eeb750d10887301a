#pragma once
// The memory a job takes, read from the process's status.

namespace bench {

// From its making: the heap left free by earlier jobs is given back first,
// and the high-water mark starts again from the resident size.
class Crecimiento {
public:
    Crecimiento();
    // The most the process has held above the start, in bytes.
    double pico() const;
    // What it holds now above the start, in bytes.
    double ahora() const;

private:
    long inicioKb_ = 0;
};

}  // namespace bench
