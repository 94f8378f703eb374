#pragma once

// The instructions each x86-64 level above the baseline compiles its kernels for, named
// once: every vector file opens its region with KERNEL_TARGET_PUSH of its level's string.
// AVX-512 stands for F, BW, VL and VBMI together (DetectedCpuLevel checks all four).
#define KERNEL_TARGET_SSE41 "sse4.1"
#define KERNEL_TARGET_AVX2 "avx2"
#define KERNEL_TARGET_AVX512 "avx512f,avx512bw,avx512vl,avx512vbmi"
