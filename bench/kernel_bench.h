// The benchmarks of the gravity kernels alone, registered from main once the
// CPU's features can be asked.
#pragma once

void registerKernelBenchmarks();
