#pragma once

// The instruction-set levels the conversion has code for, lowest first. AVX512 stands for
// F, BW, VL and VBMI together, which its kernel and unpacking steps need.
enum class CpuLevel { Portable, SSE41, AVX2, AVX512 };

// The highest level this CPU runs.
CpuLevel DetectedCpuLevel();

// The level whose kernel table (Kernels(), kerneltable.h) every loop reads: the detected
// one, or one below it that tests and benchmarks choose to run here what CPUs without the
// higher levels run.
CpuLevel CpuLevelInUse();

// Sets the level in use; false, changing nothing, for one above the detected level.
bool UseCpuLevel(CpuLevel Level);
